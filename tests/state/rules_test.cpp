/*
 * Drives challenge counters through advance_challenge on fresh records and checks when they move
 * and when they stop. A counter moves only while its id is in one of the three challenge slots and
 * it is still short of the target for its level. Ids outside the table change nothing and have no
 * row.
 */
#include <gtest/gtest.h>

#include "state/rules.h"

namespace qv {
namespace {

TEST(ChallengeRule, CountersMoveOnlyWhileActiveAndStopAtTheirTarget) {
    // Level 1 targets, in id order.
    const double targets[challenge_count] = {3, 25, 30, 12, 6, 30, 30, 5, 10};
    for (int id = 0; id < challenge_count; ++id) {
        store_record s;
        s.challenge_a = id, s.challenge_b = -1, s.challenge_c = -1;
        const challenge_row& c = challenge_rows()[id];
        EXPECT_EQ(c.id, id);
        EXPECT_EQ(challenge_target(s, c), targets[id]) << c.name;
        for (int i = 0; i < 100; ++i) advance_challenge(s, id);
        EXPECT_EQ(s.*c.counter, targets[id]) << c.name;
        EXPECT_EQ(s.challenge_flag, 1) << c.name;

        store_record idle;
        // Fills all three slots with a different id, wrapping from the last to 0, so the one
        // advanced is in none.
        idle.challenge_a = idle.challenge_b = idle.challenge_c = (id + 1) % challenge_count;
        advance_challenge(idle, id);
        EXPECT_EQ(idle.*c.counter, 0) << c.name << " moved while inactive";
        EXPECT_EQ(idle.challenge_flag, 0);
    }
}

TEST(ChallengeRule, ALargeStepMayCarryPastTheTargetButNoStepFollows) {
    store_record s;
    s.challenge_a = challenge_id::healer;
    s.goal_healer = 28;
    advance_challenge(s, challenge_id::healer, 7);
    // 28 is short of the target of 30, so the whole step of 7 counts; at 35 the next step adds
    // nothing.
    EXPECT_EQ(s.goal_healer, 35);
    advance_challenge(s, challenge_id::healer, 7);
    EXPECT_EQ(s.goal_healer, 35);
    s.lvl_healer = 2;  // a higher level raises the target, and the counter moves again
    advance_challenge(s, challenge_id::healer, 7);
    EXPECT_EQ(s.goal_healer, 42);
}

TEST(ChallengeRule, IdsOutsideTheTableAndEmptySlotsAreHarmless) {
    store_record s;
    s.card_slot_3 = card_id::temple;
    EXPECT_TRUE(card_equipped(s, card_id::temple));
    EXPECT_FALSE(card_equipped(s, card_id::forager));
    // A fraction matches no card and is not rounded to one.
    EXPECT_FALSE(card_equipped(s, 0.5));
    EXPECT_EQ(challenge_row_of(9), nullptr);
    EXPECT_EQ(challenge_row_of(-1), nullptr);
    EXPECT_EQ(challenge_row_of(2.5), nullptr);
    s.challenge_a = 42;
    advance_challenge(s, 42);  // a hand-edited save may hold any id
    EXPECT_EQ(s.challenge_flag, 0);
}

}  // namespace
}  // namespace qv
