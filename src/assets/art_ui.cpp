// The interface art: top-band icons, active-item icons, button plates and button pictures,
// the level-up rays and confetti, card frames and the twelve card emblems, and the panels of
// the seed bag and the starter kit.
#include <cmath>

#include "assets/art.h"
#include "assets/art_ui_parts.h"
#include "assets/paint.h"
#include "assets/paint_ui.h"

namespace qv {
namespace {

using namespace paint;
using namespace paint_ui;
namespace P = paint::pal;

// Shading and outline as every figure gets them: light from the upper left, then ink.
void finish(image& img, rgba light, rgba dark) {
    shade(img, light, dark);
    outline(img);
}

// ---------------------------------------------------------------------------------------------
// Top band and small icons

image gold_icon() {
    image img(20, 20);
    shapes::coin(img, 10, 10, 8.5);
    outline(img);
    return img;
}

image gem_icon() {
    image img(20, 18);
    shapes::gem(img, 10, 9, 8.5, 7.5);
    outline(img);
    return img;
}

// The level and health bars of the top band are 16 high, so their icons are too.
image heart_icon() {
    image img(16, 16);
    shapes::heart(img, 8, 8.5, 6.6, P::red);
    finish(img, P::red_light, P::red_dark);
    img.set(5, 5, P::white);
    img.set(4, 6, P::white);
    outline(img);
    return img;
}

image level_icon() {
    image img(16, 16);
    fill_circle(img, 8, 8, 6.6, P::purple);
    shade(img, P::purple_light, P::purple_dark);
    fill_star(img, 8, 8.5, 5.4, 2.3, P::gold);
    shade(img, P::gold_light, P::gold_dark, P::gold);
    outline(img);
    return img;
}

image cardup_icon() {
    image img(16, 18);
    fill_triangle(img, 8, 1, 15, 9, 1, 9, P::green);
    fill_rect(img, 5, 9, 10, 16, P::green);
    finish(img, P::green_light, P::green_dark);
    return img;
}

// The five item icons of the top band, in the band's order.
image focus_pill_icon() {
    image img(22, 22);
    thick_line(img, 6, 16, 16, 6, 4.5, P::white);
    thick_line(img, 6, 16, 11, 11, 4.5, P::red);
    finish(img, P::white, P::grey_light);
    shade(img, P::red_light, P::red_dark, P::red);
    img.set(13, 6, P::white);
    img.set(14, 7, P::white);
    return img;
}

image vampire_fang_icon() {
    image img(22, 22);
    // A curved tooth, thick at the root and hooked to a point, with a drop of blood.
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0;
        double x = 6 + 9 * t - 5 * t * t, y = 3 + 14 * t;
        fill_circle(img, x + 1, y, 4.2 * (1 - t) + 0.6, P::bone);
    }
    finish(img, P::white, P::bone_dark);
    fill_circle(img, 11.5, 18.5, 1.8, P::red);
    img.set(11, 20, P::red);
    img.set(11, 18, P::red_light);
    outline(img);
    return img;
}

image lucky_clover_icon() {
    // One leaf pointing up from the centre; the other three are it turned a quarter each time.
    static constexpr const char* leaf[9] = {" XXX XXX ", "XXXX XXXX", "XXXXXXXXX",
                                            "XXXXXXXXX", " XXXXXXX ", "  XXXXX  ",
                                            "   XXX   ", "    X    ", "    X    "};
    image img(22, 22);
    thick_line(img, 11, 11, 15, 20, 0.8, P::leaf);
    for (int turn = 0; turn < 4; ++turn)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                if (leaf[r][c] != 'X') continue;
                int dx = c - 4, dy = r - 10;
                for (int t = 0; t < turn; ++t) std::swap(dx = -dx, dy);
                img.set(11 + dx, 11 + dy, c == 4 && r > 1 ? P::green_dark : P::green);
            }
    finish(img, P::green_light, P::green_dark);
    return img;
}

image mirror_icon() {
    image img(22, 22);
    thick_line(img, 11, 15, 11, 20, 1.6, P::wood);
    fill_ellipse(img, 11, 8.5, 7.5, 8, P::gold);
    shade(img, P::gold_light, P::gold_dark);
    fill_ellipse(img, 11, 8.5, 5.5, 6, P::cyan);
    shade(img, P::white, P::teal, P::cyan);
    img.set(8, 5, P::white);
    img.set(9, 4, P::white);
    img.set(8, 6, P::white);
    outline(img);
    return img;
}

