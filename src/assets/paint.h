// A small pixel-art toolkit shared by all of the game's art: one palette, one light
// direction (from the upper left), and one outline rule (a dark outline one pixel wide
// around every figure, drawn by outline() after the figure is filled and shaded).
#pragma once

#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include "assets/image.h"

namespace qv::paint {

// The fixed palette. Every sprite picks its colours from here so the game reads as one.
namespace pal {
constexpr rgba clear{0, 0, 0, 0};
constexpr rgba ink{27, 20, 33, 255};  // the outline colour
constexpr rgba black{12, 10, 16, 255};
constexpr rgba white{246, 244, 236, 255};
constexpr rgba grey_dark{70, 68, 82, 255};
constexpr rgba grey{124, 122, 136, 255};
constexpr rgba grey_light{186, 184, 196, 255};
constexpr rgba stone_dark{88, 80, 92, 255};
constexpr rgba stone{138, 128, 134, 255};
constexpr rgba stone_light{190, 180, 176, 255};
constexpr rgba grass_dark{46, 104, 56, 255};
constexpr rgba grass{76, 146, 66, 255};
constexpr rgba grass_light{128, 188, 84, 255};
constexpr rgba leaf_dark{30, 78, 52, 255};
constexpr rgba leaf{52, 122, 62, 255};
constexpr rgba soil_dark{74, 48, 36, 255};
constexpr rgba soil{112, 74, 50, 255};
constexpr rgba soil_light{150, 104, 68, 255};
constexpr rgba wood_dark{86, 52, 34, 255};
constexpr rgba wood{136, 86, 50, 255};
constexpr rgba wood_light{182, 128, 74, 255};
constexpr rgba sand{222, 196, 140, 255};
constexpr rgba red_dark{122, 28, 40, 255};
constexpr rgba red{198, 48, 52, 255};
constexpr rgba red_light{240, 104, 88, 255};
constexpr rgba orange{232, 128, 44, 255};
constexpr rgba gold_dark{176, 112, 26, 255};
constexpr rgba gold{244, 182, 46, 255};
constexpr rgba gold_light{255, 230, 120, 255};
constexpr rgba green_dark{36, 96, 44, 255};
constexpr rgba green{84, 176, 70, 255};
constexpr rgba green_light{164, 222, 96, 255};
constexpr rgba teal{40, 150, 140, 255};
constexpr rgba cyan{88, 208, 220, 255};
constexpr rgba blue_dark{34, 52, 120, 255};
constexpr rgba blue{58, 100, 200, 255};
constexpr rgba blue_light{120, 170, 240, 255};
constexpr rgba purple_dark{62, 34, 96, 255};
constexpr rgba purple{120, 66, 168, 255};
constexpr rgba purple_light{184, 130, 224, 255};
constexpr rgba pink{236, 120, 170, 255};
constexpr rgba skin{236, 186, 140, 255};
constexpr rgba skin_dark{192, 132, 96, 255};
constexpr rgba bone{232, 226, 200, 255};
constexpr rgba bone_dark{170, 160, 136, 255};
}  // namespace pal

inline void fill_rect(image& img, int x0, int y0, int x1, int y1, rgba c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.set(x, y, c);
}

// Filled ellipse centred on (cx, cy) with radii rx, ry (half-pixel centres allowed).
inline void fill_ellipse(image& img, double cx, double cy, double rx, double ry, rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) img.set(x, y, c);
        }
}

inline void fill_circle(image& img, double cx, double cy, double r, rgba c) {
    fill_ellipse(img, cx, cy, r, r, c);
}

