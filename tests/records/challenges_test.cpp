/*
 * Plays the pause menu's challenge buttons through a fixture: the store record is filled first,
 * the menu is opened so that the buttons read their slots from it, and taps or keys are followed
 * by counted steps before the results are checked in the record and on the buttons. Two tests go
 * without the menu and call the drawing of a new challenge and the day transition directly.
 */
#include "records/challenges.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "run/day_transition.h"
#include "run/pause_fixture.h"
#include "state/fields.h"
#include "state/rules.h"
#include "state/save.h"
#include "state/temp_folder.h"
#include "storage/storage.h"

namespace qv {
namespace {

using test::pause_fixture;

// Searches by slot and not by challenge id, because a claim or a redraw changes the id while the
// button keeps its slot.
btn_challenge& button_of(pause_fixture& f, double slot) {
    btn_challenge* found = nullptr;
    f.g->each<btn_challenge>([&](btn_challenge& b) {
        if (b.my_slot == slot) found = &b;
    });
    EXPECT_NE(found, nullptr);
    return *found;
}

// Opens the pause menu and lets the buttons read their slots and drop their tap guards.
void open_challenges(pause_fixture& f) {
    // Slots and counters must be set in the record before this call, since the buttons read them
    // as the menu opens.
    f.tap_pause();
    f.steps(btn_challenge::guard_steps);
}

TEST(Challenges, ButtonsShowTheirSlotsWithTargetsAndRewardsOfTheCurrentLevel) {
    struct row {
        double a, b, c;
        double lvl_bossslayer, lvl_trader;
        const char* names[3];
        double targets[3], rewards[3];
        const char* descs[3];
    } rows[] = {
        // A new game: Survivor, Farmer and Tinkerer at level 1.
        {1,
         3,
         8,
         1,
         1,
         {"Survivor", "Farmer", "Tinkerer"},
         {25, 12, 10},
         {30, 30, 30},
         {"Survive 25 Days", "Harvest 12 Crops", "Use 10 Items"}},
        // Level 2 raises target and reward.
        {0,
         7,
         6,
         2,
         2,
         {"Boss Slayer", "Trader", "Healer"},
         {4, 8, 30},
         {40, 40, 30},
         {"Defeat 4 Bosses", "Buy 8 Items from Wagon", "Regen 30 HP"}},
    };
    for (const row& r : rows) {
        pause_fixture f;
        store_record& s = f.s();
        s.challenge_a = r.a, s.challenge_b = r.b, s.challenge_c = r.c;
        s.lvl_bossslayer = r.lvl_bossslayer, s.lvl_trader = r.lvl_trader;
        // Below the target of 25, so the button stays grey; only the first row has Survivor in
        // slot 0 to show the 7.
        s.goal_survivor = 7;
        open_challenges(f);
        for (int slot = 0; slot < 3; ++slot) {
            const btn_challenge& b = button_of(f, slot);
            EXPECT_EQ(b.myName, r.names[slot]);
            EXPECT_EQ(b.myCap, r.targets[slot]) << b.myName;
            EXPECT_EQ(b.myReward, r.rewards[slot]) << b.myName;
            EXPECT_EQ(b.myDesc, r.descs[slot]);
            EXPECT_EQ(b.greyed_out, 1) << b.myName << " is not complete";
        }
        if (r.a == 1) {
            EXPECT_EQ(button_of(f, 0).myCur, 7);
        }
    }
}

TEST(Challenges, TheNextChallengeIsNeverActiveSoNeverTheOneJustHeld) {
    std::set<double> seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        rng random(seed);
        store_record s;
        // The offsets 0, 3 and 5 differ modulo 9, so the three start out distinct for every seed.
        // Seed 10 gives 1, 4 and 6 with slot 1, so the 4 is replaced and the draw must be none of
        // the three.
        s.challenge_a = double(seed % 9), s.challenge_b = double((seed + 3) % 9),
        s.challenge_c = double((seed + 5) % 9);
        const int slot = int(seed % 3);
        // Taken before the draw, so it still holds the challenge being replaced; the set after the
        // draw could not show that one coming straight back.
        const std::set<double> before{s.challenge_a, s.challenge_b, s.challenge_c};
        draw_next_challenge(s, random, slot);
        const double now = *challenge_slot(s, slot);
        EXPECT_EQ(before.count(now), 0u) << "seed " << seed;
        EXPECT_EQ(std::set<double>({s.challenge_a, s.challenge_b, s.challenge_c}).size(), 3u);
        seen.insert(now);
    }
    // Over all seeds each of the nine ids turns up, so the exclusion does not shut any out for
    // good.
    EXPECT_EQ(seen, (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Challenges, AClaimPaysOnceAndTakesNoOtherUntilTheNewChallengeIsShown) {
    test_support::temp_folder dir;
    storage disk(dir.path());
    pause_fixture f(7, &disk);
    store_record& s = f.s();
    s.goal_survivor = 25;  // Survivor in slot 0 reached its target of 25
    const double gems = s.gems;
    open_challenges(f);
    btn_challenge& b = button_of(f, 0);
    ASSERT_EQ(b.greyed_out, 0);

    f.tap_at(b);
    // 30 is the reward at level 1; the claim then empties the counter and raises the level to 2.
    EXPECT_EQ(s.gems, gems + 30);
    EXPECT_EQ(s.goal_survivor, 0);
    EXPECT_EQ(s.lvl_survivor, 2);
    EXPECT_EQ(s.challenges_completed, 1);
    EXPECT_EQ(f.g->count<effect_challenge>(), 1);
    EXPECT_EQ(f.sound.count("sfx_upgrade"), 1);
    EXPECT_EQ(f.sound.count("sfx_click"), 1);  // the pause button's; a claim does not click
    EXPECT_GE(f.g->count<effect_btn_press>(), 1);
    store_record saved;
    // Loaded into a separate record from disk: the test never saves, so the claim itself must have
    // done it.
    load_game(saved, disk);
    EXPECT_EQ(saved.gems, gems + 30);
    EXPECT_EQ(saved.lvl_survivor, 2);

    // A quick second tap, and one once the guard is over but before the new challenge shows.
    f.tap_at(b);
    f.steps(2);
    f.tap_at(b);
    EXPECT_EQ(s.gems, gems + 30);
    EXPECT_EQ(s.challenges_completed, 1);

    // These steps carry the button past the wait in which it still showed the claimed challenge.
    // The new id must be none of 1, 3 and 8, the three that were active, and the other two slots
    // keep theirs.
    f.steps(4);
    EXPECT_NE(b.my_id, 1);
    EXPECT_NE(b.my_id, 3);
    EXPECT_NE(b.my_id, 8);
    EXPECT_EQ(s.challenge_a, b.my_id);
    EXPECT_EQ(s.challenge_b, 3);
    EXPECT_EQ(s.challenge_c, 8);
    EXPECT_EQ(b.myName, challenge_row_of(b.my_id)->name);
    // The claim effect goes at the end of its animation.
    f.steps(200);
    EXPECT_EQ(f.g->count<effect_challenge>(), 0);
}

TEST(Challenges, AnUnfinishedChallengeTakesNoClaim) {
    pause_fixture f;
    // One short of the target of 25, the nearest count that must still be refused.
    f.s().goal_survivor = 24;
    const double gems = f.s().gems;
    open_challenges(f);
    f.tap_at(button_of(f, 0));
    EXPECT_EQ(f.s().gems, gems);
    EXPECT_EQ(f.s().lvl_survivor, 1);
}

TEST(Challenges, KeyQDrawsThreeNewDifferentChallengesWithoutPayingOrResetting) {
    pause_fixture f;
    store_record& s = f.s();
    // Survivor is complete and could be claimed, so a redraw that paid or reset anything would
    // show in the gems, the counter or the level.
    s.goal_survivor = 25, s.goal_farmer = 4;
    const double gems = s.gems;
    open_challenges(f);
    f.g->queue_input({raw_input::kind::key_down, 0, 0, "q", {}});
    f.g->queue_input({raw_input::kind::key_up, 0, 0, "q", {}});
    // The redraw takes quick_draw_steps to run; one step more lets it finish before record and
    // buttons are compared.
    f.steps(btn_challenge::quick_draw_steps + 1);
    const std::set<double> now{s.challenge_a, s.challenge_b, s.challenge_c};
    EXPECT_EQ(now.size(), 3u);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(button_of(f, slot).my_id, *challenge_slot(s, slot));
    EXPECT_EQ(s.gems, gems);
    EXPECT_EQ(s.goal_survivor, 25);
    EXPECT_EQ(s.goal_farmer, 4);
    EXPECT_EQ(s.lvl_survivor, 1);
}

TEST(Challenges, ASlotHoldingNoChallengeGetsOneWhenShown) {
    pause_fixture f;
    // No challenge has this id, as they run from 0 to 8; opening the menu must replace it with one
    // that neither other slot holds.
    f.s().challenge_b = 42;  // a hand-edited save
    open_challenges(f);
    const btn_challenge& b = button_of(f, 1);
    ASSERT_NE(challenge_row_of(b.my_id), nullptr);
    EXPECT_NE(b.my_id, f.s().challenge_a);
    EXPECT_NE(b.my_id, f.s().challenge_c);
}

// The day transition moves two counters: Survivor by one day, Healer by the regeneration,
// which may carry it past its target.
TEST(Challenges, TheDayTransitionCountsSurvivorAndHealer) {
    pause_fixture f;
    store_record& s = f.s();
    s.challenge_a = challenge_id::survivor, s.challenge_b = challenge_id::healer,
    s.challenge_c = challenge_id::farmer;
    // 25 plus 10 gives 35, past the target of 30: the sum is not cut back to the target.
    s.goal_healer = 25, s.regen = 10;
    s.goal_farmer = 3;
    start_next_day(*f.h);
    EXPECT_EQ(s.goal_survivor, 1);
    EXPECT_EQ(s.goal_healer, 35);
    EXPECT_EQ(s.challenge_flag, 1);
    start_next_day(*f.h);
    // Already at its target, Healer gains nothing more on the second day, while Survivor goes from
    // 1 to 2.
    EXPECT_EQ(s.goal_healer, 35);
    EXPECT_EQ(s.goal_farmer, 3);
    // Inactive, a counter keeps its value.
    s.challenge_a = challenge_id::fungi;
    start_next_day(*f.h);
    EXPECT_EQ(s.goal_survivor, 2);
}

}  // namespace
}  // namespace qv
