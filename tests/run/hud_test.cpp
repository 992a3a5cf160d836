/*
 * Drives the run's hud through a fixture, by steps or by direct calls, and checks what it leaves
 * in the run record, the entities, the sounds and the drawing calls. The tick tests count steps
 * exactly: the first tick comes at step 60, then one every three, and once the wave is over each
 * adds 0.025 of darkness until the 32nd turns the day. The creation tests fill the record before
 * making the hud, because making it applies the cards and resets the game speed. The drawing tests
 * set state, draw into a recording renderer without stepping, and search the recorded calls.
 */
#include "run/hud.h"
#include "runtime/game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/hud_draw.h"
#include "run_fixture.h"
#include "runtime/access_options.h"
#include "state/temp_folder.h"
#include "ui/draw_text.h"

namespace qv {
namespace {

using test::run_fixture;

// The darkness the run controller shows after n steps of a screen whose wave is over.
double dark_after(run_fixture& f, hud& h, int n) {
    // Each call goes on from the step where the last one stopped, so the counts in a test add up:
    // 59, 1, 2 and 1 reach steps 59, 60, 62 and 63.
    f.steps(n);
    return h.show_dark;
}

TEST(HudTick, FirstTickComesAfterSixtyStepsThenEveryThree) {
    run_fixture f;
    hud& h = f.make_hud();
    run_fixture::wave_done(h);
    EXPECT_DOUBLE_EQ(dark_after(f, h, 59), 0);
    EXPECT_DOUBLE_EQ(dark_after(f, h, 1), 0.025);
    EXPECT_DOUBLE_EQ(dark_after(f, h, 2), 0.025);
    EXPECT_DOUBLE_EQ(dark_after(f, h, 1), 0.05);
}

// The wave is not marked as done here, so enemies are still due; even so none may exist at step
// 59, one short of the first tick.
TEST(HudTick, NothingSpawnsBeforeTheFirstTick) {
    run_fixture f;
    f.make_hud();
    f.steps(59);
    EXPECT_FALSE(f.g->exists<def_enemy>());
}

TEST(HudTick, GameSpeedDoesNotHurryTheTick) {
    run_fixture f;
    hud& h = f.make_hud();
    run_fixture::wave_done(h);
    // Set after make_hud, because creating the hud puts game_speed back to 1. At speed 3 the beat
    // must still be 60 steps and then 3, not 20 and then 1.
    f.s().game_speed = 3;
    EXPECT_DOUBLE_EQ(dark_after(f, h, 59), 0);
    EXPECT_DOUBLE_EQ(dark_after(f, h, 1), 0.025);
    EXPECT_DOUBLE_EQ(dark_after(f, h, 3), 0.05);
}

TEST(HudTick, DuskFromFullDayTakesThirtyTwoTicks) {
    run_fixture f;
    hud& h = f.make_hud();
    run_fixture::wave_done(h);
    // Tick k comes at step 60 + 3 (k - 1); the 32nd brings day 2.
    f.steps(60 + 3 * 30);
    EXPECT_EQ(f.s().current_stage, 1);
    // Tick 31 falls on step 150, and 31 * 0.025 is 0.775. The comparison allows 1e-9 because the
    // darkness is a running sum of doubles.
    EXPECT_NEAR(h.show_dark, 31 * 0.025, 1e-9);
    f.steps(3);
    EXPECT_EQ(f.s().current_stage, 2);
    // The tick that changes the day also sets up its wave: spawn already reads 9, against the 6 a
    // hud is created with.
    EXPECT_EQ(h.spawn, 9);
    // The new day starts dark and brightens as its wave comes in.
    EXPECT_NEAR(h.show_dark, 0.8, 1e-9);
    // The same beat now runs the other way: one tick takes 0.025 off, from 0.8 to 0.775.
    f.steps(3);
    EXPECT_NEAR(h.show_dark, 0.775, 1e-9);
}

TEST(HudTick, LivingEnemiesHoldTheDarkness) {
    run_fixture f;
    hud& h = f.make_hud();
    run_fixture::wave_done(h);
    entity* e = f.g->create_named("enemy_boneguard", -900, 0);
    ASSERT_NE(e, nullptr);
    // Ticks fall on steps 60, 63 and so on to 75, six in all, which would add 0.15 if the enemy
    // did not hold them back.
    f.steps(60 + 3 * 5);
    EXPECT_EQ(h.show_dark, 0);
    e->destroy();
    // Held ticks are not made up for afterwards: the one at step 78 adds a single 0.025.
    f.steps(3);
    EXPECT_DOUBLE_EQ(h.show_dark, 0.025);
}

// A pause or the end of the run stops what a tick does but not its countdown. If the countdown
// stopped too, the first tick after a pause would be up to 60 steps away instead of 3.
TEST(HudTick, PausedOrOverTheTickOnlyKeepsTime) {
    for (bool over : {false, true}) {
        run_fixture f;
        hud& h = f.make_hud();
        run_fixture::wave_done(h);
        (over ? h.play.over : h.play.paused) = 1;
        f.steps(60 + 3 * 10);
        EXPECT_EQ(h.show_dark, 0);
        // An ended run is not resumed, so the rest applies to the paused case alone. Its last idle
        // tick was on step 90, which puts the next one on step 93.
        if (over) continue;
        // Unpaused, the ticks are still on their beat of three.
        h.play.paused = false;
        EXPECT_DOUBLE_EQ(dark_after(f, h, 3), 0.025);
    }
}

// The wagon counts like a living enemy: while it exists the ticks add no darkness. One tick before
// it appears and 31 after it has gone make up the usual 32 of a dusk.
TEST(HudTick, WagonDayMakesTheWagonOnceAndItHoldsTheDusk) {
    run_fixture f;
    f.s().current_stage = 5;
    hud& h = f.make_hud();
    // A tower away from its usual place: the wagon comes in relative to it.
    ASSERT_NE(f.g->create_named("tower", 240, 410), nullptr);
    run_fixture::wave_done(h);
    f.steps(60);
    EXPECT_EQ(h.make_wagon, 1);
    ASSERT_EQ(test::count_named(*f.g, "merchant_wagon"), 1);
    // Where it was made: it may already have rolled on since.
    f.g->for_each_of(kinds().find("merchant_wagon")->id, [](entity& w) {
        // 400 to the left of the tower's x of 240, which is beyond the canvas's left edge; the y
        // is 88 more than the tower's 410.
        EXPECT_EQ(w.xstart, -160);
        EXPECT_EQ(w.ystart, 410 + 88);
    });
    // The tick that makes the wagon still darkens once. The ten ticks in the 30 steps after it
    // must add nothing.
    EXPECT_DOUBLE_EQ(h.show_dark, 0.025);
    f.steps(30);
    EXPECT_DOUBLE_EQ(h.show_dark, 0.025);
    f.g->for_each_of(kinds().find("merchant_wagon")->id, [](entity& w) { w.destroy(); });
    // The transition to day 6 follows 31 ticks after the wagon has gone.
    f.steps(3 * 30);
    EXPECT_EQ(f.s().current_stage, 5);
    f.steps(3);
    EXPECT_EQ(f.s().current_stage, 6);
    // The flag must not outlive its day: it is raised on the tick that makes the wagon and is 0
    // again once day 6 has begun.
    EXPECT_EQ(h.make_wagon, 0);
    EXPECT_EQ(test::count_named(*f.g, "merchant_wagon"), 0);
}

TEST(HudTick, NoWagonOnOtherDays) {
    run_fixture f;
    f.s().current_stage = 4;
    hud& h = f.make_hud();
    run_fixture::wave_done(h);
    f.steps(60);
    EXPECT_EQ(h.make_wagon, 0);
    EXPECT_EQ(test::count_named(*f.g, "merchant_wagon"), 0);
}

// The gold the save file holds, or -1 without one.
double saved_gold(const storage& disk) {
    std::optional<std::string> text = disk.read("savegame.ini");
    if (!text) return -1;
    // The leading newline ties the match to the start of a line, so a key that merely ends in the
    // same word, such as dailygold, is not taken for it. The 6 below is the length of this
    // pattern, and stod stops at the end of the number: "\ngold=10\n" gives 10.
    auto at = text->find("\ngold=");
    return at == std::string::npos ? -1 : std::stod(text->substr(at + 6));
}

TEST(HudTick, EveryRunningTickSavesAndAnEndedRunSavesNoMore) {
    // The folder, the storage and the fixture are declared in this order so that they are
    // destroyed in reverse: the fixture holds a pointer to the storage, and the storage works
    // inside the folder.
    test_support::temp_folder dir;
    storage disk(dir.path());
    run_fixture f(1, &disk);
    hud& h = f.make_hud();
    // Changed after make_hud, so the save made on opening still holds 0 and the 10 can reach the
    // disk only through a tick. The wave is not marked as done, which shows that saving does not
    // wait for dusk.
    f.s().gold = 10;
    f.steps(59);
    EXPECT_EQ(saved_gold(disk), 0);  // saved on opening, before the first tick
    f.steps(1);
    EXPECT_EQ(saved_gold(disk), 10);
    f.s().gold = 20;
    h.play.paused = true;
    // Six steps hold two ticks, at 63 and 66; neither may write the 20 while the run is paused.
    // The tick at step 69, after the pause, does.
    f.steps(6);
    EXPECT_EQ(saved_gold(disk), 10);
    h.play.paused = false;
    f.steps(3);
    EXPECT_EQ(saved_gold(disk), 20);
    h.play.over = true;
    f.s().gold = 30;
    f.steps(9);
    EXPECT_EQ(saved_gold(disk), 20);
}

// Of the days in the table, 10 and 20 start with spawnBoss at 1, while 1 and 7 start with 0. The
// other start values are the same for a new run and a resumed one.
TEST(HudCreate, StartValuesForNewAndResumedRuns) {
    struct row {
        double day;
        double boss;
    } rows[] = {{1, 0}, {7, 0}, {20, 1}, {10, 1}};
    for (const row& r : rows) {
        run_fixture f;
        f.s().current_stage = r.day;
        // A value other than 1, so that the check below can tell a reset from a speed left alone.
        f.s().game_speed = 2;
        hud& h = f.make_hud();
        EXPECT_EQ(h.spawn, 6) << "day " << r.day;
        EXPECT_EQ(h.spawnBoss, r.boss) << "day " << r.day;
        EXPECT_EQ(h.show_dark, 0);
        EXPECT_EQ(h.show_fade, 1);
        EXPECT_EQ(f.s().game_speed, 1);
        ASSERT_FALSE(f.sound.log.empty());
        EXPECT_EQ(f.sound.log.back().name, "bgm_maingame");
        EXPECT_TRUE(f.sound.log.back().loop);
        EXPECT_EQ(f.sound.stops, 1);
    }
}

// Fills three card slots and leaves the second alone, with card levels 2, 3 and 1. The health of
// 50 tells the two kinds of start apart: a new run fills it up to maxhp, a resumed one must leave
// it at 50.
void equip_start_cards(store_record& s) {
    s.card_slot_1 = 4, s.card_lvl_steelforge = 2;
    s.card_slot_3 = 5, s.card_lvl_heartystew = 3;
    s.card_slot_4 = 9, s.card_lvl_inheritance = 1;
    s.hp = 50;
}

TEST(HudCreate, CardsGiveTheirRunStartBonusesOnANewRunOnly) {
    run_fixture fresh;
    equip_start_cards(fresh.s());
    // A copy of the record taken after the cards are in place and before the hud exists, so the
    // differences below are exactly what creating the hud added.
    store_record before = fresh.s();
    fresh.make_hud();
    const store_record& s = fresh.s();
    EXPECT_EQ(s.knockback, before.knockback + 5);
    EXPECT_EQ(s.attack_damage, before.attack_damage + 10);
    EXPECT_EQ(s.regen, before.regen + 5);
    EXPECT_EQ(s.maxhp, before.maxhp + 60);
    EXPECT_EQ(s.hp, s.maxhp);
    EXPECT_EQ(s.gold, before.gold + 25);
    EXPECT_EQ(s.gold_earned, before.gold_earned + 25);
    EXPECT_EQ(s.dailygold, before.dailygold + 3);

    run_fixture resumed;
    equip_start_cards(resumed.s());
    // The day is the one difference between the two fixtures: day 7 makes this a resumed run,
    // whose bonuses were given when it began. Giving them again would raise the stats at each
    // resume.
    resumed.s().current_stage = 7;
    before = resumed.s();
    resumed.make_hud();
    EXPECT_EQ(resumed.s().knockback, before.knockback);
    EXPECT_EQ(resumed.s().maxhp, before.maxhp);
    EXPECT_EQ(resumed.s().hp, 50);
    EXPECT_EQ(resumed.s().gold, before.gold);
}

TEST(HudStep, FadeFollowsGameSpeedAndHealthIsCapped) {
    run_fixture f;
    hud& h = f.make_hud();
    // Set after make_hud for the same reason as in the tick tests. At speed 2 a single step takes
    // the fade from 1 to 0.95.
    f.s().game_speed = 2;
    f.s().hp = f.s().maxhp + 7;
    f.steps(1);
    EXPECT_DOUBLE_EQ(h.show_fade, 0.95);
    EXPECT_EQ(f.s().hp, f.s().maxhp);
}

TEST(HudStep, EnoughExperienceOpensOneLevelUpAtATime) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().xp = f.s().next_level * 5;  // several levels at once
    // The first level-up pauses the run, and the remaining experience must not open a second one
    // on the steps that follow.
    f.steps(3);
    EXPECT_EQ(h.play.paused, true);
    EXPECT_EQ(test::count_named(*f.g, "show_levelup"), 1);
}

TEST(HudStep, TheTowerFallingEndsTheRunOnce) {
    run_fixture f;
    f.s().current_stage = 12, f.s().level = 8, f.s().enemies_slain_run = 75;
    hud& h = f.make_hud();
    // Read before the tower falls, since the end of the run adds to both. Health stays at 0 for
    // five steps, so ending the run again on each step would show in these counts.
    double runs = f.s().total_runs, gems = f.s().gems;
    f.s().hp = 0;
    f.steps(5);
    EXPECT_EQ(h.play.over, true);
    EXPECT_EQ(f.s().total_runs, runs + 1);
    // 238 is 120 + 80 + 38, the terms the summary lists for a run with day 12, level 8 and 75
    // enemies.
    EXPECT_EQ(f.s().gems, gems + 238);
    EXPECT_EQ(test::count_named(*f.g, "btn_home"), 1);
    EXPECT_EQ(test::count_named(*f.g, "chest_endgame"), 1);
}

TEST(HudKeys, DayAndExperienceKeysAlwaysGoldKeyOnlyForDevelopers) {
    for (double dev : {0.0, 1.0}) {
        run_fixture f;
        f.s().devMode = dev;
        hud& h = f.make_hud();
        double gold = f.s().gold;
        h.on_key_pressed("t");
        h.on_key_pressed("x");
        h.on_key_held("g");
        h.on_key_held("g");
        EXPECT_EQ(f.s().current_stage, 2);
        EXPECT_EQ(f.s().xp, 5);
        // Two calls of the held key are worth 1000 each when dev is 1; with dev at 0 the product
        // is 0 and the gold must be unchanged.
        EXPECT_EQ(f.s().gold, gold + 2000 * dev);
    }
}

TEST(HudDump, PrintsEveryField) {
    run_fixture f;
    hud& h = f.make_hud();
    // Moved away from its start value of 6, so the dump has to print the field as it is now.
    h.spawn = -1;
    std::ostringstream out;
    h.dump_fields(out);
    // The newline at the end of each pattern makes the value match in full: without it
    // "hud.spawn=-1" would also be found in "hud.spawn=-10".
    for (const char* line : {"hud.game_paused=0\n", "hud.game_over=0\n", "hud.show_fade=1\n",
                             "hud.show_dark=0\n", "hud.spawn=-1\n", "hud.spawnBoss=0\n",
                             "hud.damaged_daily=0\n", "hud.current_crop=0\n", "hud.make_wagon=0\n"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line;
}

// ---- drawing ----

struct tint {
    rgba colour;
    double alpha;
};

// Records the tints alone and returns them in drawing order, having checked that each is a
// rectangle the size of the canvas. The colour is read from the top left corner.
std::vector<tint> tints_for(double dark) {
    estimated_metrics m;
    recording_renderer r(m);
    r.begin_frame({0, 0, 0, 255});
    draw_dusk_tints(r, dark);
    std::vector<tint> out;
    for (const draw_call& c : r.calls()) {
        EXPECT_EQ(c.k, draw_call::what::rect);
        EXPECT_EQ(c.x2 - c.x1, canvas_w);
        EXPECT_EQ(c.y2 - c.y1, canvas_h);
        out.push_back({c.colors.tl, c.alpha});
    }
    return out;
}

// Leaves the colour's own alpha out; the tests that care about opacity compare the alpha of the
// drawing call instead.
bool same(rgba a, rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The darkness after n dusk ticks from full day, summed as the ticks sum it.
double dusk_of(int ticks) {
    double d = 0;
    // Repeated addition gathers rounding errors that ticks * dark_step would not have, and those
    // are what the threshold rows need.
    for (int i = 0; i < ticks; ++i) d += hud::dark_step;
    return d;
}

// Below 0.2 the tint is orange at half the darkness, at 0.2 there is none, and above it purple at
// the darkness itself. Past 0.7 blue joins with the excess, so 0.8 gives purple 0.8 and blue 0.1.
// Sums a hair off a threshold must count as on it, or a wrong tint would flash for one tick.
TEST(HudDraw, DuskTintThresholds) {
    struct row {
        double dark;
        std::vector<tint> want;
    };
    const rgba orange = colours::orange, purple = colours::purple, blue = colours::blue;
    const row rows[] = {
        {0, {}},
        {0.1, {{orange, 0.05}}},
        {0.199, {{orange, 0.0995}}},
        {0.2, {}},
        {0.201, {{purple, 0.201}}},
        {0.7, {{purple, 0.7}}},
        {0.8, {{purple, 0.8}, {blue, 0.1}}},
        // Eight and twenty-eight ticks of dusk, a hair off 0.2 and 0.7 in doubles.
        {dusk_of(8), {}},
        {dusk_of(28), {{purple, dusk_of(28)}}},
        {dusk_of(32) - 24 * hud::dark_step, {}},  // dawn back down to 0.2
    };
    for (const row& r : rows) {
        std::vector<tint> got = tints_for(r.dark);
        // Stops the test on a difference in length, because the loop below indexes both lists.
        ASSERT_EQ(got.size(), r.want.size()) << "darkness " << r.dark;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(same(got[i].colour, r.want[i].colour)) << "darkness " << r.dark;
            EXPECT_DOUBLE_EQ(got[i].alpha, r.want[i].alpha) << "darkness " << r.dark;
        }
    }
}

// Calls the late draw directly, with no step, so the state a test has just set is what gets drawn.
// The calls are returned by value because the recorder ends with this function.
std::vector<draw_call> late_draw_of(run_fixture& f, hud& h) {
    recording_renderer r(f.fonts);
    r.begin_frame({0, 0, 0, 255});
    h.on_late_draw(r);
    return r.calls();
}

bool has_text(const std::vector<draw_call>& calls, std::string_view text) {
    for (const draw_call& c : calls)
        if (c.k == draw_call::what::text && c.name == text) return true;
    return false;
}

// An item's place is fixed, not packed to the left: with just these two active they stand at
// places 1 and 3, and place 2 between them stays empty.
TEST(HudDraw, ActiveItemsKeepTheirOwnPlaces) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().vampirefang = 2, f.s().mirror = 1;
    std::vector<double> places;
    for (const draw_call& c : late_draw_of(f, h))
        if (c.k == draw_call::what::sprite && c.name == "spr_active_item") places.push_back(c.x1);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], active_item_row::x0 + 1 * active_item_row::spacing);
    EXPECT_EQ(places[1], active_item_row::x0 + 3 * active_item_row::spacing);
}

