#include "assets/app_icon.h"

#include <algorithm>
#include <cmath>

#include "assets/paint.h"

namespace qv {
namespace {

using paint::pal::grass_dark;
using paint::pal::grass_light;
using paint::pal::ink;

// `src` over `dst`, straight (not premultiplied) alpha.
rgba over(rgba dst, rgba src) {
    const double sa = src.a / 255.0, da = dst.a / 255.0, oa = sa + da * (1 - sa);
    if (oa <= 0) return {};
    auto ch = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
            std::uint8_t(std::lround(oa * 255))};
}

// How much of pixel (x, y) lies inside a square of side n with corners rounded by radius r,
// sampled 4x4 so the edge is smooth at small sizes.
double rounded_cover(int x, int y, int n, double r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
            double cx = std::clamp(px, r, n - r), cy = std::clamp(py, r, n - r);
            inside += std::hypot(px - cx, py - cy) <= r;
        }
    return inside / 16.0;
}

// The frame scaled by `k`: each source pixel repeated when k is whole, else each target pixel
// the average of the source area it covers (colours weighted by their opacity).
image scaled(const image& src, double k) {
    const int w = std::max(1, int(std::lround(src.w * k))),
              h = std::max(1, int(std::lround(src.h * k)));
    image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (k >= 1) {
                out.set(x, y, src.get(int(x / k), int(y / k)));
                continue;
            }
            double r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = int(y / k); sy < std::min(src.h, int((y + 1) / k + 0.999)); ++sy)
                for (int sx = int(x / k); sx < std::min(src.w, int((x + 1) / k + 0.999)); ++sx) {
                    rgba c = src.get(sx, sy);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a, n += 1;
                }
            if (a > 0)
                out.set(x, y,
                        {std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a),
                         std::uint8_t(a / n)});
        }
    return out;
}

void background(image& img) {
    const int n = img.w;
    const double radius = n * 0.2, border = std::max(1.0, n / 32.0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double cover = rounded_cover(x, y, n, radius);
            if (cover <= 0) continue;
            // Light from the upper left, as in all of the game's art.
            rgba c = paint::mix(grass_light, grass_dark, (x + 2.0 * y) / (3.0 * n));
            bool edge = rounded_cover(int(x - border), y, n, radius) < 1 ||
                        rounded_cover(int(x + border), y, n, radius) < 1 ||
                        rounded_cover(x, int(y - border), n, radius) < 1 ||
                        rounded_cover(x, int(y + border), n, radius) < 1;
            if (edge) c = ink;
            c.a = std::uint8_t(std::lround(cover * 255));
            img.set(x, y, c);
        }
    // A soft shadow where the tower stands.
    const double sx = n * 0.5, sy = n * 0.86, rx = n * 0.3, ry = n * 0.07;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double d = std::hypot((x + 0.5 - sx) / rx, (y + 0.5 - sy) / ry);
            if (d < 1 && img.get(x, y).a > 0 && img.get(x, y) != ink)
                img.set(
                    x, y,
                    over(img.get(x, y), with_alpha(grass_dark, std::uint8_t(150 * (1 - d * d)))));
        }
}

}  // namespace

image app_icon(const sprite_bank& bank, int size) {
    image img(size, size);
    background(img);
    const sprite_def& tower = bank.get("spr_tower");
    if (tower.frames.empty()) return img;
    const image& frame = tower.frames[0];
    // The tower fills most of the height; a whole scale when that is 1 or more.
    double k = size * 0.84 / frame.h;
    if (k >= 1) k = std::floor(k);
    image t = scaled(frame, k);
    const int left = (size - t.w) / 2, top = int(size * 0.9) - t.h;
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
            if (img.inside(left + x, top + y) && t.get(x, y).a > 0)
                img.set(left + x, top + y, over(img.get(left + x, top + y), t.get(x, y)));
    return img;
}

}  // namespace qv
