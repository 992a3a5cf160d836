#include <gtest/gtest.h>

#include <string>

#include "assets/art.h"

namespace qv {
namespace {

struct expected_sprite {
    const char* name;
    int frames;
};

// Every interface and story sprite the game's code asks for, with its frame count.
constexpr expected_sprite ui_sprites[] = {
    {"spr_show_gold", 1},
    {"spr_show_gem", 1},
    {"spr_stat_cap", 2},
    {"spr_show_cardup", 1},
    {"spr_active_item", 5},
    {"spr_effect_menu_ray", 1},
    {"spr_effect_confetti", 8},
    {"spr_card_frame", 3},
    {"spr_card_open", 2},
    {"spr_show_open_card", 10},
    {"spr_effect_challenge", 8},
    {"spr_card_art", 12},
    {"spr_btn_start_run", 1},
    {"spr_btn_upgrade", 1},
    {"spr_btn_seed", 1},
    {"spr_btn_lvl_upgrade", 1},
    {"spr_btn_challenge", 1},
    {"spr_btn_pause", 2},
    {"spr_btn_bestiary_last", 21},
    {"spr_btn_bestiary_next", 21},
    {"spr_btn_clear_progress", 1},
    {"spr_btn_discord", 1},
    {"spr_btn_brackmoor_ad", 1},
    {"spr_seed_info_box", 1},
    {"spr_starter_pack", 1},
    {"spr_menu_gem", 4},
    {"spr_title", 1},
    {"spr_zandrik_logo", 1},
    {"spr_title_tower", 1},
    {"spr_title_menu", 1},
    {"spr_menu_banner", 1},
    {"spr_gameover_backdrop", 1},
    {"spr_story_woods", 1},
    {"spr_story_burningvillage", 1},
    {"spr_story_knight", 4},
    {"spr_story_bonesy", 4},
    {"spr_tut_plantseeds", 1},
    {"spr_tut_upgrades", 1},
};

const sprite_bank& ui_bank() {
    static const sprite_bank bank = [] {
        sprite_bank b;
        add_ui_art(b);
        add_story_art(b);
        return b;
    }();
    return bank;
}

TEST(UiArt, EverySpriteExistsWithItsFramesAndABoxInsideItsFrame) {
    for (const auto& e : ui_sprites) {
        SCOPED_TRACE(e.name);
        const sprite_def* s = ui_bank().find(e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(int(s->frames.size()), e.frames);
        for (const image& f : s->frames) {
            EXPECT_EQ(f.w, s->width);
            EXPECT_EQ(f.h, s->height);
        }
        EXPECT_LE(0, s->box.left);
        EXPECT_LE(s->box.left, s->box.right);
        EXPECT_LT(s->box.right, s->width);
        EXPECT_LE(0, s->box.top);
        EXPECT_LE(s->box.top, s->box.bottom);
        EXPECT_LT(s->box.bottom, s->height);
        EXPECT_TRUE(s->xorig >= 0 && s->xorig <= s->width);
        EXPECT_TRUE(s->yorig >= 0 && s->yorig <= s->height);
    }
}

// A frame with no visible pixel is a drawing fault (a shape painted outside its frame).
TEST(UiArt, NoFrameIsBlank) {
    for (const auto& e : ui_sprites) {
        const sprite_def* s = ui_bank().find(e.name);
        if (!s) continue;
        for (std::size_t i = 0; i < s->frames.size(); ++i) {
            bool any = false;
            for (const rgba& p : s->frames[i].px) any = any || p.a > 0;
            EXPECT_TRUE(any) << e.name << " frame " << i;
        }
    }
}

}  // namespace
}  // namespace qv
