#include <gtest/gtest.h>

#include <string>

#include "assets/art.h"
#include "assets/paint.h"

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
    {"spr_story_bells", 1},
    {"spr_story_hunt", 1},
    {"spr_story_gate", 1},
    {"spr_story_hill", 1},
    {"spr_story_woods", 1},
    {"spr_story_burningvillage", 1},
    {"spr_story_knight", 4},
    {"spr_story_bonesy", 4},
    {"spr_tut_plantseeds", 2},  // with its words, and bare for another language's
    {"spr_tut_upgrades", 2},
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

// Each story backdrop is a picture of the whole screen, and no two scenes share one unless the
// story returns to the same place.
TEST(UiArt, StoryBackdropsFillTheScreenAndEachIsItsOwn) {
    const char* names[] = {"spr_story_bells", "spr_story_hunt",  "spr_story_gate",
                           "spr_story_hill",  "spr_story_woods", "spr_story_burningvillage"};
    for (const char* a : names) {
        SCOPED_TRACE(a);
        const sprite_def* s = ui_bank().find(a);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 480);
        EXPECT_EQ(s->height, 800);
        EXPECT_EQ(s->xorig, 0);
        EXPECT_EQ(s->yorig, 0);
        for (const char* b : names) {
            if (a == b) continue;
            const sprite_def* t = ui_bank().find(b);
            ASSERT_NE(t, nullptr);
            EXPECT_NE(s->frames[0].px, t->frames[0].px) << b;
        }
    }
}

// Buttons fill the rectangle of their picture centred on their position, and a tap hits the
// picture's box: every button picture must be centred and tappable over its whole face.
TEST(UiArt, ButtonPicturesAreCentredAndTappableAllOver) {
    int buttons = 0;
    for (const sprite_def* s : ui_bank().all()) {
        if (s->name.rfind("spr_btn_", 0) != 0) continue;
        SCOPED_TRACE(s->name);
        ++buttons;
        EXPECT_EQ(s->xorig, s->width / 2);
        EXPECT_EQ(s->yorig, s->height / 2);
        EXPECT_EQ(s->box.left, 0);
        EXPECT_EQ(s->box.top, 0);
        EXPECT_EQ(s->box.right, s->width - 1);
        EXPECT_EQ(s->box.bottom, s->height - 1);
        EXPECT_EQ(s->frame_speed, 0.0);  // a button picks its own frame
    }
    EXPECT_GE(buttons, 46);
}

// The game reads as one picture because every pixel comes from the shared palette.
TEST(UiArt, EveryPixelIsAPaletteColour) {
    namespace P = paint::pal;
    const rgba palette[] = {
        P::ink,         P::black,       P::white,      P::grey_dark,    P::grey,
        P::grey_light,  P::stone_dark,  P::stone,      P::stone_light,  P::grass_dark,
        P::grass,       P::grass_light, P::leaf_dark,  P::leaf,         P::soil_dark,
        P::soil,        P::soil_light,  P::wood_dark,  P::wood,         P::wood_light,
        P::sand,        P::red_dark,    P::red,        P::red_light,    P::orange,
        P::gold_dark,   P::gold,        P::gold_light, P::green_dark,   P::green,
        P::green_light, P::teal,        P::cyan,       P::blue_dark,    P::blue,
        P::blue_light,  P::purple_dark, P::purple,     P::purple_light, P::pink,
        P::skin,        P::skin_dark,   P::bone,       P::bone_dark};
    auto in_palette = [&](rgba c) {
        for (rgba p : palette)
            if (p.r == c.r && p.g == c.g && p.b == c.b) return true;
        return false;
    };
    for (const sprite_def* s : ui_bank().all()) {
        int stray = 0;
        for (const image& f : s->frames)
            for (const rgba& c : f.px)
                if (c.a && !in_palette(c)) ++stray;
        EXPECT_EQ(stray, 0) << s->name;
    }
}

}  // namespace
}  // namespace qv
