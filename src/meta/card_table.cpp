/*
 * Holds the rules for equipping and merging cards as one table and a set of functions over the
 * store record. Rows and slots name their store fields by member pointers, so the same code serves
 * each card or slot. The functions that change something test their conditions first and report a
 * refusal by false or -1, leaving the record untouched.
 */
#include "meta/card_table.h"

#include "platform/language.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "state/rules.h"

namespace qv {

namespace {
using S = store_record;

constexpr double store_record::*slot_fields[slot_count] = {&S::card_slot_1, &S::card_slot_2,
                                                           &S::card_slot_3, &S::card_slot_4};
// Slot 0 has no unlock field, so code that follows these pointers must rule it out first.
constexpr double store_record::*unlock_fields[slot_count] = {
    nullptr, &S::slot_2_unlocked, &S::slot_3_unlocked, &S::slot_4_unlocked};

bool valid_slot(int slot) {
    return slot >= 0 && slot < slot_count;
}
}  // namespace

// clang-format off
const std::array<card_row, 12> card_rows{{
//   id  name              copies               level                    art  description                                                        mul add mul2 add2
    {2,  "Boss Slayer",    &S::card_bossslayer,    &S::card_lvl_bossslayer,    0,  N_("+%s Damage to Bosses."),                                       5,  0,  0,  0},
    {3,  "Last Resort",    &S::card_lastresort,    &S::card_lvl_lastresort,    1,  N_("+%s Damage when HP is below 25%%"),                            10, 0,  0,  0},
    {4,  "Steel Forge",    &S::card_steelforge,    &S::card_lvl_steelforge,    2,  N_("Start run with +%s Damage, +5 Knockback"),                     5,  0,  0,  0},
    {5,  "Hearty Stew",    &S::card_heartystew,    &S::card_lvl_heartystew,    3,  N_("Start run with +%s Max Health, +5 Regen"),                     20, 0,  0,  0},
    {6,  "Critical Gold",  &S::card_criticalgold,  &S::card_lvl_criticalgold,  4,  N_("Gain %s Gold when dealing Critical Hit"),                      3,  2,  0,  0},
    {7,  "Critical Heart", &S::card_criticalheart, &S::card_lvl_criticalheart, 5,  N_("Heal %s HP when dealing Critical Hit"),                        1,  4,  0,  0},
    {8,  "Critical XP",    &S::card_criticalxp,    &S::card_lvl_criticalxp,    6,  N_("Gain %s XP when dealing Critical Hit"),                        1,  2,  0,  0},
    {9,  "Inheritance",    &S::card_inheritance,   &S::card_lvl_inheritance,   7,  N_("Start run with %1$s gold, +%2$s Daily Gold"),                  25, 0,  1,  2},
    {10, "Mineshaft",      &S::card_mineshaft,     &S::card_lvl_mineshaft,     8,  N_("Gain %s Gems every day survived"),                             1,  0,  0,  0},
    {11, "Temple",         &S::card_temple,        &S::card_lvl_temple,        9,  N_("Gain %s Gold when leveling up"),                               25, 25, 0,  0},
    {12, "Crafter",        &S::card_crafter,       &S::card_lvl_crafter,       10, N_("Gain %s XP when using an Item"),                               2,  3,  0,  0},
    {13, "Forager",        &S::card_forager,       &S::card_lvl_forager,       11, N_("Gain %s Gold when Harvesting Crops or Mushrooms"),             3,  2,  0,  0},
}};
// clang-format on

const card_row* card_row_of(double id) {
    // The id becomes an index, 2 to 0 and 13 to 11, so card_rows must stay in id order without
    // gaps.
    const std::optional<std::size_t> i = table_index(id - first_card_id, card_rows.size());
    return i ? &card_rows[*i] : nullptr;
}

// Critical Gold at level 3 shows 3 x 3 + 2 = 11; Inheritance at level 2 shows 25 x 2 + 0 = 50 and
// 1 x 2 + 2 = 4. Rows without a second number pass a 0 for it.
std::string card_description(const store_record& s, const card_row& c) {
    const double lvl = s.*c.level;
    return fill(tr(c.text), {calc_number(c.mul * lvl + c.add), calc_number(c.mul2 * lvl + c.add2)});
}

// ---- slots ----

double card_in_slot(const store_record& s, double slot) {
    const std::optional<std::size_t> i = table_index(slot, slot_count);
    return i ? s.*slot_fields[*i] : 0;
}

bool slot_empty(const store_record& s, int slot) {
    // The negated comparison makes NaN count as empty as well. A slot outside 0 to 3 reads as 0
    // and so counts as empty too.
    return !(card_in_slot(s, slot) >= first_card_id);
}

bool slot_open(const store_record& s, int slot) {
    if (!valid_slot(slot)) return false;
    // Testing slot 0 first keeps the null entry of unlock_fields from being followed.
    return slot == 0 || s.*unlock_fields[slot] >= 1;
}

double slot_price(int slot) {
    return valid_slot(slot) ? 100.0 * slot : 0;
}

bool unlock_slot(store_record& s, int slot) {
    // slot_open is false for a bad slot as well as a locked one, so valid_slot is asked first.
    // Slot 2 is refused with 199 gems and opens with 200.
    if (!valid_slot(slot) || slot_open(s, slot) || s.gems < slot_price(slot)) return false;
    spend_gems(s, slot_price(slot));
    s.*unlock_fields[slot] = 1;
    return true;
}

bool unequip_slot(store_record& s, int slot) {
    if (!valid_slot(slot) || slot_empty(s, slot)) return false;
    s.*slot_fields[slot] = 0;
    return true;
}

bool equip_offered(const store_record& s, double id) {
    if (!card_row_of(id) || card_equipped(s, id)) return false;
    for (int slot = 0; slot < slot_count; ++slot)
        if (slot_empty(s, slot)) return true;
    return false;
}

// equip_offered accepts a locked empty slot, the loop here does not: with slot 0 taken and only
// locked slots empty, the card is offered yet -1 comes back.
int equip_card(store_record& s, double id) {
    if (!equip_offered(s, id)) return -1;
    for (int slot = 0; slot < slot_count; ++slot)
        if (slot_empty(s, slot) && slot_open(s, slot)) {
            s.*slot_fields[slot] = id;
            return slot;
        }
    return -1;
}

bool card_upgradable(const store_record& s, double id) {
    const card_row* c = card_row_of(id);
    return c && s.*c->copies > s.*c->level;
}

bool upgrade_card(store_record& s, double id) {
    if (!card_upgradable(s, id)) return false;
    const card_row& c = *card_row_of(id);
    // The cost uses the old level, so it is taken before the level rises. At level 2 with 5
    // copies, 3 go and 2 stay; with 3 copies none would stay, so the count is put back to 1 and
    // the card still counts as owned.
    s.*c.copies -= s.*c.level + 1;
    s.*c.level += 1;
    // The player always keeps at least one copy of an owned card.
    if (s.*c.copies <= 0) s.*c.copies = 1;
    return true;
}

}  // namespace qv
