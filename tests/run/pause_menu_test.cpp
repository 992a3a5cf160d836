/*
 * Opens the pause menu by tapping its button in a fixture and follows what each way of closing it
 * leaves behind. The menu is made of separate entities, 13 in all, so the tests count them by kind
 * as well as looking at the play state. A tap runs through the game's input and step, which means
 * its effects can be checked at once. What is seen on screen is judged from a recorded frame of
 * the whole game.
 */
#include "run/pause_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "meta/card_show_pause.h"
#include "pause_fixture.h"
#include "platform/recording_renderer.h"
#include "records/challenges.h"
#include "run/run_end.h"
#include "upgrades/levelup.h"

namespace qv {
namespace {

using test::pause_fixture;

std::vector<draw_call> frame(pause_fixture& f) {
    recording_renderer rec(f.fonts);
    f.g->draw(rec);
    return rec.calls();
}

// A negative frame_no, the default, accepts any frame of the sprite.
bool draws_sprite(const std::vector<draw_call>& calls, std::string_view name, int frame_no = -1) {
    return std::any_of(calls.begin(), calls.end(), [&](const draw_call& c) {
        return c.k == draw_call::what::sprite && c.name == name &&
               (frame_no < 0 || c.frame == frame_no);
    });
}

// Recognises the dot by its look, a circle of radius 5 with full red and no green, since a circle
// has no sprite name to search for.
bool draws_red_dot(const std::vector<draw_call>& calls) {
    return std::any_of(calls.begin(), calls.end(), [](const draw_call& c) {
        return c.k == draw_call::what::circle && c.colors.tl.r == 255 && c.colors.tl.g == 0 &&
               c.radius == 5;
    });
}

TEST(PauseMenu, OpensWithEveryEntityOfTheMenuAboveThePauseButton) {
    pause_fixture f;
    f.tap_pause();
    EXPECT_EQ(f.h->play.paused, true);
    EXPECT_EQ(f.sound.count("sfx_click"), 1);
    for (const test::menu_kind& k : test::pause_menu_kinds) {
        EXPECT_EQ(test::count_named(*f.g, k.name), k.count) << k.name;
        f.g->for_each_of(run::kind_named(k.name), [&](entity& e) {
            // A smaller depth is drawn later and so lies on top.
            EXPECT_LT(e.depth, f.pause->depth) << k.name << " is drawn under the pause button";
        });
    }
    // The pause button lies over the run controller and its overlays.
    EXPECT_EQ(f.pause->depth, f.h->depth - pause_layout::pause_above_hud);
    std::vector<double> challenge_slots, card_slots;
    f.g->each<btn_challenge>([&](btn_challenge& b) { challenge_slots.push_back(b.my_slot); });
    f.g->each<card_show_pause>([&](card_show_pause& c) { card_slots.push_back(c.my_slot); });
    EXPECT_EQ(challenge_slots, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(card_slots, (std::vector<double>{0, 1, 2, 3}));
    // Staying open, the menu stays whole.
    f.steps(30);
    // 13 is the sum of the counts in pause_menu_kinds: 3 challenges, 4 cards and 6 single buttons.
    EXPECT_EQ(f.menu_entities(), 13);
}

// One way out of an open menu: act carries it out, and game_over is the value play.over must have
// afterwards, 1 where leaving the menu also ends the run.
struct resume_way {
    const char* name;
    std::function<void(pause_fixture&)> act;
    double game_over;
};

TEST(PauseMenu, EveryWayOfResumingClosesTheWholeMenuBeforeTheNextDrawing) {
    const resume_way ways[] = {
        {"Resume Game", [](pause_fixture& f) { f.tap_at(*f.g->first<btn_resume>()); }, 0},
        {"a second tap on pause", [](pause_fixture& f) { f.tap_pause(); }, 0},
        {"Abandon Run", [](pause_fixture& f) { f.double_tap_at(*f.g->first<btn_abandon_run>()); },
         1},
        {"the tower falling", [](pause_fixture& f) { f.s().hp = 0, f.steps(1); }, 1},
    };
    for (const resume_way& w : ways) {
        pause_fixture f;
        f.tap_pause();
        ASSERT_EQ(f.menu_entities(), 13) << w.name;
        // No further step is run between this and the checks, so the menu has to be gone by the
        // end of the step that resumed the game. Entities left for one more step would show up in
        // the frame drawn below.
        w.act(f);
        EXPECT_EQ(f.h->play.paused, false) << w.name;
        EXPECT_EQ(f.h->play.over, w.game_over) << w.name;
        EXPECT_EQ(f.menu_entities(), 0) << w.name;
        const auto calls = frame(f);
        for (const char* spr : {"spr_btn_resume", "spr_btn_challenge", "spr_card_frame"})
            EXPECT_FALSE(draws_sprite(calls, spr)) << w.name << " left " << spr;
    }
}

TEST(PauseMenu, ResumeGameActsOnReleaseWithoutAClick) {
    pause_fixture f;
    f.tap_pause();
    // Counted after the menu has opened, because opening it plays a click of its own.
    const int clicks = f.sound.count("sfx_click");
    btn_resume* r = f.g->first<btn_resume>();
    // Press and release are queued in separate steps, unlike in the fixture's tap, to show which
    // of the two acts. The button still exists for the second one because the press leaves the
    // menu open.
    f.g->queue_input({raw_input::kind::press, r->x, r->y, {}, {}});
    f.steps(1);
    EXPECT_EQ(f.h->play.paused, true);  // a press alone is not enough
    f.g->queue_input({raw_input::kind::release, r->x, r->y, {}, {}});
    f.steps(1);
    EXPECT_EQ(f.h->play.paused, false);
    EXPECT_EQ(f.sound.count("sfx_click"), clicks);
}

// A refused tap must leave no trace: the paused value stays as it was, whether 0 or 1, and there
// is no menu, no click and no press effect. The second row matters because a tap on a paused game
// would otherwise resume it.
TEST(PauseMenu, NoPauseWhileTheShopIsOpenOrAfterTheRunHasEnded) {
    struct row {
        const char* name;
        bool shop;
        double over, paused;
    } rows[] = {
        {"shop open", true, 0, 0},
        {"shop open during a level-up", true, 0, 1},
        {"run over", false, 1, 0},
    };
    for (const row& r : rows) {
        pause_fixture f;
        // The existence of this entity is what marks the shop as open.
        if (r.shop) f.g->create_named("btn_shop_done", 240, 500);
        f.h->play.over = r.over;
        f.h->play.paused = r.paused;
        f.tap_pause();
        EXPECT_EQ(f.h->play.paused, r.paused) << r.name;
        EXPECT_EQ(f.menu_entities(), 0) << r.name;
        EXPECT_EQ(f.sound.count("sfx_click"), 0) << r.name;
        EXPECT_EQ(f.g->count<effect_btn_press>(), 0) << r.name;
    }
}

TEST(PauseMenu, ThePauseButtonResumesTheLevelUpChoiceAndTheSeedBag) {
    {
        pause_fixture f;
        // Exactly enough experience for one level, so the choice opens by itself and pauses the
        // run.
        f.s().xp = f.s().next_level;
        f.steps(2);
        ASSERT_TRUE(f.g->exists<show_levelup>());
        ASSERT_EQ(f.h->play.paused, true);
        f.tap_pause();
        EXPECT_EQ(f.h->play.paused, false);
        EXPECT_FALSE(f.g->exists<show_levelup>());
        EXPECT_EQ(f.g->count<btn_lvl_upgrade>(), 0);
        EXPECT_EQ(f.menu_entities(), 0);  // it resumed; it opened nothing
    }
    {
        pause_fixture f;
        entity* bag = f.g->create_named("seed_info_box", 240, 400);
        // Set by hand, as creating the bag's entity directly does not go through whatever pauses
        // the game for it.
        f.h->play.paused = true;
        f.tap_pause();
        EXPECT_EQ(f.h->play.paused, false);
        EXPECT_TRUE(bag->alive());  // the bag closes itself, by its own rule
        EXPECT_EQ(f.menu_entities(), 0);
    }
}

TEST(PauseMenu, ThePauseButtonShowsThePlayStateAndTheRedDotOutlastsTheRun) {
    pause_fixture f;
    f.steps(1);
    auto calls = frame(f);
    EXPECT_TRUE(draws_sprite(calls, "spr_btn_pause", 0));
    EXPECT_FALSE(draws_red_dot(calls));

    f.s().challenge_flag = 1;
    // The flag is read while drawing, so the dot appears without a step in between.
    EXPECT_TRUE(draws_red_dot(frame(f)));
    // Opening the menu shows the challenges, which puts the dot out.
    f.tap_pause();
    calls = frame(f);
    EXPECT_TRUE(draws_sprite(calls, "spr_btn_pause", 1));
    EXPECT_EQ(f.s().challenge_flag, 0);
    EXPECT_FALSE(draws_red_dot(calls));
    // The second tap closes the menu, so the run is going again when it is ended below.
    f.tap_pause();

    // After the run: no button, but a challenge ready to claim still shows its dot.
    f.s().challenge_flag = 1;
    set_gameover(*f.g);
    f.steps(1);
    calls = frame(f);
    EXPECT_FALSE(draws_sprite(calls, "spr_btn_pause"));
    EXPECT_TRUE(draws_red_dot(calls));
}

}  // namespace
}  // namespace qv
