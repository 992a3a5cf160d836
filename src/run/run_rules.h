// Small rules the day cycle shares: which cards are equipped, which challenges are running,
// and reaching kinds of other subsystems by their names, so the run still plays while a kind
// it would create is not part of the game yet.
#pragma once

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/game.h"
#include "state/store.h"

namespace qv::run {

// Whether the day (a whole number kept as a double) is divisible by n.
inline bool divisible(double day, int n) {
    return std::fmod(day, n) == 0;
}

// Card ids of the run-start and daily card effects.
inline constexpr int card_steelforge = 4;
inline constexpr int card_heartystew = 5;
inline constexpr int card_inheritance = 9;
inline constexpr int card_mineshaft = 10;

// Challenge ids the day transition advances.
inline constexpr int challenge_survivor = 1;
inline constexpr int challenge_healer = 6;

// A card is equipped when any of the four slots holds its id.
inline bool card_equipped(const store_record& s, int id) {
    return s.card_slot_1 == id || s.card_slot_2 == id || s.card_slot_3 == id || s.card_slot_4 == id;
}

// A challenge is running when any of the three challenge places holds its id.
inline bool challenge_active(const store_record& s, int id) {
    return s.challenge_a == id || s.challenge_b == id || s.challenge_c == id;
}

// The kind registered under `name`, or -1 when the game has no such kind.
kind_id kind_named(std::string_view name);
// True when a live instance of the named kind is in the room.
bool exists_named(game& g, std::string_view name);
// Creates one instance of the named kind, or nothing when the kind is unknown.
entity* create_if_known(game& g, std::string_view name, double x, double y);
// Arms timer `n` of every live instance of the named kind to `steps`.
void arm_timer_of_all(game& g, std::string_view name, int n, int steps);
// Calls f on every live instance of the named kind, in creation order.
void each_named(game& g, std::string_view name, const std::function<void(entity&)>& f);

}  // namespace qv::run
