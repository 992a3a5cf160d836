// Panels that carry text drawn by the game over them: the seed bag's information box and the
// starter kit's blue panel; and the credits screen's falling gem.
#include "assets/art_ui_parts.h"
#include "assets/paint.h"
#include "assets/paint_ui.h"

namespace qv {
namespace {

using namespace paint;
using namespace paint_ui;
namespace P = paint::pal;

// A framed board: a wooden or golden rim with bright top-left and dark bottom-right edges,
// corner studs, and a dithered face dark enough for white and yellow text. Painted in four
// parts: the rim, the face's dark ground, the face, then the studs and the outline.
struct board_colours {
    rgba rim, rim_light, rim_dark;
    std::vector<rgba> face;
};

void board_part(image& img, const board_colours& c, int part) {
    const int w = img.w, h = img.h;
    switch (part) {
        case 0:
            fill_rect(img, 1, 1, w - 2, h - 2, c.rim);
            for (int x = 1; x < w - 1; ++x) {
                img.set(x, 1, c.rim_light);
                img.set(x, h - 2, c.rim_dark);
                img.set(x, h - 6, c.rim_light);
            }
            for (int y = 1; y < h - 1; ++y) {
                img.set(1, y, c.rim_light);
                img.set(w - 2, y, c.rim_dark);
                img.set(w - 6, y, c.rim_light);
            }
            break;
        case 1:
            fill_rect(img, 5, 5, w - 6, h - 6, P::ink);
            break;
        case 2:
            dither_ramp(img, 6, 6, w - 7, h - 7, c.face);
            break;
        default:
            for (auto [x, y] : {std::pair{3, 3}, {w - 4, 3}, {3, h - 4}, {w - 4, h - 4}}) {
                img.set(x, y, c.rim_light);
                img.set(x + 1, y + 1, c.rim_dark);
            }
            outline(img);
    }
}
constexpr int board_parts = 4;

image board(int w, int h, const board_colours& c) {
    image img(w, h);
    for (int part = 0; part < board_parts; ++part) board_part(img, c, part);
    return img;
}

// The seed bag's information box: the crop picture stands in the lit pocket at the right.
image seed_info_box() {
    const int w = 460, h = 130;
    image img = board(w, h, {P::wood, P::wood_light, P::wood_dark, {P::grey_dark, P::black}});
    fill_rect(img, w - 92, 16, w - 17, h - 17, P::ink);
    dither_ramp(img, w - 91, 17, w - 18, h - 18, {P::soil_light, P::soil});
    return img;
}

// The starter kit's blue panel in gold, the largest board, a part a step.
struct starter_kit_painter {
    static constexpr int parts = board_parts;
    image img{400, 540};

    void paint(int part) {
        board_part(img, {P::gold, P::gold_light, P::gold_dark, {P::blue, P::blue_dark}}, part);
    }
    sprite_def done() { return centred("spr_starter_pack", {std::move(img)}); }
};

// The credits screen's falling gem, twinkling as it drops.
sprite_def menu_gem() {
    std::vector<image> frames;
    for (int f = 0; f < 4; ++f) {
        image img(28, 26);
        shapes::gem(img, 14, 13, 12, 11);
        outline(img);
        if (f == 1) shapes::sparkle(img, 8, 6, 3, P::white);
        if (f == 2) shapes::sparkle(img, 9, 7, 2, P::white);
        frames.push_back(img);
    }
    return centred("spr_menu_gem", std::move(frames), 0.1);
}

}  // namespace

namespace {

void add_seed_info_box(sprite_bank& bank) {
    bank.add(centred("spr_seed_info_box", {seed_info_box()}));
}
void add_starter_kit(sprite_bank& bank) {
    picture_in_parts<starter_kit_painter>::paint_at_once(bank);
}
std::unique_ptr<painting_in_steps> start_starter_kit() {
    return std::make_unique<picture_in_parts<starter_kit_painter>>();
}
void add_menu_gem(sprite_bank& bank) {
    bank.add(menu_gem());
}

// clang-format off
constexpr art_piece panels[] = {
    {add_seed_info_box},
    {add_starter_kit,   start_starter_kit},
    {add_menu_gem},
};
// clang-format on

}  // namespace

void add_ui_panels(sprite_bank& bank) {
    paint_pieces(bank, panels);
}

std::unique_ptr<painting_in_steps> start_ui_panels() {
    return std::make_unique<pieces_in_turn>(panels);
}

}  // namespace qv