TEST(HudDraw, ActiveItemDaysStandOnADarkPatch) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().focuspill = 3, f.s().luckyclover = 12;
    const auto calls = late_draw_of(f, h);
    for (const char* days : {"3", "12"}) {
        SCOPED_TRACE(days);
        // The silver number, and before it a dark patch under the whole of it.
        std::size_t at = calls.size();
        // Keeps the last silver match; calls.size() remains as the sign that none was found.
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].k == draw_call::what::text && calls[i].name == days &&
                calls[i].colors.tl == colours::silver)
                at = i;
        ASSERT_LT(at, calls.size());
        const draw_call& t = calls[at];
        // The number is centred on its position, so the patch must reach half the width to each
        // side and 5 up and down. "12" checks that it is wide enough for two digits.
        const double w = f.fonts.text_width(t.font, days), hgt = 10;
        bool backed = false;
        for (std::size_t i = 0; i < at; ++i) {
            const draw_call& c = calls[i];
            backed = backed ||
                     (c.k == draw_call::what::rect && !c.outline &&
                      c.colors.tl == rgba{0, 0, 0, 255} && c.alpha >= 0.5 && c.x1 <= t.x1 - w / 2 &&
                      c.x2 >= t.x1 + w / 2 && c.y1 <= t.y1 - hgt / 2 && c.y2 >= t.y1 + hgt / 2);
        }
        EXPECT_TRUE(backed);
    }
}