image wisdom_potion_icon() {
    image img(22, 22);
    fill_circle(img, 11, 13.5, 7.5, P::purple);
    fill_rect(img, 9, 3, 13, 7, P::grey_light);
    shade(img, P::purple_light, P::purple_dark);
    fill_rect(img, 9, 1, 13, 3, P::wood);
    fill_rect(img, 6, 12, 16, 12, P::purple_light);
    img.set(7, 10, P::white);
    img.set(8, 9, P::white);
    outline(img);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Level-up rays and confetti

// One light ray: a long thin wedge pointing right from its narrow end, the origin, so the
// overlay can turn twelve of them around one centre.
sprite_def menu_ray() {
    const int len = 420, half = 26;
    image img(len, 2 * half + 1);
    for (int x = 0; x < len; ++x) {
        double w = 1.0 + double(x) / len * half;
        for (int y = 0; y <= 2 * half; ++y)
            if (std::abs(y - half) <= w) img.set(x, y, P::white);
    }
    return sprite("spr_effect_menu_ray", {img}, 0, half);
}

// Confetti: frames 0-3 are paper strips, frames 4-7 little stars, each in its own colour.
sprite_def confetti() {
    const rgba colours[4] = {P::red_light, P::gold_light, P::cyan, P::green_light};
    const rgba darks[4] = {P::red, P::gold, P::teal, P::green};
    std::vector<image> frames;
    for (int i = 0; i < 4; ++i) {
        image img(7, 7);
        fill_rect(img, 1, 2, 5, 4, colours[i]);
        fill_rect(img, 1, 4, 5, 4, darks[i]);
        frames.push_back(img);
    }
    for (int i = 0; i < 4; ++i) {
        image img(7, 7);
        fill_rect(img, 3, 1, 3, 5, colours[i]);
        fill_rect(img, 1, 3, 5, 3, colours[i]);
        img.set(3, 3, P::white);
        frames.push_back(img);
    }
    return centred("spr_effect_confetti", std::move(frames));
}

// ---------------------------------------------------------------------------------------------
// Cards: 96 x 132. The face text sits on dark ground (aqua name, yellow level, white text).

constexpr int card_w = 96, card_h = 132;

image card_front() {
    image img(card_w, card_h);
    fill_rect(img, 1, 1, card_w - 2, card_h - 2, P::gold);
    fill_rect(img, 3, 3, card_w - 4, card_h - 4, P::gold_dark);
    dither_ramp(img, 4, 4, card_w - 5, card_h - 5, {P::blue_dark, P::purple_dark, P::black});
    // The window that holds the emblem.
    fill_rect(img, 25, 17, 70, 62, P::gold_dark);
    dither_ramp(img, 26, 18, 69, 61, {P::blue, P::blue_dark});
    for (auto [x, y] :
         {std::pair{5, 5}, {card_w - 6, 5}, {5, card_h - 6}, {card_w - 6, card_h - 6}})
        fill_circle(img, x + 0.5, y + 0.5, 1.5, P::gold_light);
    for (int x = 2; x < card_w - 2; ++x) img.set(x, 2, P::gold_light);
    for (int y = 2; y < card_h - 2; ++y) img.set(2, y, P::gold_light);
    outline(img);
    return img;
}

image card_back() {
    image img(card_w, card_h);
    fill_rect(img, 1, 1, card_w - 2, card_h - 2, P::gold);
    fill_rect(img, 3, 3, card_w - 4, card_h - 4, P::purple_dark);
    for (int y = 4; y < card_h - 4; ++y)
        for (int x = 4; x < card_w - 4; ++x)
            if ((x + y) % 12 == 0 || (x - y + 240) % 12 == 0) img.set(x, y, P::purple);
    fill_circle(img, card_w / 2.0, card_h / 2.0, 22, P::gold_dark);
    fill_circle(img, card_w / 2.0, card_h / 2.0, 19, P::purple);
    fill_star(img, card_w / 2.0, card_h / 2.0 + 1, 15, 6, P::gold);
    shade(img, P::gold_light, P::gold_dark, P::gold);
    outline(img);
    return img;
}

image card_empty() {
    image img(card_w, card_h);
    const rgba ground = with_alpha(P::black, 110), dash = with_alpha(P::grey_light, 200);
    fill_rect(img, 1, 1, card_w - 2, card_h - 2, ground);
    for (int x = 1; x < card_w - 1; ++x)
        if ((x / 4) % 2 == 0) {
            img.set(x, 1, dash);
            img.set(x, card_h - 2, dash);
        }
    for (int y = 1; y < card_h - 1; ++y)
        if ((y / 4) % 2 == 0) {
            img.set(1, y, dash);
            img.set(card_w - 2, y, dash);
        }
    return img;
}

image card_locked() {
    image img = card_back();
    fill_rect(img, 4, 4, card_w - 5, card_h - 5, P::grey_dark);
    for (int y = 4; y < card_h - 4; ++y)
        for (int x = 4; x < card_w - 4; ++x)
            if ((x + y) % 10 == 0) img.set(x, y, P::stone_dark);
    shapes::padlock(img, card_w / 2, card_h / 2, P::grey_light);
    return img;
}

// The opening burst of the card shop: a ring of light that swells and sparkles, then fades.
sprite_def open_card_burst() {
    std::vector<image> frames;
    const int n = 10, size = 200;
    for (int f = 0; f < n; ++f) {
        image img(size, size);
        double t = double(f) / (n - 1);
        double r = 20 + 80 * t;
        rgba ring = f < n - 3 ? P::gold_light : P::gold;
        const int lo = std::max(0, int(size / 2.0 - r - 5)),
                  hi = std::min(size, int(size / 2.0 + r + 5));
        const double band = 3.5 - 2.5 * t;
        for (int y = lo; y < hi; ++y)
            for (int x = lo; x < hi; ++x) {
                double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                double d2 = dx * dx + dy * dy;
                if (d2 > (r - band) * (r - band) && d2 < (r + band) * (r + band))
                    img.set(x, y, ring);
                else if (f < 3 && d2 < (r - 4) * (r - 4))
                    img.set(x, y, with_alpha(P::white, 120 - f * 40));
            }
        for (int k = 0; k < 8; ++k) {
            double a = k * 3.14159265 / 4 + t;
            double rr = r * (0.7 + 0.3 * ((k % 2) ? 1 : 0));
            double sx = size / 2.0 + rr * std::cos(a), sy = size / 2.0 + rr * std::sin(a);
            shapes::sparkle(img, int(sx), int(sy), f < n - 2 ? 4 : 2, P::white);
        }
        frames.push_back(img);
    }
    return centred("spr_show_open_card", std::move(frames), 0.5);
}

// The claim flash of a challenge: gems spraying up out of a bright star.
sprite_def challenge_burst() {
    std::vector<image> frames;
    const int n = 8;
    for (int f = 0; f < n; ++f) {
        image img(64, 64);
        double t = double(f) / (n - 1);
        if (f < 4) fill_star(img, 32, 32, 10 + 8 * t, 4, f < 2 ? P::white : P::gold_light);
        for (int k = 0; k < 6; ++k) {
            double a = -3.14159265 / 2 + (k - 2.5) * 0.45;
            double r = 8 + 22 * t;
            shapes::gem(img, 32 + r * std::cos(a), 32 + r * std::sin(a) + 10 * t * t, 3.5, 3);
        }
        outline(img);
        frames.push_back(img);
    }
    return centred("spr_effect_challenge", std::move(frames), 0.4);
}

// A sprite a step: the bursts and the confetti have many frames each.
// clang-format off
constexpr art_piece icons[] = {
    {[](sprite_bank& bank) { bank.add(centred("spr_show_gold", {gold_icon()})); }},
    {[](sprite_bank& bank) { bank.add(centred("spr_show_gem", {gem_icon()})); }},
    {[](sprite_bank& bank) { bank.add(centred("spr_stat_cap", {heart_icon(), level_icon()})); }},
    {[](sprite_bank& bank) { bank.add(centred("spr_show_cardup", {cardup_icon()})); }},
    {[](sprite_bank& bank) {
        bank.add(centred("spr_active_item", {focus_pill_icon(), vampire_fang_icon(), lucky_clover_icon(),
                                             mirror_icon(), wisdom_potion_icon()}));
    }},
    {[](sprite_bank& bank) { bank.add(menu_ray()); }},
    {[](sprite_bank& bank) { bank.add(confetti()); }},
    {[](sprite_bank& bank) { bank.add(centred("spr_card_frame", {card_empty(), card_locked(), card_front()})); }},
    {[](sprite_bank& bank) { bank.add(centred("spr_card_open", {card_back(), card_front()})); }},
    {[](sprite_bank& bank) { bank.add(open_card_burst()); }},
    {[](sprite_bank& bank) { bank.add(challenge_burst()); }},
};
// clang-format on

}  // namespace

void add_ui_icons(sprite_bank& bank) {
    paint_pieces(bank, icons);
}

std::unique_ptr<painting_in_steps> start_ui_icons() {
    return std::make_unique<pieces_in_turn>(icons);
}

void add_ui_art(sprite_bank& bank) {
    add_ui_icons(bank);
    add_ui_cards(bank);
    add_ui_buttons(bank);
    add_ui_panels(bank);
}

}  // namespace qv
