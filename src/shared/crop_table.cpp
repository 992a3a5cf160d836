/*
 * Keeps the constant table of crops and turns one of its rows into a drop chance, a description or
 * a payment. Callers walk crop_rows or look a row up by id, then hand that row to the other
 * functions, which keep no state of their own: the texts read the store record, the payments
 * change it through the economy verbs or directly. Paying a crop and paying the Forager card are
 * separate calls, and neither makes the other.
 */
#include "shared/crop_table.h"
#include "platform/language.h"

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
    {3,  N_("Strawberry"),   &s::seed_strawberry,  3,  4, 70,  p::gold,        50,   N_("+50 Gold"),          N_("Sweet & Satiating Berry."),      true,  N_("%s Gold.")},
    {4,  N_("Watermelon"),   &s::seed_watermelon,  8, 10, 50,  p::gold,        200,  N_("+200 Gold"),         N_("Juicy good Melon."),             true,  N_("%s Gold.")},
    {5,  N_("Carrot"),       &s::seed_carrot,      4,  6, 40,  p::gold,        125,  N_("+125 Gold"),         N_("Healthy & Delicious."),          true,  N_("%s Gold.")},
    {6,  N_("Broccoli"),     &s::seed_broccoli,    5,  8, 10,  p::attack,      5,    N_("+5 Attack Damage"),  N_("Makes you stronger!"),           false, N_("+5 Attack Damage.")},
    {7,  N_("Eggplant"),     &s::seed_eggplant,   15, 18, 5,   p::gold,        1000, N_("+1000 Gold"),        N_("A delicacy in the Kingdom."),    true,  N_("%s Gold.")},
    {8,  N_("Blood Fruit"),  &s::seed_bloodfruit,  4,  7, 5,   p::vampirefang, 1,    N_("+1 Vampire Fange"),  N_("An acquired taste."),            false, N_("+1 Vampire Fang.")},
    {9,  N_("Heart Fruit"),  &s::seed_heartfruit,  9, 10, 5,   p::heart,       25,   N_("+25 Max HP"),        N_("Heart Healthy fruit!"),          false, N_("+25 Max HP.")},
    {10, N_("Gem Fruit"),    &s::seed_gemfruit,   10, 10, 5,   p::gems,        50,   N_("+50 Gems"),          N_("Rare & Valuable, not tasty."),   true,  N_("%s Gems.")},
    {11, N_("Wisdom Fruit"), &s::seed_wisdomfruit, 6,  9, 5,   p::xp,          50,   N_("+50 XP"),            N_("An age old classic."),           true,  N_("%s XP.")},
    {12, N_("Pumpkin"),      &s::seed_pumpkin,     8,  8, 2,   p::gold,        800,  N_("+800 Gold"),         N_("A Fall favorite."),              true,  N_("%s Gold")},
    {13, N_("Lotto Berry"),  &s::seed_lottoberry,  5,  6, 5,   p::lotto,       0,    "",                  N_("Every bite is unique!"),         false, N_("Random 10-1000 Gold.")},
    {14, N_("Quick Fruit"),  &s::seed_quickfruit,  1,  2, 5,   p::gold,        30,   N_("+30 Gold"),          N_("Quick growing and sweet."),      true,  N_("%s Gold.")},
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

// Works in percentage points, not fractions: Strawberry at Greenthumb level 3 gives 70 + 5 * 3 =
// 85.
double seed_chance(const store_record& st, const crop_row& c) {
    return c.seed_base + 5 * st.perk_lvl_greenthumb;
}

std::string seed_description(const store_record& st, const crop_row& c) {
    // Rows with reward_number set hold a %s that takes the amount. The others spell their number
    // inside the text, so a new amount for Broccoli must also be written into its "+5 Attack
    // Damage." by hand.
    const std::string reward =
        c.reward_number ? fill(tr(c.reward_rest), {calc_number(c.amount)}) : tr(c.reward_rest);
    std::string days = std::to_string(c.days_min);
    // Equal bounds show as one number: Strawberry reads 3-4, Pumpkin just 8.
    if (c.days_max != c.days_min) days.append("-").append(std::to_string(c.days_max));
    // The placeholders are numbered, so the values below must keep this order even where a
    // translation moves them about.
    return fill(tr("%1$s\nReward: %2$s\nHarvest: %3$s Days.\nSeed Drop: %4$s%%"),
                {tr(c.flavour), reward, days, default_text(seed_chance(st, c))});
}

// Every reward but the lotto's leaves the switch and returns the row's fixed got_text. That text
// is not built from the amount, so the two must be changed together.
std::string pay_harvest(game& g, const crop_row& c) {
    store_record& st = g.store();
    switch (c.pays) {
        case p::gold:
            // Goes through earn_gold so that the harvest also counts in gold_earned.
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
            // A hurt tower keeps its missing health: 80 of 100 becomes 105 of 125.
            heal(st, c.amount);
            break;
        case p::gems:
            earn_run_gems(st, c.amount);
            break;
        case p::xp:
            gain_xp(st, c.amount);
            break;
        case p::lotto: {
            // Rounded once, before paying, so the gold paid and the gold shown are the same
            // number.
            const double won = round_even(g.random().real(10, 1000));
            earn_gold(st, won);
            return fill(tr("+%s Gold"), {default_text(won)});
        }
    }
    return tr(c.got_text);
}

void pay_forager(store_record& st) {
    // Level 1 pays 3 * 1 + 2 = 5 gold, level 4 pays 14.
    if (card_equipped(st, card_id::forager)) earn_gold(st, 3 * st.card_lvl_forager + 2);
}

}  // namespace qv
