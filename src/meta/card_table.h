// The twelve cards: their names, store fields, art and descriptions, the four equip slots with
// their unlock prices, and the rules of equipping and merging that every card screen shares.
#pragma once

#include <array>
#include <string>

#include "runtime/store.h"

namespace qv {

// One card. Its description is a text with mul x L + add for its %s (%1$s); Inheritance has a
// second number (mul2 x L + add2) for its %2$s.
struct card_row {
    int id;
    const char* name;
    double store_record::*copies;
    double store_record::*level;
    int art_frame;  // of spr_card_art
    const char* text;
    double mul, add;
    double mul2, add2;
};

extern const std::array<card_row, 12> card_rows;
inline constexpr int first_card_id = 2, last_card_id = 13;

// The row of a card id, or null for 0, 1 and anything else without a card.
const card_row* card_row_of(double id);
// The description at the card's current level, every number through calc_number.
std::string card_description(const store_record& s, const card_row& c);

// ---- the four equip slots, 0 to 3 for card_slot_1 to card_slot_4 ----
inline constexpr int slot_count = 4;
// The card id in a slot; 0 for a slot outside 0 to 3.
double card_in_slot(const store_record& s, double slot);
// A slot value below 2 counts as empty everywhere.
bool slot_empty(const store_record& s, int slot);
// Slot 0 is always open; slots 1 to 3 once bought.
bool slot_open(const store_record& s, int slot);
// Gems to unlock a slot: 100, 200, 300 for slots 1 to 3; 0 for slot 0.
double slot_price(int slot);
// Unlocks a locked slot when the gems suffice; false when nothing happened.
bool unlock_slot(store_record& s, int slot);
// Empties a slot holding a card; false when it held none.
bool unequip_slot(store_record& s, int slot);

// Equip is offered for a selected card while some slot is empty and the card stands in none.
bool equip_offered(const store_record& s, double id);
// Puts the card into the first empty open slot; the slot, or -1 when every empty slot is
// locked (or equipping is not offered).
int equip_card(store_record& s, double id);

// A card can be merged up while it has more copies than its level.
bool card_upgradable(const store_record& s, double id);
// One merge: copies fall by level + 1 (never below 1), the level rises by 1. False when the
// card cannot be merged.
bool upgrade_card(store_record& s, double id);

}  // namespace qv
