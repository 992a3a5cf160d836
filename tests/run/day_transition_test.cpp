/*
 * Plays the turn from one day to the next and compares the run controller and the store record
 * before and after it. Most tests walk a table: each row gets a fresh run_fixture, so nothing
 * carries over, sets the fields it is about, calls start_next_day once and checks the result.
 * Several effects add to the same gold, gems or health, so a test zeroes or fixes the other
 * sources before it measures one. The last two tests also need entities on the screen, plots that
 * grow on timers and a tower that the floating texts stand over.
 */
#include "run/day_transition.h"

#include <gtest/gtest.h>

#include "farm/plots.h"
#include "run_fixture.h"
#include "state/numbers.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::run_fixture;

// The rows leaving day 1 and day 8 expect the finished day plus 8 (1 gives 9, 8 gives 16); from
// day 9 on they expect 20. A boss is due when the new day is a multiple of ten, as in 9 to 10, 19
// to 20 and 99 to 100. The best day rises only if the new day beats it: leaving day 19 with a best
// of 30 keeps 30.
TEST(DayTransition, WaveSizeBossAndBestDay) {
    struct row {
        double day, best;
        double want_spawn, want_boss, want_best;
    } rows[] = {
        {1, 1, 9, 0, 2},     {8, 20, 16, 0, 20},  {9, 9, 20, 1, 10},
        {10, 10, 20, 0, 11}, {19, 30, 20, 1, 30}, {99, 99, 20, 1, 100},
    };
    for (const row& r : rows) {
        run_fixture f;
        hud& h = f.make_hud();
        f.s().current_stage = r.day, f.s().best_stage = r.best;
        // Raised beforehand, so that the rows wanting 0 show the transition clearing the flag and
        // not merely leaving it alone.
        h.spawnBoss = 1;
        start_next_day(h);
        EXPECT_EQ(f.s().current_stage, r.day + 1);
        EXPECT_EQ(h.spawn, r.want_spawn) << "from day " << r.day;
        EXPECT_EQ(h.spawnBoss, r.want_boss) << "from day " << r.day;
        EXPECT_EQ(f.s().best_stage, r.want_best) << "from day " << r.day;
    }
}

// The gain is the interest, capped and then rounded, plus the daily gold: 1000 at 0.1 would be
// 100, is capped to 25, and 7 more make 32.
TEST(DayTransition, IncomeFromInterestDailyGoldAndGems) {
    struct row {
        double gold, rate, cap, daily_gold, daily_gem;
        double want_gain;  // gold and gold_earned, interest and daily gold together
    } rows[] = {
        {1000, 0.1, 25, 7, 0, 32},                          // capped at the maximum
        {100, 0.1, 25, 0, 2, 10},  {25, 0.1, 25, 0, 0, 2},  // 2.5 rounds to the even 2
        {35, 0.1, 25, 1, 0, 5},                             // 3.5 rounds to 4
        {0, 0, 25, 0, 0, 0},
    };
    for (const row& r : rows) {
        run_fixture f;
        hud& h = f.make_hud();
        store_record& s = f.s();
        // gold_earned starts at 500, apart from gold, so both must receive the same gain for the
        // two checks below to hold.
        s.gold = r.gold, s.gold_earned = 500, s.interestrate = r.rate, s.maxinterest = r.cap;
        s.dailygold = r.daily_gold, s.dailygem = r.daily_gem;
        // The flawless perk also pays gold after a day without damage, which would be mixed into
        // the interest.
        s.perk_lvl_flawless = 0;
        double gems = s.gems, gems_earned = s.gems_earned;
        start_next_day(h);
        EXPECT_EQ(s.gold, r.gold + r.want_gain) << "gold " << r.gold;
        EXPECT_EQ(s.gold_earned, 500 + r.want_gain) << "gold " << r.gold;
        EXPECT_EQ(s.gems, gems + r.daily_gem);
        EXPECT_EQ(s.gems_earned, gems_earned + r.daily_gem);
    }
}

