// A main game screen with the game's art, a run controller whose wave is over, and a wagon
// just short of the tower, so its shop opens within a few steps.
#pragma once

#include <vector>

#include "assets/art.h"
#include "items/merchant_wagon.h"
#include "items/shop_buttons.h"
#include "menus/ad_chests.h"
#include "run/run_fixture.h"
#include "shared/layout.h"

namespace qv::test {

struct shop_fixture : run_fixture {
    hud* h = nullptr;
    merchant_wagon* wagon = nullptr;

    explicit shop_fixture(double day = 5, std::uint64_t seed = 1) : run_fixture(seed) {
        add_ui_art(sprites);
        add_effect_art(sprites);
        add_field_art(sprites);
        s().current_stage = day;
        h = &make_hud();
        wave_done(*h);
    }
    // The wagon a step short of the tower; it opens the shop on the step it passes it.
    merchant_wagon& roll_in() {
        h->make_wagon = 1;  // this day's wagon, so the run controller brings no other
        wagon = &g->create<merchant_wagon>(layout::tower_x - 2, layout::tower_y + 88);
        return *wagon;
    }
    // An open shop whose six offers have been drawn.
    void open_shop() {
        roll_in();
        steps(1);
        steps(btn_shop_slot::offer_delay_steps);
    }
    std::vector<btn_shop_slot*> slots() {
        std::vector<btn_shop_slot*> out;
        g->each<btn_shop_slot>([&](btn_shop_slot& b) { out.push_back(&b); });
        return out;
    }
    void tap(const entity& e) { run_fixture::tap(e.x, e.y); }
};

}  // namespace qv::test
