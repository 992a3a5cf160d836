// A main game screen with its pause button, and stand-ins for the seed bag and the merchant's
// shop where those are not in the game yet, for the pause menu's tests.
#pragma once

#include <string>

#include "run/pause_menu.h"
#include "run_fixture.h"
#include "runtime/kinds.h"

namespace qv::test {

class stand_in_shop_done : public entity {};
class stand_in_seed_info_box : public entity {};

inline void register_pause_stand_ins() {
    register_for_run_tests();
    if (!kinds().find("btn_shop_done")) kinds().add<stand_in_shop_done, entity>("btn_shop_done");
    if (!kinds().find("seed_info_box"))
        kinds().add<stand_in_seed_info_box, entity>("seed_info_box");
}

// Every kind the pause button brings, with how many of each.
struct menu_kind {
    const char* name;
    int count;
};
inline constexpr menu_kind pause_menu_kinds[] = {
    {"btn_challenge", 3},
    {"btn_sfx", 1},
    {"btn_bgm", 1},
    {"btn_gamespeed", 1},
    {"btn_set_colorscheme", 1},
    {"card_show_pause", 4},
    {"btn_abandon_run", 1},
    {"btn_resume", 1},
};

struct pause_fixture : run_fixture {
    hud* h = nullptr;
    btn_pause* pause = nullptr;

    explicit pause_fixture(std::uint64_t seed = 1, storage* disk = nullptr)
        : run_fixture(seed, disk) {
        register_pause_stand_ins();
        sprite_def pause_frames = square_sprite("spr_btn_pause", 48);
        pause_frames.frames.push_back(pause_frames.frames.front());
        sprites.add(std::move(pause_frames));
        // The claim flash lasts its animation: eight frames at 0.4 a step.
        sprite_def burst = square_sprite("spr_effect_challenge", 32);
        burst.frames.resize(8, burst.frames.front());
        burst.frame_speed = 0.4;
        sprites.add(std::move(burst));
        for (const char* name :
             {"spr_btn_resume", "spr_btn_challenge", "spr_btn_sfx", "spr_btn_bgm",
              "spr_btn_gamespeed", "spr_btn_set_colorscheme", "spr_card_frame"})
            sprites.add(square_sprite(name, 40));
        h = &make_hud();
        pause = &g->create<btn_pause>(pause_layout::pause_x, pause_layout::pause_y);
    }
    void tap_pause() { tap(pause->x, pause->y); }
    // A press and release in one step, as a finger lifts quickly.
    void tap_at(const entity& e) { tap(e.x, e.y); }
    void double_tap_at(const entity& e) {
        tap(e.x, e.y);
        tap(e.x, e.y);
    }
    int menu_entities() {
        int n = 0;
        for (const menu_kind& k : pause_menu_kinds) n += count_named(*g, k.name);
        return n;
    }
};

}  // namespace qv::test
