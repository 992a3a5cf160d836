/*
 * Holds the upgrade table and the few functions that work on any of its rows. A row names its
 * stat, price and level as pointers to store members, so reading a value, writing its text and
 * applying a purchase need no code per upgrade. Callers look up a row by id, take its shown value
 * for the cap test and the text, and then apply the purchase to the same store.
 */
#include "upgrades/upgrade_table.h"
#include "platform/language.h"

#include <cmath>

#include "state/economy.h"
#include "state/numbers.h"

namespace qv {

namespace {
using S = store_record;
constexpr auto sh = number_form::short_text;
constexpr auto df = number_form::default_text;
}  // namespace

// Rows must stay in id order without gaps, because lookup uses the id as a position. The cap ends
// further sales but does not clamp the stat: Max Interest at 9975 is below 9999, so one more step
// takes it to 10000. N_ only marks a text for translation; tr looks it up when it is shown.
const std::array<upgrade_row, 18> upgrade_rows{{
    {1, N_("Attack Range"), &S::attack_range, nullptr, sh, "", N_("ft"), 3, 250,
     &S::cost_attack_range, &S::lvl_attack_range, 1, 3, 5},
    {2, N_("Knockback"), &S::knockback, nullptr, sh, "", N_("ft"), 1, 70, &S::cost_knockback,
     &S::lvl_knockback, 1, 2, 5},
    {3, N_("Attack Speed"), &S::attack_speed, nullptr, df, "", "", 0.025, 1.6,
     &S::cost_attack_speed, &S::lvl_attack_speed, 1, 2, 10},
    {4, N_("Critical Multiplier"), &S::critical_multiplier, check_critical_multiplier, sh, "x", "",
     0.25, 999999999, &S::cost_critical_multiplier, &S::lvl_critical_multiplier, 1, 2, 5},
    {5, N_("Attack Damage"), &S::attack_damage, nullptr, df, "", "", 2, 9999999999.0,
     &S::cost_attack_damage, &S::lvl_attack_damage, 1, 5, 5},
    {6, N_("Critical Chance"), &S::critical_chance, check_critical_chance, sh, "", "%", 0.25, 20,
     &S::cost_critical_chance, &S::lvl_critical_chance, 1, 3, 5},
    {7, N_("Daily Regen"), &S::regen, nullptr, sh, "", "", 1, 99999, &S::cost_regen, &S::lvl_regen,
     1, 3, 10},
    {8, N_("Reflect"), &S::reflect, check_reflect, sh, "", "%", 0.25, 15, &S::cost_reflect,
     &S::lvl_reflect, 1, 2, 20},
    {9, N_("Defense"), &S::defense, check_defense, sh, "", "%", 0.25, 25, &S::cost_defense,
     &S::lvl_defense, 1, 3, 10},
    {10, N_("Lifesteal Chance"), &S::lifesteal_chance, check_lifesteal, sh, "", "%", 0.25, 20,
     &S::cost_lifesteal_chance, &S::lvl_lifesteal_chance, 1, 2, 10},
    {11, N_("Max Health"), &S::maxhp, nullptr, sh, "", "", 3, 99999999999999.0, &S::cost_max_health,
     &S::lvl_max_health, 1, 2, 3},
    {12, N_("Lifesteal Amount"), &S::lifesteal_amount, nullptr, df, "", "", 1, 99999999999999999.0,
     &S::cost_lifesteal_amount, &S::lvl_lifesteal_amount, 1, 2, 10},
    {13, N_("Daily Gem Bonus"), &S::dailygem, nullptr, sh, "", N_(" / day"), 1, 100,
     &S::cost_dailygem, &S::lvl_dailygem, 1, 2, 50},
    {14, N_("Interest Rate"), &S::interestrate, nullptr, sh, "", "%", 0.1, 3, &S::cost_interestrate,
     &S::lvl_interestrate, 1, 2, 20},
    {15, N_("Daily Gold Bonus"), &S::dailygold, nullptr, sh, "", N_(" / day"), 1, 9999999999.0,
     &S::cost_dailygold, &S::lvl_dailygold, 1, 2, 1},
    {16, N_("Max Interest"), &S::maxinterest, nullptr, sh, "", "", 25, 9999, &S::cost_maxinterest,
     &S::lvl_maxinterest, 3, 1, 1},
    {17, N_("Kill Gold Bonus"), &S::killgold, nullptr, df, "", "", 1, 999999999999.0,
     &S::cost_killgold, &S::lvl_killgold, 1, 3, 50},
    {18, N_("Luck"), &S::luck, check_luck, sh, "", "%", 0.25, 15, &S::cost_luck, &S::lvl_luck, 1, 2,
     25},
}};

// Id 7 is at index 6; 0 and 19 give null.
const upgrade_row* upgrade_row_of(int id) {
    if (id < 1 || id > static_cast<int>(upgrade_rows.size())) return nullptr;
    return &upgrade_rows[static_cast<std::size_t>(id - 1)];
}

// The shown value may differ from the stat that apply_upgrade raises, so cap tests belong on this
// one.
double upgrade_shown_value(const store_record& s, const upgrade_row& u) {
    return u.shown ? u.shown(s) : s.*u.stat;
}

std::string upgrade_value_text(const upgrade_row& u, double value) {
    return u.form == number_form::short_text ? calc_number(value) : default_text(value);
}

std::string upgrade_value_line(const upgrade_row& u, double value, double next, bool capped,
                               bool affordable) {
    const char* suffix = tr(u.suffix);
    std::string text = u.prefix + upgrade_value_text(u, value) + suffix;
    if (capped) return fill(tr("%s Maxed"), {text});
    // The next value uses default_text whatever the row's form, so the two numbers can be written
    // differently. The numbered placeholders let a translation swap them.
    if (affordable) text = fill(tr("%1$s to %2$s"), {text, u.prefix + default_text(next) + suffix});
    return text;
}

// Luck grows by ceil(L / 2) * 25: reaching level 3 or 4 adds 50 to the price, reaching level 5
// adds 75. Max Interest has 3 over 1 by 1, so it adds 3 times the new level.
double upgrade_price_growth(const upgrade_row& u, double new_level) {
    // Levels are whole numbers, so the division is exact enough for ceil; the tolerance keeps
    // a level that drifted a hair above a whole number from jumping a step.
    const double q = new_level * u.grow_num / u.grow_den;
    return std::ceil(q - 1e-9) * u.grow_by;
}

void apply_upgrade(store_record& s, const upgrade_row& u, bool free) {
    // Payment comes first, while the cost is still the price that was shown.
    if (!free) spend_gold(s, s.*u.cost);
    s.*u.stat += u.increment;
    s.*u.level += 1;
    // The level has already risen, as the growth formula expects the new one. Attack Damage going
    // from level 5 to 6 adds ceil(6 / 5) * 5 = 10. Free levels raise the price too.
    s.*u.cost += upgrade_price_growth(u, s.*u.level);
}

}  // namespace qv