inline void line(image& img, int x0, int y0, int x1, int y1, rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Filled convex or concave polygon by the even-odd rule.
inline void fill_polygon(image& img, std::initializer_list<std::pair<double, double>> pts, rgba c) {
    if (pts.size() < 3) return;
    double ymin = 1e9, ymax = -1e9;
    for (auto& p : pts) { ymin = std::min(ymin, p.second); ymax = std::max(ymax, p.second); }
    for (int y = int(std::floor(ymin)); y <= int(std::ceil(ymax)); ++y) {
        double sy = y + 0.5;
        for (int x = 0; x < img.w; ++x) {
            double sx = x + 0.5;
            bool in = false;
            auto prev = *(pts.end() - 1);
            for (auto& p : pts) {
                if ((p.second > sy) != (prev.second > sy) &&
                    sx < (prev.first - p.first) * (sy - p.second) / (prev.second - p.second) + p.first)
                    in = !in;
                prev = p;
            }
            if (in) img.set(x, y, c);
        }
    }
}

// Shades every opaque pixel toward `light` on its upper-left edge and toward `dark` on its
// lower-right edge (the pixel's neighbour in that direction is transparent or another colour
// of lower alpha), giving every figure the same light from the upper left.
inline void shade(image& img, rgba light, rgba dark, rgba only = pal::clear) {
    image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            rgba p = src.get(x, y);
            if (p.a == 0) continue;
            if (only.a && !(p == only)) continue;
            bool edge_ul = src.get(x - 1, y).a == 0 || src.get(x, y - 1).a == 0;
            bool edge_dr = src.get(x + 1, y).a == 0 || src.get(x, y + 1).a == 0;
            if (edge_dr) img.set(x, y, dark);
            else if (edge_ul) img.set(x, y, light);
        }
}

// Draws the one-pixel ink outline around every opaque figure (4-neighbourhood).
// Leave a pixel of room at each side of the frame for it.
inline void outline(image& img, rgba c = pal::ink) {
    image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (src.get(x, y).a) continue;
            if (src.get(x - 1, y).a > 128 || src.get(x + 1, y).a > 128 ||
                src.get(x, y - 1).a > 128 || src.get(x, y + 1).a > 128)
                img.set(x, y, c);
        }
}

inline image flip_x(const image& src) {
    image out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.set(src.w - 1 - x, y, src.get(x, y));
    return out;
}

// Copies `src` onto `dst` with its top-left at (ox, oy), skipping transparent pixels.
inline void stamp(image& dst, const image& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            rgba p = src.get(x, y);
            if (p.a) dst.set(ox + x, oy + y, p);
        }
}

inline rgba mix(rgba a, rgba b, double t) {
    auto m = [t](int u, int v) { return std::uint8_t(std::lround(u + (v - u) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Draws a sprite from a picture written as text: one character per pixel, each row a string.
// `key` maps characters to colours; '.' and ' ' are transparent.
struct key_entry {
    char ch;
    rgba c;
};
inline image from_text(std::initializer_list<const char*> rows, std::initializer_list<key_entry> key) {
    int h = int(rows.size()), w = 0;
    for (const char* r : rows) w = std::max<int>(w, int(std::char_traits<char>::length(r)));
    image img(w, h);
    int y = 0;
    for (const char* r : rows) {
        for (int x = 0; r[x]; ++x)
            for (auto& k : key)
                if (k.ch == r[x]) img.set(x, y, k.c);
        ++y;
    }
    return img;
}

// A sprite from its frames (all the same size): origin, frame speed, and a collision box that
// is the whole frame unless one is given.
inline sprite_def sprite(std::string name, std::vector<image> frames, int xorig, int yorig,
                         double speed = 0, std::optional<sprite_box> box = std::nullopt) {
    sprite_def d;
    d.name = std::move(name);
    d.width = frames.front().w;
    d.height = frames.front().h;
    d.xorig = xorig;
    d.yorig = yorig;
    d.box = box ? *box : sprite_box{0, 0, d.width - 1, d.height - 1};
    d.frame_speed = speed;
    d.frames = std::move(frames);
    return d;
}

// Origin at the centre, box the whole frame: the usual for icons, panels and buttons.
inline sprite_def centred(std::string name, std::vector<image> frames, double speed = 0) {
    int w = frames.front().w, h = frames.front().h;
    return sprite(std::move(name), std::move(frames), w / 2, h / 2, speed);
}

}  // namespace qv::paint
