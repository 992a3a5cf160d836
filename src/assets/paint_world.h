// Drawing helpers for the world art (field, enemies, effects): colour ramps so every material
// is lit from the upper left in its own hues, thick strokes, and the sprite_def builder.
// Built on paint.h; colours still come only from paint::pal.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assets/paint.h"

namespace qv::world {

namespace pal = paint::pal;

// Each palette colour with its lit and shadowed neighbour on the same material.
struct ramp_row {
    rgba base, lit, dim;
};
inline constexpr ramp_row ramps[] = {
    {pal::black, pal::grey_dark, pal::black},
    {pal::grey_dark, pal::grey, pal::black},
    {pal::grey, pal::grey_light, pal::grey_dark},
    {pal::grey_light, pal::white, pal::grey},
    {pal::white, pal::white, pal::grey_light},
    {pal::stone_dark, pal::stone, pal::grey_dark},
    {pal::stone, pal::stone_light, pal::stone_dark},
    {pal::stone_light, pal::white, pal::stone},
    {pal::grass_dark, pal::grass, pal::leaf_dark},
    {pal::grass, pal::grass_light, pal::grass_dark},
    {pal::grass_light, pal::green_light, pal::grass},
    {pal::leaf_dark, pal::leaf, pal::ink},
    {pal::leaf, pal::grass, pal::leaf_dark},
    {pal::soil_dark, pal::soil, pal::ink},
    {pal::soil, pal::soil_light, pal::soil_dark},
    {pal::soil_light, pal::sand, pal::soil},
    {pal::wood_dark, pal::wood, pal::soil_dark},
    {pal::wood, pal::wood_light, pal::wood_dark},
    {pal::wood_light, pal::sand, pal::wood},
    {pal::sand, pal::white, pal::wood_light},
    {pal::red_dark, pal::red, pal::purple_dark},
    {pal::red, pal::red_light, pal::red_dark},
    {pal::red_light, pal::pink, pal::red},
    {pal::orange, pal::gold, pal::red},
    {pal::gold_dark, pal::gold, pal::wood_dark},
    {pal::gold, pal::gold_light, pal::gold_dark},
    {pal::gold_light, pal::white, pal::gold},
    {pal::green_dark, pal::green, pal::leaf_dark},
    {pal::green, pal::green_light, pal::green_dark},
    {pal::green_light, pal::white, pal::green},
    {pal::teal, pal::cyan, pal::blue_dark},
    {pal::cyan, pal::white, pal::teal},
    {pal::blue_dark, pal::blue, pal::purple_dark},
    {pal::blue, pal::blue_light, pal::blue_dark},
    {pal::blue_light, pal::white, pal::blue},
    {pal::purple_dark, pal::purple, pal::ink},
    {pal::purple, pal::purple_light, pal::purple_dark},
    {pal::purple_light, pal::white, pal::purple},
    {pal::pink, pal::white, pal::red_light},
    {pal::skin, pal::sand, pal::skin_dark},
    {pal::skin_dark, pal::skin, pal::wood},
    {pal::bone, pal::white, pal::bone_dark},
    {pal::bone_dark, pal::bone, pal::stone},
    {pal::ink, pal::black, pal::ink},
};

inline rgba lit(rgba c) {
    for (const auto& r : ramps)
        if (r.base.r == c.r && r.base.g == c.g && r.base.b == c.b) return with_alpha(r.lit, c.a);
    return c;
}
inline rgba dim(rgba c) {
    for (const auto& r : ramps)
        if (r.base.r == c.r && r.base.g == c.g && r.base.b == c.b) return with_alpha(r.dim, c.a);
    return c;
}

// Lights every opaque pixel on the figure's upper-left rim and darkens it on the lower-right
// rim, each in the hues of its own material.
inline void shade(image& img) {
    image src = img;
    auto clear = [&](int x, int y) { return src.get(x, y).a < 128; };
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            rgba p = src.get(x, y);
            if (p.a < 128) continue;
            if (clear(x + 1, y) || clear(x, y + 1))
                img.set(x, y, dim(p));
            else if (clear(x - 1, y) || clear(x, y - 1))
                img.set(x, y, lit(p));
        }
}

// Fill and details done: rim light, then the ink outline around the figure.
inline void finish(image& img) {
    shade(img);
    paint::outline(img);
}

inline void px(image& img, int x, int y, rgba c) {
    img.set(x, y, c);
}

inline void rect(image& img, int x0, int y0, int x1, int y1, rgba c) {
    paint::fill_rect(img, x0, y0, x1, y1, c);
}

inline void disc(image& img, double cx, double cy, double r, rgba c) {
    paint::fill_circle(img, cx, cy, r, c);
}

inline void oval(image& img, double cx, double cy, double rx, double ry, rgba c) {
    paint::fill_ellipse(img, cx, cy, rx, ry, c);
}

// A stroke of round pen width 2r + 1 (r = 0 gives the one-pixel line).
inline void stroke(image& img, double x0, double y0, double x1, double y1, double r, rgba c) {
    if (r <= 0) {
        paint::line(img, int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)),
                    int(std::lround(y1)), c);
        return;
    }
    double len = std::hypot(x1 - x0, y1 - y0);
    int n = std::max(1, int(std::ceil(len * 2)));
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        disc(img, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r + 0.5, c);
    }
}

// Soft blob: concentric ellipses fading from `alpha` in the middle to nothing at the rim.
inline void soft_blob(image& img, double cx, double cy, double rx, double ry, rgba c,
                      double alpha) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = dx * dx + dy * dy;
            if (d >= 1.0) continue;
            double a = alpha * (1.0 - d) * (1.0 - d) * 255.0;
            if (a < 1) continue;
            img.set(x, y, with_alpha(c, std::uint8_t(std::min(255.0, a))));
        }
}

// Four-pointed glint, arms of length `r`.
inline void sparkle(image& img, int cx, int cy, int r, rgba c, rgba core) {
    for (int i = -r; i <= r; ++i) {
        img.set(cx + i, cy, c);
        img.set(cx, cy + i, c);
    }
    img.set(cx, cy, core);
}

// Small deterministic noise, so hand-scattered details look the same on every start.
struct noise {
    std::uint32_t s;
    explicit noise(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int range(int lo, int hi) { return lo + int(next() % std::uint32_t(hi - lo + 1)); }
    double real() { return (next() & 0xffffff) / double(0x1000000); }
};

// Point (x, y) turned by `deg` degrees (counter-clockwise on screen) around (cx, cy).
inline std::pair<double, double> turn(double x, double y, double cx, double cy, double deg) {
    double a = -deg * 3.14159265358979 / 180.0;
    double dx = x - cx, dy = y - cy;
    return {cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)};
}

struct frame_spec {
    const char* name;
    int w, h, xo, yo;
    sprite_box box;
    double speed;
    int frames;
};

// Builds a sprite by calling `draw(img, frame)` for each frame on a fresh transparent image.
inline sprite_def build(const frame_spec& s, const std::function<void(image&, int)>& draw) {
    sprite_def d;
    d.name = s.name;
    d.width = s.w;
    d.height = s.h;
    d.xorig = s.xo;
    d.yorig = s.yo;
    d.box = s.box;
    d.frame_speed = s.speed;
    for (int f = 0; f < s.frames; ++f) {
        image img(s.w, s.h);
        draw(img, f);
        d.frames.push_back(std::move(img));
    }
    return d;
}

}  // namespace qv::world