// At level 1 the healer challenge asks for 30. From 25 a regeneration of 10 gives 35, so the count
// may overshoot and the flag goes up; a row that starts at 30 neither counts further nor raises
// the flag again.
TEST(DayTransition, RegenerationAndTheHealerChallenge) {
    struct row {
        double hp, regen, goal, active;
        double want_hp, want_goal, want_flag;
    } rows[] = {
        {95, 10, 0, 1, 100, 10, 0},    // the whole regeneration counts, not what was healed
        {100, 10, 25, 1, 100, 35, 1},  // goal 30 reached
        {60, 10, 30, 1, 70, 30, 0},    // already at its goal: no more counting
        {60, 10, 0, 0, 70, 0, 0},      // not one of the running challenges
    };
    for (const row& r : rows) {
        run_fixture f;
        hud& h = f.make_hud();
        store_record& s = f.s();
        s.maxhp = 100, s.hp = r.hp, s.regen = r.regen, s.lvl_healer = 1;
        s.goal_healer = r.goal, s.challenge_flag = 0;
        // A 6 in this slot makes the healer challenge a running one; with 8 the tower still heals
        // but nothing is counted.
        s.challenge_c = r.active ? 6 : 8;
        start_next_day(h);
        EXPECT_EQ(s.hp, r.want_hp);
        EXPECT_EQ(s.goal_healer, r.want_goal) << "goal " << r.goal;
        EXPECT_EQ(s.challenge_flag, r.want_flag) << "goal " << r.goal;
    }
}

TEST(DayTransition, ActiveItemsCountDownAndStop) {
    run_fixture f;
    hud& h = f.make_hud();
    store_record& s = f.s();
    s.focuspill = 1, s.vampirefang = 2, s.luckyclover = 0, s.mirror = 3, s.wisdompotion = 1;
    s.luck = 0;
    // Measured with the clover at 0. The clover is then given one last day, so after the
    // transition the luck must be back at this same number.
    double luck_with_clover_gone = check_luck(s);
    s.luckyclover = 1;
    start_next_day(h);
    EXPECT_EQ(s.focuspill, 0);
    EXPECT_EQ(s.vampirefang, 1);
    EXPECT_EQ(s.luckyclover, 0);
    EXPECT_EQ(s.mirror, 2);
    EXPECT_EQ(s.wisdompotion, 0);
    EXPECT_EQ(check_luck(s), luck_with_clover_gone);
}

// Level 2 of flawless pays 20 gold if the day passed without damage, and level 3 of tutor adds 30
// experience, from 1 to 31. The mineshaft card works when its number, 10, is in the slot, and
// gives 3 gems at level 3.
TEST(DayTransition, FlawlessTutorAndMineshaft) {
    struct row {
        double damaged, mineshaft_slot;
        double want_gold, want_gems, want_gems_earned;
    } rows[] = {
        {0, 0, 20, 0, 2}, {1, 0, 0, 0, 2}, {0, 10, 20, 3, 2},  // the card's gems are not earnings
    };
    for (const row& r : rows) {
        run_fixture f;
        hud& h = f.make_hud();
        store_record& s = f.s();
        s.gold = 0, s.dailygold = 0, s.interestrate = 0, s.dailygem = 2;
        s.perk_lvl_flawless = 2, s.perk_lvl_tutor = 3, s.xp = 1;
        s.card_slot_2 = r.mineshaft_slot, s.card_lvl_mineshaft = 3;
        double gems = s.gems, gems_earned = s.gems_earned;
        h.damaged_daily = r.damaged;
        start_next_day(h);
        EXPECT_EQ(s.gold, r.want_gold);
        EXPECT_EQ(h.damaged_daily, 0);
        EXPECT_EQ(s.xp, 31);
        // The 2 is the daily gem income, which also counts as earned.
        EXPECT_EQ(s.gems, gems + 2 + r.want_gems);
        EXPECT_EQ(s.gems_earned, gems_earned + r.want_gems_earned);
    }
}

// The goal at level 1 is 25 days. Arriving there raises the flag once; a run already at 25 stays
// there with the flag down.
TEST(DayTransition, SurvivorCountsDaysUpToItsGoal) {
    struct row {
        double goal, want_goal, want_flag;
    } rows[] = {{0, 1, 0}, {24, 25, 1}, {25, 25, 0}};
    for (const row& r : rows) {
        run_fixture f;
        hud& h = f.make_hud();
        store_record& s = f.s();
        s.challenge_a = 1, s.lvl_survivor = 1, s.goal_survivor = r.goal, s.challenge_flag = 0;
        start_next_day(h);
        EXPECT_EQ(s.goal_survivor, r.want_goal);
        EXPECT_EQ(s.challenge_flag, r.want_flag);
    }
}