TEST(HudDraw, PauseOverlayAndGameOverSummary) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().current_stage = 12, f.s().level = 8, f.s().enemies_slain_run = 75;
    EXPECT_FALSE(has_text(late_draw_of(f, h), "Game Paused"));
    h.play.paused = true;
    EXPECT_TRUE(has_text(late_draw_of(f, h), "Game Paused"));
    h.play.paused = false;
    // Nothing is stepped here and the run is ended by setting the flag, so the gem total is filled
    // in by hand.
    f.s().gems_earned_run = 238;
    h.play.over = true;
    auto calls = late_draw_of(f, h);
    for (const char* text : {"Game Statistics", "Stage Reached: 12", "Levels Gained: 8",
                             "Enemies Slain: 75", "Bonus Gems: 238", "+120 gems", "+80 gems",
                             "+38 gems", "Your run may have ended\nbut the journey never ends!"})
        EXPECT_TRUE(has_text(calls, text)) << text;
}

TEST(HudDraw, TextColours) {
    run_fixture f;
    hud& h = f.make_hud();
    store_record& s = f.s();
    s.current_stage = 12, s.level = 8, s.enemies_slain_run = 75, s.gems_earned_run = 238;
    // Gold, gems and the mirror get different numbers, because the rows below find them by the
    // bare digits.
    s.gold = 7, s.gems = 33, s.best_stage = 14, s.mirror = 2;
    const rgba white = colours::white, silver = colours::silver, yellow = colours::yellow,
               orange = colours::orange, green = colours::green;
    struct row {
        bool over;
        const char* text;
        rgba top, bottom;
    } rows[] = {
        {false, "Day 12", white, white},
        {false, "Gold", white, white},
        {false, "7", white, white},
        {false, "Gems", white, white},
        {false, "33", white, white},
        {false, "2", silver, silver},  // the mirror's days left
        {false, "Game Paused", yellow, orange},
        {true, "Game Statistics", green, green},
        {true, "Best Run: 14", white, silver},
        {true, "Stage Reached: 12", white, silver},
        {true, "Levels Gained: 8", white, silver},
        {true, "Enemies Slain: 75", white, silver},
        {true, "Bonus Gems: 238", yellow, yellow},
        {true, "+120 gems", yellow, yellow},
        {true, "+38 gems", yellow, yellow},
        {true, "Your run may have ended\nbut the journey never ends!", green, green},
    };
    for (const row& r : rows) {
        h.play.over = r.over ? 1 : 0;
        h.play.paused = r.over ? 0 : 1;
        std::vector<draw_call> calls = late_draw_of(f, h);
        const draw_call* c = nullptr;
        const draw_call* shadow = nullptr;
        for (const draw_call& d : calls) {
            if (d.k != draw_call::what::text || d.name != r.text) continue;
            // Shadow and text carry the same string and the shadow is drawn first, so the first
            // match is the shadow and the last one the text. A text drawn once would make both
            // pointers equal and fail below.
            if (!shadow) shadow = &d;
            c = &d;
        }
        ASSERT_NE(c, nullptr) << r.text;
        EXPECT_TRUE(same(c->colors.tl, r.top)) << r.text;
        EXPECT_TRUE(same(c->colors.bl, r.bottom)) << r.text;
        // Every one of them over a black shadow.
        ASSERT_NE(shadow, c) << r.text;
        EXPECT_TRUE(same(shadow->colors.tl, colours::black)) << r.text;
    }
}

