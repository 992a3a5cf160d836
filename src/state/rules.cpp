/*
 * Keeps one constant table that gives each challenge its texts, the record fields for its counter
 * and level, and the numbers its target is built from. Callers look a row up by id, and the
 * target, reward and progress functions reach the record through the row's member pointers, so one
 * piece of code serves every challenge. The rows must stay in id order, because the lookup uses
 * the id as an index.
 */
#include "state/rules.h"

#include <cmath>

#include "platform/language.h"
#include "state/numbers.h"

namespace qv {

namespace {
// clang-format off
constexpr challenge_row rows[challenge_count] = {
    {challenge_id::bossslayer,   N_("Boss Slayer"),   &store_record::goal_bossslayer,   &store_record::lvl_bossslayer,    2,  1, NN_("Defeat %s Bosses", "Defeat %s Bosses")},
    {challenge_id::survivor,     N_("Survivor"),      &store_record::goal_survivor,     &store_record::lvl_survivor,     15, 10, NN_("Survive %s Days", "Survive %s Days")},
    {challenge_id::headshotking, N_("Headshot King"), &store_record::goal_headshotking, &store_record::lvl_headshotking, 15, 15, NN_("Get %s Critical Kills", "Get %s Critical Kills")},
    {challenge_id::farmer,       N_("Farmer"),        &store_record::goal_farmer,       &store_record::lvl_farmer,        8,  4, NN_("Harvest %s Crops", "Harvest %s Crops")},
    {challenge_id::fungi,        N_("Fungi"),         &store_record::goal_fungi,        &store_record::lvl_fungi,         3,  3, NN_("Harvest %s Mushrooms", "Harvest %s Mushrooms")},
    {challenge_id::vampire,      N_("Vampire"),       &store_record::goal_vampire,      &store_record::lvl_vampire,      15, 15, NN_("Lifesteal %s times", "Lifesteal %s times")},
    {challenge_id::healer,       N_("Healer"),        &store_record::goal_healer,       &store_record::lvl_healer,       20, 10, NN_("Regen %s HP", "Regen %s HP")},
    {challenge_id::trader,       N_("Trader"),        &store_record::goal_trader,       &store_record::lvl_trader,        2,  3, NN_("Buy %s Items from Wagon", "Buy %s Items from Wagon")},
    {challenge_id::tinkerer,     N_("Tinkerer"),      &store_record::goal_tinkerer,     &store_record::lvl_tinkerer,      5,  5, NN_("Use %s Items", "Use %s Items")},
};
// clang-format on
}  // namespace

const challenge_row* challenge_rows() {
    return rows;
}

// A fraction, a negative number or 9 and up gives null, so an id read from the record can be
// passed in unchecked as long as the caller tests the result.
const challenge_row* challenge_row_of(double id) {
    auto i = table_index(id, challenge_count);
    return i ? &rows[*i] : nullptr;
}

// Grows in a straight line with the stored level: Survivor at level 2 needs 15 + 10 x 2 = 35 days.
double challenge_target(const store_record& s, const challenge_row& c) {
    return c.base + c.per_level * (s.*c.level);
}

double challenge_reward(const store_record& s, const challenge_row& c) {
    return 20 + 10 * (s.*c.level);
}

void advance_challenge(store_record& s, int id, double amount) {
    const challenge_row* c = challenge_row_of(id);
    if (!c || !challenge_active(s, id)) return;
    double target = challenge_target(s, *c);
    double& counter = s.*c->counter;
    // A counter already at its target stays put, so the flag is raised by the step that crosses it
    // and not by later calls at the same level.
    if (counter >= target) return;
    // The sum is not clamped: Healer at level 0 with a counter of 19 and an amount of 3 ends at
    // 22, past its target of 20.
    counter += amount;
    if (counter >= target) s.challenge_flag = 1;
}

}  // namespace qv
