// The twelve card emblems of spr_card_art, one frame per card in card-id order (ids 2 to 13),
// each 40 x 40 and drawn to sit in the window of the card frame.
#include <cmath>
#include <functional>

#include "assets/art_ui_parts.h"
#include "assets/paint.h"
#include "assets/paint_ui.h"

namespace qv {
namespace {

using namespace paint;
using namespace paint_ui;
namespace P = paint::pal;

constexpr int art = 40;
constexpr double pi = 3.14159265358979;

// A spiky burst with n points: the flash of a critical hit behind the critical cards.
void burst(image& img, double cx, double cy, double r_out, double r_in, int n, rgba c) {
    for (int i = 0; i < 2 * n; ++i) {
        double a0 = -pi / 2 + i * pi / n, a1 = -pi / 2 + (i + 1) * pi / n;
        double r0 = (i % 2) ? r_in : r_out, r1 = (i % 2) ? r_out : r_in;
        fill_triangle(img, cx, cy, cx + r0 * std::cos(a0), cy + r0 * std::sin(a0),
                      cx + r1 * std::cos(a1), cy + r1 * std::sin(a1), c);
    }
}

void sword(image& img, double x0, double y0, double x1, double y1) {
    // Blade from (x0, y0) (the point) to (x1, y1) (the guard), then guard, grip and pommel.
    thick_line(img, x0, y0, x1, y1, 1.6, P::grey_light);
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len;
    thick_line(img, x1 - uy * 6, y1 + ux * 6, x1 + uy * 6, y1 - ux * 6, 1.3, P::gold);
    thick_line(img, x1, y1, x1 + ux * 6, y1 + uy * 6, 1.3, P::wood);
    fill_circle(img, x1 + ux * 8, y1 + uy * 8, 2.0, P::gold);
    line(img, int(x0 + ux * 2), int(y0 + uy * 2), int(x1 - ux), int(y1 - uy), P::white);
}

void skull(image& img, double cx, double cy, double r) {
    fill_circle(img, cx, cy, r, P::bone);
    fill_rect(img, int(cx - r * 0.55), int(cy + r * 0.5), int(cx + r * 0.55), int(cy + r * 1.1),
              P::bone);
    shade(img, P::white, P::bone_dark, P::bone);
    fill_circle(img, cx - r * 0.42, cy + r * 0.05, r * 0.28, P::ink);
    fill_circle(img, cx + r * 0.42, cy + r * 0.05, r * 0.28, P::ink);
    fill_rect(img, int(cx), int(cy + r * 0.45), int(cx), int(cy + r * 0.6), P::ink);
    for (int i = -1; i <= 1; ++i) img.set(int(cx + i * r * 0.35), int(cy + r * 0.95), P::bone_dark);
}

void flame(image& img, double cx, double base, double h) {
    fill_ellipse(img, cx, base - h * 0.3, h * 0.32, h * 0.3, P::orange);
    fill_triangle(img, cx - h * 0.32, base - h * 0.35, cx + h * 0.32, base - h * 0.35, cx + 2,
                  base - h, P::orange);
    fill_ellipse(img, cx, base - h * 0.25, h * 0.17, h * 0.18, P::gold_light);
    fill_triangle(img, cx - h * 0.17, base - h * 0.28, cx + h * 0.17, base - h * 0.28, cx + 1,
                  base - h * 0.7, P::gold_light);
}

// Boss Slayer: a sword driven down through a horned skull.
image boss_slayer() {
    image img(art, art);
    fill_triangle(img, 7, 12, 12, 9, 3, 3, P::bone_dark);
    fill_triangle(img, 33, 12, 28, 9, 37, 3, P::bone_dark);
    skull(img, 20, 18, 10);
    sword(img, 20, 38, 20, 9);
    outline(img);
    return img;
}

// Last Resort: a cracked heart with a flame rising from the crack.
image last_resort() {
    image img(art, art);
    shapes::heart(img, 20, 23, 15, P::red);
    shade(img, P::red_light, P::red_dark, P::red);
    for (auto [x, y] : {std::pair{20, 11}, {18, 14}, {22, 17}, {19, 20}, {23, 24}, {20, 28}})
        fill_rect(img, x, y, x + 1, y + 3, P::ink);
    flame(img, 12, 14, 12);
    outline(img);
    return img;
}

// Steel Forge: a hammer resting on an anvil, sparks flying.
image steel_forge() {
    image img(art, art);
    fill_rect(img, 6, 22, 33, 27, P::grey);
    fill_triangle(img, 6, 22, 6, 27, 1, 22, P::grey);
    fill_rect(img, 14, 28, 25, 32, P::grey);
    fill_rect(img, 10, 33, 29, 37, P::grey);
    shade(img, P::grey_light, P::grey_dark, P::grey);
    thick_line(img, 30, 4, 18, 17, 1.3, P::wood);
    fill_polygon(img, {{20, 6}, {26, 1}, {34, 9}, {28, 14}}, P::stone);
    shade(img, P::stone_light, P::stone_dark, P::stone);
    for (auto [x, y] : {std::pair{10, 16}, {6, 13}, {13, 12}})
        shapes::sparkle(img, x, y, 1, P::gold_light);
    outline(img);
    return img;
}

// Hearty Stew: a steaming bowl with a spoon.
image hearty_stew() {
    image img(art, art);
    for (int k = 0; k < 3; ++k)
        for (int y = 3; y < 15; ++y)
            img.set(12 + k * 7 + int(2 * std::sin(y * 0.7 + k)), y, P::white);
    fill_ellipse(img, 20, 22, 16, 4.5, P::orange);
    fill_ellipse(img, 15, 21, 2.2, 1.5, P::green);
    fill_ellipse(img, 23, 22, 2.2, 1.5, P::red_light);
    fill_ellipse(img, 19, 23, 1.8, 1.2, P::sand);
    for (int y = 23; y <= 35; ++y) {
        double half = 16 * std::sqrt(std::max(0.0, 1 - std::pow((y - 22) / 13.5, 2)));
        for (int x = int(20 - half); x <= int(20 + half); ++x)
            if (y > 23 || img.get(x, y).a == 0) img.set(x, y, P::wood);
    }
    fill_rect(img, 14, 35, 26, 37, P::wood_dark);
    shade(img, P::wood_light, P::wood_dark, P::wood);
    outline(img);
    return img;
}

// Critical Gold: a coin in front of the flash of a critical hit.
image critical_gold() {
    image img(art, art);
    burst(img, 20, 20, 19, 10, 8, P::white);
    shapes::coin(img, 20, 21, 11);
    outline(img);
    return img;
}

// Critical Heart: a heart in front of the flash.
image critical_heart() {
    image img(art, art);
    burst(img, 20, 20, 19, 10, 8, P::white);
    shapes::heart(img, 20, 22, 12, P::red);
    shade(img, P::red_light, P::red_dark, P::red);
    img.set(14, 16, P::white);
    img.set(15, 15, P::white);
    outline(img);
    return img;
}

// Critical XP: a glowing soul orb in front of the flash.
image critical_xp() {
    image img(art, art);
    burst(img, 20, 20, 19, 10, 8, P::white);
    fill_circle(img, 20, 21, 10, P::purple);
    shade(img, P::purple_light, P::purple_dark, P::purple);
    fill_circle(img, 17, 18, 4, P::purple_light);
    fill_circle(img, 16, 17, 1.5, P::white);
    outline(img);
    return img;
}

// Inheritance: an open chest brimming with coins.
image inheritance() {
    image img(art, art);
    fill_rect(img, 5, 8, 34, 15, P::wood);
    fill_rect(img, 4, 18, 35, 35, P::wood);
    shade(img, P::wood_light, P::wood_dark, P::wood);
    for (auto [x, y] :
         {std::pair{9, 18}, {15, 15}, {21, 17}, {27, 15}, {31, 18}, {12, 13}, {24, 12}})
        shapes::coin(img, x, y, 4);
    fill_rect(img, 4, 24, 35, 25, P::gold_dark);
    fill_rect(img, 17, 23, 22, 28, P::gold);
    img.set(19, 26, P::ink);
    img.set(20, 26, P::ink);
    outline(img);
    return img;
}

// Mineshaft: a pickaxe over a gem.
image mineshaft() {
    image img(art, art);
    shapes::gem(img, 25, 28, 9, 8);
    thick_line(img, 8, 34, 26, 13, 1.3, P::wood);
    // The head: a curved bar across the top of the handle, bowed away from it.
    const double ux = 19 / 29.0, uy = -22 / 29.0, px = -uy, py = ux;
    for (int i = -16; i <= 16; ++i) {
        double t = i / 16.0;
        double x = 26 + px * t * 13 + ux * (1 - t * t) * 3,
               y = 13 + py * t * 13 + uy * (1 - t * t) * 3;
        fill_circle(img, x, y, 2.0 - std::abs(t) * 1.2, P::grey_light);
    }
    shade(img, P::white, P::grey, P::grey_light);
    outline(img);
    return img;
}

// Temple: a small columned shrine under a golden roof.
image temple() {
    image img(art, art);
    fill_triangle(img, 3, 12, 37, 12, 20, 2, P::gold);
    fill_rect(img, 4, 12, 35, 15, P::stone_light);
    for (int c = 0; c < 4; ++c) fill_rect(img, 7 + c * 8, 16, 10 + c * 8, 31, P::stone_light);
    fill_rect(img, 3, 32, 36, 34, P::stone);
    fill_rect(img, 1, 35, 38, 37, P::stone);
    shade(img, P::white, P::stone, P::stone_light);
    shade(img, P::gold_light, P::gold_dark, P::gold);
    fill_circle(img, 20, 9, 1.5, P::white);
    outline(img);
    return img;
}

// Crafter: a hammer crossed with a wrench over a gear.
image crafter() {
    image img(art, art);
    for (int t = 0; t < 8; ++t) {
        double a = t * pi / 4;
        fill_circle(img, 20 + 11 * std::cos(a), 20 + 11 * std::sin(a), 3.2, P::grey);
    }
    fill_circle(img, 20, 20, 11, P::grey);
    fill_circle(img, 20, 20, 4, P::clear);
    shade(img, P::grey_light, P::grey_dark, P::grey);
    thick_line(img, 7, 33, 29, 11, 1.4, P::wood);
    fill_polygon(img, {{24, 8}, {29, 3}, {37, 11}, {32, 16}}, P::stone);
    thick_line(img, 33, 33, 12, 12, 1.4, P::grey_light);
    fill_circle(img, 10, 10, 4.5, P::grey_light);
    fill_rect(img, 6, 6, 9, 9, P::clear);
    shade(img, P::white, P::grey, P::grey_light);
    outline(img);
    return img;
}

// Forager: a woven basket with a mushroom and berries.
image forager() {
    image img(art, art);
    for (int i = 0; i <= 40; ++i) {
        double a = pi + pi * i / 40.0;
        fill_circle(img, 20 + 14 * std::cos(a), 22 + 14 * std::sin(a), 1.2, P::wood);
    }
    fill_circle(img, 14, 20, 5, P::red);
    fill_rect(img, 12, 21, 15, 26, P::bone);
    fill_circle(img, 24, 22, 3, P::purple);
    fill_circle(img, 28, 21, 3, P::purple);
    fill_circle(img, 26, 18, 3, P::purple);
    fill_ellipse(img, 20, 23, 5, 2, P::leaf);
    fill_polygon(img, {{4, 24}, {36, 24}, {32, 37}, {8, 37}}, P::wood_light);
    for (int y = 24; y <= 37; y += 3)
        for (int x = 4; x <= 36; ++x)
            if (img.get(x, y) == P::wood_light) img.set(x, y, P::wood);
    shade(img, P::red_light, P::red_dark, P::red);
    shade(img, P::purple_light, P::purple_dark, P::purple);
    img.set(12, 18, P::white);
    img.set(16, 17, P::white);
    outline(img);
    return img;
}

}  // namespace

void add_ui_cards(sprite_bank& bank) {
    sprite_def d;
    d.name = "spr_card_art";
    d.width = d.height = art;
    d.xorig = d.yorig = art / 2;
    d.box = {0, 0, art - 1, art - 1};
    d.frame_speed = 0;
    d.frames = {boss_slayer(),   last_resort(),    steel_forge(), hearty_stew(),
                critical_gold(), critical_heart(), critical_xp(), inheritance(),
                mineshaft(),     temple(),         crafter(),     forager()};
    bank.add(std::move(d));
}

}  // namespace qv
