// Pixel images and sprite definitions, built by the game's own code at start-up.
// Pure data: no SDL here. The platform layer turns these into textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const rgba&) const = default;
};

constexpr rgba with_alpha(rgba c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

// A width x height block of straight (not premultiplied) RGBA pixels, row by row.
struct image {
    int w = 0, h = 0;
    std::vector<rgba> px;

    image() = default;
    image(int width, int height) : w(width), h(height), px(std::size_t(width) * height) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    rgba get(int x, int y) const { return inside(x, y) ? px[std::size_t(y) * w + x] : rgba{}; }
    void set(int x, int y, rgba c) {
        if (inside(x, y)) px[std::size_t(y) * w + x] = c;
    }
};

// Collision box in frame pixels, edges inclusive: a 16x16 box is left 0, right 15.
struct sprite_box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One named sprite: every frame has the same size. The origin is the point drawn at the
// entity's position and the centre of its scaling and rotation.
struct sprite_def {
    std::string name;
    int width = 0, height = 0;
    int xorig = 0, yorig = 0;
    sprite_box box;
    // Frames advanced per step when an entity shows this sprite with image speed 1.
    double frame_speed = 1.0;
    std::vector<image> frames;
};

}  // namespace qv
