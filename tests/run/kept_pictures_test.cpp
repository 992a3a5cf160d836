// The software renderer keeps what it draws alike frame after frame (button plates, the range
// rings, the tints of the whole screen) and copies it; the picture must be the one drawn shape
// by shape, to the pixel, on the game's real screens, frame after frame.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "autoplay/autoplay.h"
#include "late_saves.h"
#include "menus/menu_fixture.h"
#include "platform/backend.h"
#include "run/hud.h"
#include "runtime/access_options.h"
#include "runtime/rng.h"

namespace qv::test {
namespace {

struct two_surfaces {
    std::shared_ptr<font_set> fonts = load_fonts();
    std::unique_ptr<surface_renderer> kept = make_surface_renderer(game_sprites(), fonts);
    std::unique_ptr<surface_renderer> plain = make_surface_renderer(game_sprites(), fonts);
    two_surfaces() { plain->draw_plainly(true); }

    // Draws the game's frame into both and counts the pixels that differ.
    int differing(game& g) {
        g.draw(*kept);
        g.draw(*plain);
        int n = 0;
        for (int y = 0; y < canvas_h; ++y)
            for (int x = 0; x < canvas_w; ++x) n += kept->pixel(x, y) != plain->pixel(x, y);
        return n;
    }
};

// A run resumed from a save (none: a fresh one), the built-in player playing it; every
// `every` steps the frame is compared, `frames` times.
void compare_play(two_surfaces& s, const char* file, int day, int frames, int every) {
    menu_fixture f(3);
    if (file) {
        f.disk.write_atomic("savegame.ini", test_support::late_save_on_day(file, day));
        f.disk.flush();
    }
    f.enter("rm_title", 1);
    f.enter("rm_maingame", 1);
    autoplay_player player(3);
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < every && !f.g->ended(); ++k) {
            player.before_step(*f.g);
            f.g->step();
        }
        EXPECT_EQ(s.differing(*f.g), 0) << (file ? file : "fresh save") << " on day " << day
                                        << ", frame " << i << " in " << f.room();
    }
}

TEST(KeptPictures, RealPlayFromTheLateSavesIsDrawnToThePixel) {
    two_surfaces s;
    compare_play(s, nullptr, 1, 8, 60);
    compare_play(s, "day060.ini", 10, 8, 60);
    compare_play(s, "day060.ini", 60, 6, 60);
    compare_play(s, "day150.ini", 150, 6, 60);
    compare_play(s, "day400.ini", 400, 6, 60);
}

// Crowds on the field: every enemy's shadow, turned and faint, walking and flying ones, over
// the grass, the remains and each other, partly off the canvas at its edges.
TEST(KeptPictures, CrowdedFieldsAndTheirShadowsAreDrawnToThePixel) {
    constexpr const char* crowd[] = {
        "enemy_boneguard", "enemy_oakder", "enemy_mushkin", "enemy_bonearcher", "enemy_slime",
        "enemy_ghoul",     "enemy_goblin", "enemy_sludger", "enemy_carbuncle",  "enemy_elfarcher"};
    two_surfaces s;
    for (int enemies : {60, 300, 2400}) {
        menu_fixture f(9);
        f.enter("rm_maingame", 30);
        rng r{std::uint64_t(enemies)};
        for (int i = 0; i < enemies; ++i) {
            const double a = r.real(0, 2 * M_PI), d = r.real(60, 520);
            f.g->create_named(crowd[i % std::size(crowd)], 240 + d * std::cos(a),
                              400 - d * std::sin(a));
        }
        for (int frame = 0; frame < 4; ++frame) {
            f.steps(15);
            EXPECT_EQ(s.differing(*f.g), 0) << enemies << " enemies, frame " << frame;
        }
    }
}

TEST(KeptPictures, MenusCardsThePauseMenuAndDuskAreDrawnToThePixel) {
    two_surfaces s;
    menu_fixture f(5);
    f.disk.write_atomic("savegame.ini", test_support::late_save_on_day("day150.ini", 150));
    f.disk.flush();
    f.enter("rm_title");
    EXPECT_EQ(s.differing(*f.g), 0) << "title";
    for (const char* room :
         {"rm_menu_home", "rm_menu_upgrades", "rm_menu_cards_one", "rm_menu_cardshop",
          "rm_menu_inventory", "rm_menu_settings", "rm_menu_statistics", "rm_menu_bestiary"}) {
        f.enter(room);
        EXPECT_EQ(s.differing(*f.g), 0) << room;
        f.steps(3);
        EXPECT_EQ(s.differing(*f.g), 0) << room << ", again";
    }
    f.enter("rm_maingame");
    f.steps(200);  // the range rings fade in
    run_controller* h = the_hud(*f.g);
    ASSERT_NE(h, nullptr);
    // Dusk (orange), evening (purple) and night (purple and blue), with and without the
    // contrast option that puts the tints under the band.
    for (bool contrast : {false, true}) {
        f.g->access().contrast = contrast;
        for (double dark : {0.1, 0.45, 0.8, 0.95}) {
            h->show_dark = dark;
            EXPECT_EQ(s.differing(*f.g), 0) << "darkness " << dark << " contrast " << contrast;
            EXPECT_EQ(s.differing(*f.g), 0) << "the same frame again";
        }
    }
    h->show_dark = 0.5;
    ASSERT_TRUE(f.tap("btn_pause"));
    f.steps(30);
    EXPECT_EQ(s.differing(*f.g), 0) << "pause menu";
    f.steps(2);
    EXPECT_EQ(s.differing(*f.g), 0) << "pause menu, again";
}

}  // namespace
}  // namespace qv::test
