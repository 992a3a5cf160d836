#include "run/run_end.h"

#include <gtest/gtest.h>

#include "menus/nav_buttons.h"
#include "run_fixture.h"
#include "state/save.h"
#include "state/temp_folder.h"
#include "upgrades/btn_item.h"
#include "upgrades/upgrade_panel.h"

namespace qv {
namespace {

using test::run_fixture;

TEST(RunEnd, BonusGems) {
    struct row {
        double day, level, slain, bonus, chest;
    } rows[] = {
        {12, 8, 75, 238, 119},  // 120 + 80 + 38
        {1, 5, 40, 0, 0},       // a first-day run pays nothing
        {0, 1, 0, 0, 0},       {2, 1, 0, 30, 15}, {2, 1, 1, 31, 16},  // 15.5 rounds to the even 16
        {3, 2, 5, 53, 26},                                            // 26.5 rounds to the even 26
    };
    for (const row& r : rows) {
        EXPECT_EQ(run_bonus_gems(r.day, r.level, r.slain), r.bonus) << "day " << r.day;
        run_fixture f;
        hud& h = f.make_hud();
        store_record& s = f.s();
        s.current_stage = r.day, s.level = r.level, s.enemies_slain_run = r.slain;
        s.gems_earned_run = 999;  // whatever the run counted is replaced
        double gems = s.gems, earned = s.gems_earned, runs = s.total_runs;
        h.play.paused = true;
        set_gameover(*f.g);
        EXPECT_EQ(h.play.over, true);
        EXPECT_EQ(h.play.paused, false);
        EXPECT_EQ(s.total_runs, runs + 1);
        EXPECT_EQ(s.gems_earned_run, r.bonus);
        EXPECT_EQ(s.gems, gems + r.bonus);
        EXPECT_EQ(s.gems_earned, earned + r.bonus);
        chest_endgame* c = f.g->first<chest_endgame>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->myReward, r.chest);
        EXPECT_LT(c->depth, h.depth);
        EXPECT_TRUE(f.g->exists<btn_home>());
        ASSERT_FALSE(f.sound.log.empty());
        EXPECT_EQ(f.sound.log.back().name, "bgm_gameover");
        EXPECT_FALSE(f.sound.log.back().loop);
    }
}

TEST(RunEnd, AnOpenUpgradePanelClosesSoTheChestCanBeReached) {
    run_fixture f;
    f.make_hud();
    f.s().gold = 1000;
    f.s().current_stage = 12, f.s().level = 8, f.s().enemies_slain_run = 75;
    create_upgrade_tabs(*f.g);
    open_upgrade_tab(*f.g, 1);
    ASSERT_TRUE(f.g->exists<btn_upgrade>());
    set_gameover(*f.g);
    EXPECT_FALSE(f.g->exists<btn_upgrade>());
    chest_endgame* c = f.g->first<chest_endgame>();
    ASSERT_NE(c, nullptr);
    f.steps(12);
    double gems = f.s().gems;
    f.tap(c->x, c->y);
    EXPECT_GT(f.s().gems, gems);
}

TEST(RunEnd, OnceTheRunIsOverTheTabsLayOutNothingAndSellNothing) {
    run_fixture f;
    f.make_hud();
    store_record& s = f.s();
    s.gold = 1000, s.have_potion = 2, s.hp = 10;
    s.current_stage = 12, s.level = 8, s.enemies_slain_run = 75;
    create_upgrade_tabs(*f.g);
    set_gameover(*f.g);
    const double crit = s.critical_chance;
    const entity* tabs[] = {f.g->first<btn_attack>(), f.g->first<btn_defense>(),
                            f.g->first<btn_utility>(), f.g->first<btn_items>()};
    for (const entity* t : tabs) {
        ASSERT_NE(t, nullptr);
        f.tap(t->x, t->y);
        EXPECT_EQ(f.g->count<btn_upgrade>() + f.g->count<btn_item>(), 0) << t->kind_name();
    }
    // Where the panel's buttons would lie, a tap buys and uses nothing.
    for (double y = 610; y < 765; y += 20)
        for (double x : {120.0, 360.0}) f.tap(x, y);
    EXPECT_EQ(s.gold, 1000);
    EXPECT_EQ(s.critical_chance, crit);
    EXPECT_EQ(s.have_potion, 2);
    EXPECT_EQ(s.hp, 10);
}

TEST(RunEnd, ALevelReachedAsTheTowerFallsOpensNoPerkChoice) {
    run_fixture f;
    hud& h = f.make_hud();
    f.steps(1);
    f.s().xp = f.s().next_level;  // the last kill's experience lands with the fatal blow
    f.s().hp = 0;
    const double level = f.s().level;
    f.steps(5);
    EXPECT_EQ(h.play.over, true);
    EXPECT_EQ(test::count_named(*f.g, "show_levelup"), 0);
    EXPECT_EQ(f.s().level, level);
    EXPECT_EQ(h.play.paused, false);
}

TEST(RunEnd, TheChestWorksOnlyOnceAnAdvertHasLoaded) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().current_stage = 12, f.s().level = 8, f.s().enemies_slain_run = 75;
    set_gameover(*f.g);
    chest_endgame* c = f.g->first<chest_endgame>();
    ASSERT_NE(c, nullptr);
    double gems = f.s().gems, earned = f.s().gems_earned, watched = f.s().ads_watched;
    f.steps(1);
    EXPECT_EQ(c->image_alpha, 0);
    // Still loading: a tap where it stands does nothing.
    f.tap(c->x, c->y);
    EXPECT_TRUE(f.g->exists<chest_endgame>());
    EXPECT_EQ(f.s().gems, gems);
    f.steps(10);
    EXPECT_EQ(c->image_alpha, 1);
    f.tap(c->x, c->y);
    EXPECT_FALSE(f.g->exists<chest_endgame>());
    EXPECT_EQ(f.s().gems, gems + 119);
    EXPECT_EQ(f.s().gems_earned, earned + 119);
    EXPECT_EQ(f.s().ads_watched, watched + 1);
    EXPECT_EQ(h.play.over, true);
}