TEST(DayTransition, WagonMayComeAgainAndTheDarknessStays) {
    run_fixture f;
    hud& h = f.make_hud();
    h.make_wagon = 1, h.show_dark = 0.8;
    start_next_day(h);
    EXPECT_EQ(h.make_wagon, 0);
    EXPECT_EQ(h.show_dark, 0.8);
}

TEST(DayTransition, CropsGrowOvernight) {
    run_fixture f;
    hud& h = f.make_hud();
    store_record& s = f.s();
    // Plot 1 starts with no days left: its state goes from 0 to 1 while its day count stays at 0
    // and does not turn negative.
    s.crop_state[1] = 0, s.crop_days[1] = 0;
    s.crop_state[2] = 5, s.crop_days[2] = 3;
    s.crop_state[24] = 7, s.crop_days[24] = 1;
    // The plots grow themselves when their timer fires, each at a moment of its own.
    std::vector<crop*> plots;
    for (double id : {1, 2, 24}) {
        plots.push_back(&f.g->create<crop>(100, 100));
        plots.back()->myID = id;
    }
    start_next_day(h);
    for (crop* p : plots) {
        EXPECT_GE(p->timer[0], 30);
        EXPECT_LT(p->timer[0], 120);
    }
    EXPECT_EQ(s.crop_days[2], 3);  // nothing grows at the turn itself
    // The timers were all below 120, so each plot has fired by now; plot 2 going from 3 to 2 shows
    // that it grew by a single day.
    f.steps(120);
    EXPECT_EQ(s.crop_state[1], 1);
    EXPECT_EQ(s.crop_days[1], 0);
    EXPECT_EQ(s.crop_state[2], 5);
    EXPECT_EQ(s.crop_days[2], 2);
    EXPECT_EQ(s.crop_days[24], 0);
}

TEST(DayTransition, FourTextsInAColumnAboveTheTower) {
    run_fixture f;
    hud& h = f.make_hud();
    // A tower away from its usual place: the column stands over it.
    ASSERT_NE(f.g->create_named("tower", 200, 380), nullptr);
    store_record& s = f.s();
    // Amounts of zero still get their text, so the column keeps four entries.
    s.regen = 0, s.dailygold = 0, s.dailygem = 0, s.interestrate = 0;
    start_next_day(h);
    std::vector<show_get_item*> texts;
    f.g->each<show_get_item>([&](show_get_item& t) { texts.push_back(&t); });
    ASSERT_EQ(texts.size(), 4u);
    const char* want[] = {"Regen 0 HP", "Interest 0 gold", "Daily Gold 0", "Daily Gems 0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i]->myReward.text, want[i]);
        EXPECT_EQ(texts[i]->x, 200);
        EXPECT_EQ(texts[i]->ystart, 380 - day_texts::top_above_tower + i * day_texts::spacing);
        EXPECT_LT(texts[i]->ystart, 380);
    }
    // Each text stands centred over the tower rather than starting there.
    recording_renderer rec(f.fonts);
    rec.begin_frame({});
    for (show_get_item* t : texts) t->on_late_draw(rec);
    rec.end_frame();
    int drawn = 0;
    for (const draw_call& c : rec.calls()) {
        if (c.k != draw_call::what::text) continue;
        const double w = f.fonts.text_width(c.font, c.name);
        // Works out the left edge from the alignment, so the check holds however the text is
        // anchored: centred at 200 with a width of 40 it starts at 180, and its middle is 200
        // again.
        const double left = c.h == halign::center  ? c.x1 - w / 2
                            : c.h == halign::right ? c.x1 - w
                                                   : c.x1;
        // The black copy is drawn 2 to the right, which is taken off before comparing with the
        // tower.
        const double shadow = c.colors.tl == rgba{0, 0, 0, 255} ? 2 : 0;
        EXPECT_NEAR(left + w / 2 - shadow, 200, 0.5) << c.name;
        ++drawn;
    }
    EXPECT_EQ(drawn, 8);  // each in yellow over its shadow
}

}  // namespace
}  // namespace qv
