// Two tests nearly every part of the game makes, and the one rule by which a challenge's
// counter moves: only while the challenge is active, and never past the first value that
// reaches its target (one step may carry it over, as the Healer's regeneration does).
#pragma once

#include "runtime/store.h"

namespace qv {

// Card ids of the card catalogue; 0 is an empty slot.
namespace card_id {
inline constexpr int bossslayer = 2, lastresort = 3, steelforge = 4, heartystew = 5,
                     criticalgold = 6, criticalheart = 7, criticalxp = 8, inheritance = 9,
                     mineshaft = 10, temple = 11, crafter = 12, forager = 13;
}

// The nine challenges.
namespace challenge_id {
inline constexpr int bossslayer = 0, survivor = 1, headshotking = 2, farmer = 3, fungi = 4,
                     vampire = 5, healer = 6, trader = 7, tinkerer = 8;
}

// A card is equipped when any of the four slots holds its id.
inline bool card_equipped(const store_record& s, double id) {
    return s.card_slot_1 == id || s.card_slot_2 == id || s.card_slot_3 == id || s.card_slot_4 == id;
}

// A challenge is active when any of the three challenge places holds its id.
inline bool challenge_active(const store_record& s, double id) {
    return s.challenge_a == id || s.challenge_b == id || s.challenge_c == id;
}

struct challenge_row {
    int id;
    const char* name;
    double store_record::*counter;
    double store_record::*level;
    double base, per_level;  // target = base + per_level x level
    // The description, %s the target: one form for a target of 1, one for the rest.
    const char* desc_one;
    const char* desc_many;
};

// The nine challenges in id order.
const challenge_row* challenge_rows();
inline constexpr int challenge_count = 9;
const challenge_row* challenge_row_of(double id);  // null for an id outside 0..8
double challenge_target(const store_record& s, const challenge_row& c);
// Gems paid for claiming the challenge at its current level.
double challenge_reward(const store_record& s, const challenge_row& c);

// Adds `amount` to the challenge's counter while it is active and short of its target, and
// raises challenge_flag when the counter reaches the target.
void advance_challenge(store_record& s, int id, double amount = 1);

}  // namespace qv