TEST(RunEnd, AbandonRunWorksOnlyWhilePaused) {
    run_fixture f;
    hud& h = f.make_hud();
    f.s().current_stage = 4, f.s().level = 2;
    h.play.paused = true;
    btn_abandon_run& b = f.g->create<btn_abandon_run>(240, 500);
    EXPECT_EQ(b.myName, "Abandon Run\n (Double Tap)");
    f.tap(240, 500);
    f.steps(25);  // a single tap is not enough
    EXPECT_EQ(h.play.over, false);
    f.tap(240, 500);
    f.tap(240, 500);
    EXPECT_EQ(h.play.over, true);
    EXPECT_EQ(f.s().gems_earned_run, 60);  // the same bonus as a run lost on that day
    // Play resumed (the game over unpauses): the pause menu's button goes.
    f.steps(1);
    EXPECT_FALSE(f.g->exists<btn_abandon_run>());
}

// However a run ends, the save marks it as ended (no health left) while the record keeps its
// health for the summary; every save made on the summary, the chest's too, keeps the mark.
TEST(RunEnd, ARunEndedAnyWayIsSavedAsEnded) {
    struct way {
        const char* name;
        double hp;  // the tower's health as the run ends
        bool abandoned;
    };
    const way ways[] = {{"abandoned with health to spare", 64.5, true},
                        {"abandoned from a fraction of a point", 1e-300, true},
                        {"the tower fell", -3, false}};
    for (const way& w : ways) {
        SCOPED_TRACE(w.name);
        test_support::temp_folder dir;
        storage disk(dir.path());
        run_fixture f(1, &disk);
        f.g->goto_room("rm_maingame");
        f.steps(1);
        store_record& s = f.s();
        s.current_stage = 6, s.level = 3, s.gems = 100;
        s.hp = w.hp;
        if (w.abandoned) {
            the_hud(*f.g)->play.paused = true;
            set_gameover(*f.g);
        } else {
            f.steps(1);
        }
        ASSERT_EQ(the_hud(*f.g)->play.over, true);
        EXPECT_EQ(s.hp, w.hp) << "the record keeps its health";
        EXPECT_EQ(s.gems, 190);  // 60 for the days and 30 for the levels, paid once
        auto saved = [&] {
            store_record back;
            start_store(back);
            load_game(back, disk);
            EXPECT_EQ(back.current_stage, 6);
            return back;
        };
        EXPECT_LE(saved().hp, 0);
        EXPECT_EQ(saved().gems, 190);
        // The chest's save, after its advert, keeps the mark as well.
        f.steps(20);
        chest_endgame* c = f.g->first<chest_endgame>();
        ASSERT_NE(c, nullptr);
        f.tap(c->x, c->y);
        ASSERT_FALSE(f.g->exists<chest_endgame>());
        EXPECT_LE(saved().hp, 0);
        EXPECT_EQ(saved().gems, 190 + 45);
        EXPECT_EQ(s.hp <= 0, w.hp <= 0) << "still the record's own";
    }
}

// The summary's Home: the home menu, or at a count of five runs the rating request once.
TEST(RunEnd, HomeLeadsHomeOrOnceToTheRatingRequest) {
    for (double shown : {0.0, 1.0}) {
        run_fixture f;
        f.g->goto_room("rm_maingame");
        f.steps(1);
        store_record& s = f.s();
        s.current_stage = 6, s.total_runs = 4, s.show_rating = shown;
        s.hp = 0;
        f.steps(1);
        ASSERT_EQ(s.total_runs, 5);
        btn_home* b = f.g->first<btn_home>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->myName, "Home");
        f.tap(b->x, b->y);
        f.steps(1);
        EXPECT_EQ(f.g->room()->name, shown == 0 ? "rm_menu_rating" : "rm_menu_home");
        EXPECT_EQ(s.show_rating, 1);
    }
}

// Closing the program on the summary keeps the bonus: the game over saves it at once.
TEST(RunEnd, TheGameOverSavesTheBonusAtOnce) {
    test_support::temp_folder dir;
    storage disk(dir.path());
    run_fixture f(1, &disk);
    f.g->goto_room("rm_maingame");
    f.steps(1);
    store_record& s = f.s();
    s.current_stage = 12, s.level = 8, s.enemies_slain_run = 75, s.gems = 100;
    s.hp = 0;
    f.steps(1);
    ASSERT_EQ(s.gems, 338);
    store_record back;
    start_store(back);
    load_game(back, disk);
    EXPECT_EQ(back.gems, 338);
    EXPECT_EQ(back.total_runs, s.total_runs);
    EXPECT_LE(back.hp, 0);
}

}  // namespace
}  // namespace qv
