// The story's walking figures (the knight and the skeletons that follow him) and the two
// hint pictures of a player's first run.
#include <cmath>

#include "assets/art_story_parts.h"
#include "assets/paint.h"
#include "assets/paint_ui.h"

namespace qv {
namespace {

using namespace paint;
using namespace paint_ui;
namespace P = paint::pal;

// Leg swing of the four walking frames: how far the front and back foot are from the hip,
// and whether the body is lifted (the passing frames).
struct stride {
    int front, back, lift;
};
constexpr stride walk[4] = {{4, -4, 0}, {1, -1, 1}, {-4, 4, 0}, {-1, 1, 1}};

// The knight, facing right: plumed helm, mail and a blue tabard, a round shield and a sword.
image knight_frame(const stride& s) {
    image img(36, 44);
    const int hip = 31 - s.lift, foot = 42;
    for (int k = 0; k < 2; ++k) {
        int dx = k ? s.front : s.back;
        rgba c = k ? P::grey_light : P::grey;
        thick_line(img, 17, hip, 17 + dx, foot - 2, 1.6, c);
        fill_rect(img, 16 + dx, foot - 1, 20 + dx, foot, P::grey_dark);
    }
    const int y = -s.lift;
    fill_rect(img, 12, 17 + y, 22, 31 + y, P::grey);
    fill_rect(img, 14, 18 + y, 20, 31 + y, P::blue);
    fill_rect(img, 16, 22 + y, 18, 26 + y, P::gold);
    fill_rect(img, 12, 29 + y, 22, 30 + y, P::wood_dark);
    shade(img, P::grey_light, P::grey_dark, P::grey);
    shade(img, P::blue_light, P::blue_dark, P::blue);
    fill_circle(img, 17.5, 11 + y, 6.5, P::grey_light);
    fill_rect(img, 13, 12 + y, 22, 16 + y, P::grey_light);
    shade(img, P::white, P::grey, P::grey_light);
    fill_rect(img, 18, 11 + y, 23, 11 + y, P::ink);
    fill_ellipse(img, 12, 4.5 + y, 5, 2.5, P::red);
    fill_ellipse(img, 8, 6.5 + y, 3, 2, P::red);
    // Sword held low and forward, shield on the near arm.
    thick_line(img, 23, 25 + y, 33, 33 + y, 0.8, P::white);
    fill_rect(img, 21, 23 + y, 23, 27 + y, P::gold);
    fill_circle(img, 12, 24 + y, 6, P::red_dark);
    fill_circle(img, 12, 24 + y, 4, P::red);
    fill_circle(img, 12, 24 + y, 1.5, P::gold_light);
    outline(img);
    return img;
}

// A skeleton, facing left (the story shows it mirrored, marching right behind the knight).
image skeleton_frame(const stride& s) {
    image img(30, 40);
    const int hip = 28 - s.lift, foot = 38;
    for (int k = 0; k < 2; ++k) {
        int dx = k ? -s.front : -s.back;
        thick_line(img, 15, hip, 15 + dx, foot, 0.8, k ? P::bone : P::bone_dark);
        fill_rect(img, 13 + dx, foot, 15 + dx, foot, P::bone_dark);
    }
    const int y = -s.lift;
    fill_rect(img, 15, 14 + y, 15, 28 + y, P::bone);
    for (int rib = 0; rib < 3; ++rib)
        fill_rect(img, 12, 16 + rib * 3 + y, 18, 16 + rib * 3 + y, P::bone);
    fill_rect(img, 12, 27 + y, 18, 28 + y, P::bone);
    // Arms swing against the legs; the front hand carries a notched blade.
    thick_line(img, 14, 16 + y, 10 - s.front / 2, 24 + y, 0.7, P::bone);
    thick_line(img, 16, 16 + y, 19 + s.front / 2, 24 + y, 0.7, P::bone_dark);
    thick_line(img, 9 - s.front / 2, 24 + y, 3 - s.front / 2, 16 + y, 0.7, P::grey);
    fill_circle(img, 15, 8 + y, 6, P::bone);
    fill_rect(img, 12, 11 + y, 18, 14 + y, P::bone);
    shade(img, P::white, P::bone_dark, P::bone);
    fill_rect(img, 11, 7 + y, 13, 9 + y, P::ink);
    fill_rect(img, 16, 7 + y, 17, 9 + y, P::ink);
    img.set(12, 8 + y, P::red_light);
    for (int x = 12; x <= 17; x += 2) img.set(x, 13 + y, P::ink);
    outline(img);
    return img;
}

// ----- hints -------------------------------------------------------------------------------

// A signboard of light parchment with a wooden rim; the ink text reads well on it.
image signboard(int w, int h) {
    image img(w, h);
    fill_rect(img, 1, 1, w - 2, h - 2, P::wood);
    for (int x = 1; x < w - 1; ++x) {
        img.set(x, 1, P::wood_light);
        img.set(x, h - 2, P::wood_dark);
    }
    for (int y = 1; y < h - 1; ++y) {
        img.set(1, y, P::wood_light);
        img.set(w - 2, y, P::wood_dark);
    }
    dither_ramp(img, 4, 4, w - 5, h - 5, {P::white, P::sand});
    return img;
}

// A hand with its finger pointing down, as a tap.
image pointing_hand() {
    image up =
        from_text({"    SS      ", "   SWSD     ", "   SSSD     ", "   SSSD     ", "   SSSSSS   ",
                   "   SSSSSSSS ", " SSSSSSSSSSD", "SSSSSSSSSSSD", "SSSSSSSSSSSD", " SSSSSSSSSD ",
                   "  SSSSSSSD  ", "  SSSSSSSD  ", "  BBBBBBBB  ", "  BBBBBBBB  "},
                  {{'S', P::skin}, {'D', P::skin_dark}, {'W', P::white}, {'B', P::blue}});
    // Turned upside down and doubled, so it reads at a glance.
    image down(up.w * 2 + 2, up.h * 2 + 2);
    for (int y = 0; y < up.h; ++y)
        for (int x = 0; x < up.w; ++x)
            fill_rect(down, 1 + 2 * x, 1 + 2 * (up.h - 1 - y), 2 + 2 * x, 2 + 2 * (up.h - 1 - y),
                      up.get(x, y));
    outline(down);
    return down;
}

// The first run's two hints, each with its words and, as a second frame, without them: in
// another language the game writes the words over the bare board in its own font.
image plant_hint(bool with_words) {
    const int w = 320, h = 120;
    image img = signboard(w, h);
    // A tilled plot with a fresh sprout, and the tapping hand above it.
    image plot(86, 60);
    fill_rect(plot, 1, 26, 84, 58, P::soil);
    for (int y = 30; y < 58; y += 6) fill_rect(plot, 3, y, 82, y + 1, P::soil_dark);
    fill_rect(plot, 1, 26, 84, 27, P::soil_light);
    fill_rect(plot, 42, 14, 43, 28, P::green_dark);
    fill_ellipse(plot, 37, 15, 5, 3, P::green);
    fill_ellipse(plot, 48, 13, 5, 3, P::green);
    shade(plot, P::green_light, P::green_dark, P::green);
    outline(plot);
    stamp(img, plot, 12, 48);
    image hand = pointing_hand();
    stamp(img, hand, 44, 4);
    for (auto [x, y] : {std::pair{36, 50}, {80, 52}, {28, 38}})
        shapes::sparkle(img, x, y, 2, P::gold);
    if (with_words) {
        draw_text(img, 118, 30, "TAP A TILLED", P::ink, 2);
        draw_text(img, 118, 52, "PLOT TO PLANT", P::ink, 2);
        draw_text(img, 118, 74, "YOUR SEEDS!", P::green_dark, 2);
    }
    outline(img);
    return img;
}

image upgrade_hint(bool with_words) {
    const int w = 320, h = 140;
    image img(w, h);
    image board = signboard(w, 104);
    stamp(img, board, 0, 0);
    // A gold coin and an upgrade arrow at the left, the text at the right.
    shapes::coin(img, 38, 52, 18);
    image arrow(30, 36);
    fill_triangle(arrow, 15, 1, 28, 16, 2, 16, P::green);
    fill_rect(arrow, 9, 16, 20, 33, P::green);
    shade(arrow, P::green_light, P::green_dark);
    outline(arrow);
    stamp(img, arrow, 56, 24);
    if (with_words) {
        draw_text(img, 100, 22, "SPEND GOLD ON", P::ink, 2);
        draw_text(img, 100, 44, "UPGRADES", P::ink, 2);
        draw_text(img, 100, 66, "DOWN BELOW!", P::gold_dark, 2);
    }
    // The pointer under the board, down toward the upgrade panel.
    fill_triangle(img, w / 2.0 - 22, 103, w / 2.0 + 22, 103, w / 2.0, 136, P::wood);
    fill_triangle(img, w / 2.0 - 14, 103, w / 2.0 + 14, 103, w / 2.0, 124, P::sand);
    outline(img);
    return img;
}

}  // namespace

void add_story_figures(sprite_bank& bank) {
    std::vector<image> knight, bones;
    for (const stride& s : walk) {
        knight.push_back(knight_frame(s));
        bones.push_back(skeleton_frame(s));
    }
    bank.add(sprite("spr_story_knight", std::move(knight), 18, 43, 0.15, sprite_box{8, 2, 27, 43}));
    bank.add(sprite("spr_story_bonesy", std::move(bones), 15, 39, 0.15, sprite_box{6, 1, 23, 39}));
}

namespace {

// clang-format off
constexpr art_piece hints[] = {
    {[](sprite_bank& bank) { bank.add(centred("spr_tut_plantseeds", {plant_hint(true), plant_hint(false)})); }},
    {[](sprite_bank& bank) { bank.add(centred("spr_tut_upgrades", {upgrade_hint(true), upgrade_hint(false)})); }},
};
// clang-format on

}  // namespace

void add_first_run_hints(sprite_bank& bank) {
    paint_pieces(bank, hints);
}
std::unique_ptr<painting_in_steps> start_first_run_hints() {
    return std::make_unique<pieces_in_turn>(hints);
}

}  // namespace qv