// With High Contrast the summary's title turns lime over a full shadow; the game's own green
// stays without it.
TEST(HudDraw, SummaryTitleWithHighContrast) {
    for (bool contrast : {false, true}) {
        SCOPED_TRACE(contrast);
        run_fixture f;
        f.g->access().contrast = contrast;
        hud& h = f.make_hud();
        h.play.over = true;
        const draw_call* title = nullptr;
        const std::vector<draw_call> calls = late_draw_of(f, h);
        for (const draw_call& d : calls)
            if (d.k == draw_call::what::text && d.name == "Game Statistics") title = &d;
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(same(title->colors.tl, contrast ? colours::lime : colours::green));
    }
}

// Deep into a run the day reads in the hundreds; it must keep clear of the level panel on its
// left and of the gold coin on its right.
TEST(HudDraw, ADayInTheHundredsStaysBetweenThePanelAndTheGold) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().current_stage = 888;
    const std::vector<draw_call> calls = late_draw_of(f, h);
    // Start values for the search: the panel's edge grows to the rightmost outlined rectangle near
    // the top, while the coin's edge is replaced when its sprite is found.
    double panel_right = 0, coin_left = canvas_w;
    for (const draw_call& c : calls) {
        if (c.k == draw_call::what::rect && c.outline && c.y1 < 40)
            panel_right = std::max(panel_right, c.x2);
        if (c.k == draw_call::what::sprite && c.name == "spr_show_gold") coin_left = c.x1 - 8.5;
    }
    int drawn = 0;
    for (const draw_call& c : calls) {
        if (c.k != draw_call::what::text || c.name != "Day 888") continue;
        ++drawn;
        // The text is centred on x1, and its measured width has to be scaled as it is drawn.
        const double half = f.fonts.text_width(c.font, c.name) * c.xscale / 2;
        EXPECT_GE(c.x1 - half, panel_right);
        EXPECT_LE(c.x1 + half, coin_left);
    }
    EXPECT_EQ(drawn, 2);  // the day and its shadow
}

TEST(HudDraw, NoBonusTermsAfterAFirstDayRun) {
    run_fixture f;
    hud& h = f.make_hud();
    h.play.over = true;
    auto calls = late_draw_of(f, h);
    EXPECT_TRUE(has_text(calls, "Bonus Gems: 0"));
    // The total itself, "Bonus Gems: 0", does not end in " gems", so this catches just the "+120
    // gems" kind of line.
    for (const draw_call& c : calls)
        EXPECT_FALSE(c.k == draw_call::what::text && c.name.ends_with(" gems")) << c.name;
}

}  // namespace
}  // namespace qv
