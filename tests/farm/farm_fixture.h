// A field for the farm's tests: the game's own field, effect and button art (so touches meet
// the boxes a player's finger meets), a run controller that only holds its flags, sound that
// remembers what was played, and plots made as the room makes them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art.h"
#include "combat/floating_texts.h"
#include "content.h"
#include "farm/plots.h"
#include "platform/game.h"
#include "platform/recording_renderer.h"
#include "platform/runtime_fixture.h"
#include "run/hud.h"
#include "state/fields.h"
#include "state/store.h"
#include "upgrades/levelup.h"
#include "upgrades/upgrades_fixture.h"

namespace qv::test {

// Stand-ins for the kinds whose presence blocks the plots, for whichever are not in the game.
class stand_in_shop_done : public entity {};
class stand_in_abandon : public entity {};
// The level-up overlay without its own doings (confetti, perks, closing when play goes on).
class quiet_levelup : public show_levelup {
  public:
    void on_create() override {}
    void on_step() override {}
    void on_timer(int) override {}
};

inline void register_farm_test_kinds() {
    register_test_kinds();
    static bool done = false;
    if (done) return;
    done = true;
    kinds().add<quiet_levelup, show_levelup>("test_quiet_levelup");
    if (!kinds().find("btn_shop_done")) kinds().add<stand_in_shop_done, entity>("btn_shop_done");
    if (!kinds().find("btn_abandon_run")) kinds().add<stand_in_abandon, entity>("btn_abandon_run");
}

struct farm_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    recording_audio sound;
    std::unique_ptr<game> g;
    hud* run = nullptr;

    explicit farm_fixture(std::uint64_t seed = 1) {
        register_farm_test_kinds();
        add_field_art(sprites);
        add_effect_art(sprites);
        add_ui_art(sprites);
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, game_hooks{}, seed);
        start_store(g->store());
        run = &g->create<quiet_hud>(0, 0);
    }
    store_record& s() { return g->store(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) g->step();
    }
    void press(double x, double y) { g->queue_input({raw_input::kind::press, x, y, {}, {}}); }
    void release(double x, double y) { g->queue_input({raw_input::kind::release, x, y, {}, {}}); }
    // Pressed in one step, released in the next, then one step for what the release started.
    void tap(double x, double y) {
        press(x, y);
        steps(1);
        release(x, y);
        steps(1);
    }
    void tap(const entity& e) { tap(e.x, e.y); }
    // A finger kept down for `n` steps, then lifted.
    void hold(double x, double y, int n) {
        press(x, y);
        steps(n);
        release(x, y);
        steps(1);
    }
    void hold(const entity& e, int n) { hold(e.x, e.y, n); }
    void double_tap(const entity& e) {
        tap(e);
        tap(e);
    }
    // A plot as the room makes it: the patch, and a step later its crop.
    crop& plot(int id, double x = 240, double y = 400) {
        auto& d = g->create<dirt_patch>(x, y);
        d.myID = id;
        steps(1);
        crop* found = nullptr;
        g->each<crop>([&](crop& c) {
            if (c.myID == id) found = &c;
        });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The plot's daily tick, as the day's turn sets it off.
    void daily_tick(crop& c) {
        c.timer[0] = 1;
        steps(1);
    }
    entity* make(std::string_view kind, double x = 0, double y = 0) {
        return g->create_named(kind, x, y);
    }
    int count(std::string_view kind) {
        const kind_info* k = kinds().find(kind);
        return k ? g->count_of(k->id) : 0;
    }
    // The texts of the floating gains on the field, oldest first.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        g->each<show_get_item>([&](show_get_item& t) { out.push_back(t.myReward.text); });
        return out;
    }
};

}  // namespace qv::test
