// The story art is built in three files: the pictures of the later scenes with the title and
// menu art, the night of the fire (the first four scenes), and the moving figures with the hint
// pictures. The few painting helpers they share stand here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/paint.h"
#include "assets/paint_ui.h"
#include "assets/sprite_bank.h"

namespace qv {

void add_title_art(sprite_bank& bank);       // the title's crest, the studio's logo, the tower
void add_home_backdrop(sprite_bank& bank);   // the title's and home menu's backdrop
void add_menu_backdrops(sprite_bank& bank);  // the game-over backdrop, the menu banner
// The same, a picture at a time.
void add_title_picture(sprite_bank& bank);
void add_studio_logo(sprite_bank& bank);
void add_title_tower(sprite_bank& bank);
void add_menu_banner(sprite_bank& bank);
void add_gameover_backdrop(sprite_bank& bank);
// The largest of those a part at a time, the same pictures.
std::unique_ptr<painting_in_steps> start_title_picture();
std::unique_ptr<painting_in_steps> start_home_backdrop();
std::unique_ptr<painting_in_steps> start_menu_banner();
std::unique_ptr<painting_in_steps> start_gameover_backdrop();
void add_story_scenes(sprite_bank& bank);     // the backdrops of the last two story scenes
void add_story_night(sprite_bank& bank);      // the backdrops of the first four story scenes
void add_story_figures(sprite_bank& bank);    // the story's knight and skeletons
void add_first_run_hints(sprite_bank& bank);  // the pictures of the first run's hints
std::unique_ptr<painting_in_steps> start_first_run_hints();  // the same, one hint a step

namespace story_paint {

using namespace paint;
using namespace paint_ui;
namespace P = paint::pal;

// A tiny fixed random sequence, so every start paints the same stars and trees.
struct lcg {
    std::uint32_t s;
    int next(int n) {
        s = s * 1664525u + 1013904223u;
        return int((s >> 8) % std::uint32_t(n));
    }
};

// A scatter of stars over the top `y1` rows.
inline void stars(image& img, int y1, int count, std::uint32_t seed) {
    lcg r{seed};
    for (int i = 0; i < count; ++i) {
        int x = r.next(img.w), y = r.next(y1);
        img.set(x, y, i % 5 ? P::grey_light : P::white);
        if (i % 17 == 0) shapes::sparkle(img, x, y, 2, P::white);
    }
}

// A line of hills: each column filled from a height that wanders with two sine waves.
inline void hills(image& img, int base, double amp, double f1, double f2, double phase, rgba c,
                  rgba top) {
    for (int x = 0; x < img.w; ++x) {
        int y0 =
            base - int(amp * (std::sin(x * f1 + phase) * 0.6 + std::sin(x * f2 + phase * 2) * 0.4));
        for (int y = y0; y < img.h; ++y) img.set(x, y, y < y0 + 2 ? top : c);
    }
}

// A village house: wooden walls, a pitched roof, two lit windows and a dark door.
inline void house(image& img, int x, int base, int hw, int wall, rgba roof) {
    fill_rect(img, x - hw, base - wall, x + hw, base, P::wood_dark);
    fill_triangle(img, x - hw - 8, base - wall, x + hw + 8, base - wall, x, base - wall - hw - 10,
                  roof);
    for (int k : {-1, 1}) {
        fill_rect(img, x + k * hw / 2 - 5, base - wall + 14, x + k * hw / 2 + 5, base - wall + 26,
                  P::orange);
        fill_rect(img, x + k * hw / 2 - 3, base - wall + 16, x + k * hw / 2 + 3, base - wall + 24,
                  P::gold_light);
    }
    fill_rect(img, x - 6, base - 24, x + 6, base, P::black);
}

// A roof fire: five tongues of flame, red outside, gold at the heart.
inline void big_flame(image& img, int x, int base, int height, lcg& r) {
    for (int k = 0; k < 5; ++k) {
        int fx = x - height / 3 + r.next(std::max(1, 2 * height / 3)),
            fh = height / 2 + r.next(height / 2 + 1);
        fill_triangle(img, fx - fh / 4, base, fx + fh / 4, base, fx + r.next(9) - 4, base - fh,
                      P::red);
        fill_triangle(img, fx - fh / 6, base, fx + fh / 6, base, fx, base - fh * 2 / 3, P::orange);
        fill_triangle(img, fx - fh / 12, base, fx + fh / 12, base, fx, base - fh / 3,
                      P::gold_light);
    }
}

}  // namespace story_paint
}  // namespace qv
