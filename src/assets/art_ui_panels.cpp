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
// corner studs, and a dithered face dark enough for white and yellow text.
image board(int w, int h, rgba rim, rgba rim_light, rgba rim_dark, std::vector<rgba> face) {
    image img(w, h);
    fill_rect(img, 1, 1, w - 2, h - 2, rim);
    for (int x = 1; x < w - 1; ++x) {
        img.set(x, 1, rim_light);
        img.set(x, h - 2, rim_dark);
        img.set(x, h - 6, rim_light);
    }
    for (int y = 1; y < h - 1; ++y) {
        img.set(1, y, rim_light);
        img.set(w - 2, y, rim_dark);
        img.set(w - 6, y, rim_light);
    }
    fill_rect(img, 5, 5, w - 6, h - 6, P::ink);
    dither_ramp(img, 6, 6, w - 7, h - 7, std::move(face));
    for (auto [x, y] : {std::pair{3, 3}, {w - 4, 3}, {3, h - 4}, {w - 4, h - 4}}) {
        img.set(x, y, rim_light);
        img.set(x + 1, y + 1, rim_dark);
    }
    outline(img);
    return img;
}

// The seed bag's information box: the crop picture stands in the lit pocket at the right.
image seed_info_box() {
    const int w = 460, h = 130;
    image img = board(w, h, P::wood, P::wood_light, P::wood_dark, {P::grey_dark, P::black});
    fill_rect(img, w - 92, 16, w - 17, h - 17, P::ink);
    dither_ramp(img, w - 91, 17, w - 18, h - 18, {P::soil_light, P::soil});
    return img;
}

image starter_kit_panel() {
    const int w = 400, h = 540;
    image img = board(w, h, P::gold, P::gold_light, P::gold_dark, {P::blue, P::blue_dark});
    return img;
}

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

using add_fn = void (*)(sprite_bank&);
constexpr add_fn panels[] = {
    [](sprite_bank& bank) { bank.add(centred("spr_seed_info_box", {seed_info_box()})); },
    [](sprite_bank& bank) { bank.add(centred("spr_starter_pack", {starter_kit_panel()})); },
    [](sprite_bank& bank) { bank.add(menu_gem()); },
};

}  // namespace

void add_ui_panels(sprite_bank& bank) {
    for (add_fn add : panels) add(bank);
}

std::unique_ptr<painting_in_steps> start_ui_panels() {
    return std::make_unique<stepwise_painting>([](sprite_bank& bank, int step) {
        panels[step](bank);
        return step + 1 == int(std::size(panels));
    });
}

}  // namespace qv
