#include "shared/crop_table.h"

#include "runtime/game.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "state/rules.h"

namespace qv {

namespace {

using s = store_record;
using p = harvest_pay;

// clang-format off
constexpr crop_row rows[] = {
//   id  name            seeds owned          days    seed  pays            amount  got text             flavour                          number  reward line
    {3,  "Strawberry",   &s::seed_strawberry,  3,  4, 70,  p::gold,        50,   "+50 Gold",          "Sweet & Satiating Berry.",      true,  " Gold."},
    {4,  "Watermelon",   &s::seed_watermelon,  8, 10, 50,  p::gold,        200,  "+200 Gold",         "Juicy good Melon.",             true,  " Gold."},
    {5,  "Carrot",       &s::seed_carrot,      4,  6, 40,  p::gold,        125,  "+125 Gold",         "Healthy & Delicious.",          true,  " Gold."},
    {6,  "Broccoli",     &s::seed_broccoli,    5,  8, 10,  p::attack,      5,    "+5 Attack Damage",  "Makes you stronger!",           false, "+5 Attack Damage."},
    {7,  "Eggplant",     &s::seed_eggplant,   15, 18, 5,   p::gold,        1000, "+1000 Gold",        "A delicacy in the Kingdom.",    true,  " Gold."},
    {8,  "Blood Fruit",  &s::seed_bloodfruit,  4,  7, 5,   p::vampirefang, 1,    "+1 Vampire Fange",  "An acquired taste.",            false, "+1 Vampire Fang."},
    {9,  "Heart Fruit",  &s::seed_heartfruit,  9, 10, 5,   p::heart,       25,   "+25 Max HP",        "Heart Healthy fruit!",          false, "+25 Max HP."},
    {10, "Gem Fruit",    &s::seed_gemfruit,   10, 10, 5,   p::gems,        50,   "+50 Gems",          "Rare & Valuable, not tasty.",   true,  " Gems."},
    {11, "Wisdom Fruit", &s::seed_wisdomfruit, 6,  9, 5,   p::xp,          50,   "+50 XP",            "An age old classic.",           true,  " XP."},
    {12, "Pumpkin",      &s::seed_pumpkin,     8,  8, 2,   p::gold,        800,  "+800 Gold",         "A Fall favorite.",              true,  " Gold"},
    {13, "Lotto Berry",  &s::seed_lottoberry,  5,  6, 5,   p::lotto,       0,    "",                  "Every bite is unique!",         false, "Random 10-1000 Gold."},
    {14, "Quick Fruit",  &s::seed_quickfruit,  1,  2, 5,   p::gold,        30,   "+30 Gold",          "Quick growing and sweet.",      true,  " Gold."},
};
// clang-format on

}  // namespace

std::span<const crop_row> crop_rows() {
    return rows;
}

const crop_row* crop_row_of(double id) {
    for (const crop_row& c : rows)
        if (c.id == id) return &c;
    return nullptr;
}

double seed_chance(const store_record& st, const crop_row& c) {
    return c.seed_base + 5 * st.perk_lvl_greenthumb;
}

std::string seed_description(const store_record& st, const crop_row& c) {
    std::string reward = c.reward_number ? calc_number(c.amount) : "";
    reward += c.reward_rest;
    std::string days = std::to_string(c.days_min);
    if (c.days_max != c.days_min) days.append("-").append(std::to_string(c.days_max));
    return std::string(c.flavour) + "\nReward: " + reward + "\nHarvest: " + days +
           " Days.\nSeed Drop: " + default_text(seed_chance(st, c)) + "%";
}

std::string pay_harvest(game& g, const crop_row& c) {
    store_record& st = g.store();
    switch (c.pays) {
        case p::gold:
            earn_gold(st, c.amount);
            break;
        case p::attack:
            st.attack_damage += c.amount;
            break;
        case p::vampirefang:
            st.have_vampirefang += c.amount;
            break;
        case p::heart:
            // Both grow together, so a tower at full health stays full.
            st.maxhp += c.amount;
            heal(st, c.amount);
            break;
        case p::gems:
            earn_run_gems(st, c.amount);
            break;
        case p::xp:
            gain_xp(st, c.amount);
            break;
        case p::lotto: {
            const double won = round_even(g.random().real(10, 1000));
            earn_gold(st, won);
            return std::string("+").append(default_text(won)).append(" Gold");
        }
    }
    return std::string(c.got_text);
}

void pay_forager(store_record& st) {
    if (card_equipped(st, card_id::forager)) earn_gold(st, 3 * st.card_lvl_forager + 2);
}

}  // namespace qv
