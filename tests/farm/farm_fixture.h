// A field for the farm's tests: the upgrades' quiet run controller and sound log, with the
// game's own field, effect and button art (so touches meet the boxes a player's finger meets),
// and plots made as the room makes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "assets/art.h"
#include "farm/plots.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "state/fields.h"
#include "ui/floating_texts.h"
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

struct farm_fixture : upgrades_fixture {
    explicit farm_fixture(std::uint64_t seed = 1) : upgrades_fixture(seed) {
        register_farm_test_kinds();
        add_field_art(sprites);
        add_effect_art(sprites);
        add_ui_art(sprites);
        start_store(s());
    }
    // A finger kept down for `n` steps, then lifted; one step more for what the release set off.
    void hold(double x, double y, int n) {
        press(x, y);
        steps(n);
        release(x, y);
        steps(1);
    }
    using upgrades_fixture::tap;
    void tap(double x, double y) { hold(x, y, 1); }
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
