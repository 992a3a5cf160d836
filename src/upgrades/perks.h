// The level-up perks: the experience curve, the seventeen perks with their offer texts and
// effects, and which of them may still be offered.
#pragma once

#include <array>
#include <string>

#include "runtime/store.h"

namespace qv {

struct perk_row {
    int id;
    const char* header;
    double store_record::*level;
    // Offer text, with %s where the number goes (num_base + num_per * L, L the level before
    // taking it; no number when both are 0).
    const char* info;
    double num_base, num_per;
    // The run stat raised at once, by raise_base + raise_per * L; null for perks that other
    // parts of the game read by their level.
    double store_record::*raises;
    double raise_base, raise_per;
    // Offered while the level is below this.
    double max_level;
};

// By perk id 1 to 17.
extern const std::array<perk_row, 17> perk_rows;
const perk_row* perk_row_of(int id);

// Experience a level-up from `level` consumes: 25 + 25 x the new level, rounded down.
double next_level_after(double new_level);

// True if the perk may be offered: its level is below its maximum. Ids without a perk are
// valid (they show an empty slot that changes nothing).
bool check_lvl_valid(const store_record& s, int id);

struct perk_offer {
    std::string header, info, level_text;
    bool is_new = false;
};
// The texts of a perk's offer as they stand now.
perk_offer perk_offer_of(const store_record& s, int id);

// Takes the perk: its level rises by one and its stat, if any, at once.
void level_upgrade(store_record& s, int id);

}  // namespace qv
