// Extra drawing helpers for the interface and story art, on top of paint.h: ordered
// dithering between palette colours (the pictures never blend into off-palette colours),
// a small pixel font for words painted into pictures, and the see-through button plate.
#pragma once

#include <string_view>
#include <vector>

#include "assets/paint.h"

namespace qv::paint_ui {

using paint::pal::clear;

// 4x4 ordered-dither threshold in 0..15.
inline int bayer4(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return m[y & 3][x & 3];
}

// Chooses `a` or `b` at (x, y) so that a field of these pixels reads as the mix t (0 = a).
inline rgba dither(rgba a, rgba b, double t, int x, int y) {
    return (t * 16.0 > bayer4(x, y) + 0.5) ? b : a;
}

// Fills rows y0..y1 (and columns x0..x1) with a dithered ramp through `stops`, top to bottom.
inline void dither_ramp(image& img, int x0, int y0, int x1, int y1, std::vector<rgba> stops) {
    if (stops.empty() || y1 < y0) return;
    int n = int(stops.size()) - 1;
    for (int y = y0; y <= y1; ++y) {
        double t = (y1 == y0) ? 0.0 : double(y - y0) / (y1 - y0) * n;
        int i = std::min(int(t), std::max(n - 1, 0));
        double f = n == 0 ? 0.0 : t - i;
        for (int x = x0; x <= x1; ++x)
            img.set(x, y, n == 0 ? stops[0] : dither(stops[i], stops[i + 1], f, x, y));
    }
}

// Sets every opaque pixel of `img` that lies inside the ellipse to `c` (a soft pool of light
// or shadow painted over a picture that already has its shapes).
inline void recolour_ellipse(image& img, double cx, double cy, double rx, double ry, rgba from,
                             rgba to) {
    for (int y = int(cy - ry); y <= int(cy + ry); ++y)
        for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0 && img.get(x, y) == from) img.set(x, y, to);
        }
}

// A filled triangle, scanning only its own bounding box (cheap on wide pictures).
inline void fill_triangle(image& img, double ax, double ay, double bx, double by, double cx,
                          double cy, rgba c) {
    int x0 = int(std::floor(std::min({ax, bx, cx}))), x1 = int(std::ceil(std::max({ax, bx, cx})));
    int y0 = int(std::floor(std::min({ay, by, cy}))), y1 = int(std::ceil(std::max({ay, by, cy})));
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double sx = x + 0.5, sy = y + 0.5;
            double d1 = side(ax, ay, bx, by, sx, sy), d2 = side(bx, by, cx, cy, sx, sy),
                   d3 = side(cx, cy, ax, ay, sx, sy);
            bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) img.set(x, y, c);
        }
}

// A thick line made of round dabs.
inline void thick_line(image& img, double x0, double y0, double x1, double y1, double r, rgba c) {
    double len = std::hypot(x1 - x0, y1 - y0);
    int n = std::max(1, int(len * 2));
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        paint::fill_circle(img, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c);
    }
}

// A five-pointed star centred on (cx, cy), point up.
inline void fill_star(image& img, double cx, double cy, double r_out, double r_in, rgba c) {
    constexpr double pi = 3.14159265358979;
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        double a = -pi / 2 + i * pi / 5;
        double r = (i % 2) ? r_in : r_out;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    for (int i = 0; i < 10; ++i) {
        int j = (i + 1) % 10;
        fill_triangle(img, cx, cy, px[i], py[i], px[j], py[j], c);
    }
}

// ---------------------------------------------------------------------------------------------
// Pixel font: capitals, digits, a few signs and the small letters the title needs. Each glyph
// is 7 rows tall; its width is the longest row. 'X' marks a lit pixel.

struct glyph {
    char ch;
    const char* rows[7];
};

inline constexpr glyph font_glyphs[] = {
    {'A', {" XXX ", "X   X", "X   X", "XXXXX", "X   X", "X   X", "X   X"}},
    {'B', {"XXXX ", "X   X", "X   X", "XXXX ", "X   X", "X   X", "XXXX "}},
    {'C', {" XXX ", "X   X", "X    ", "X    ", "X    ", "X   X", " XXX "}},
    {'D', {"XXXX ", "X   X", "X   X", "X   X", "X   X", "X   X", "XXXX "}},
    {'E', {"XXXXX", "X    ", "X    ", "XXXX ", "X    ", "X    ", "XXXXX"}},
    {'F', {"XXXXX", "X    ", "X    ", "XXXX ", "X    ", "X    ", "X    "}},
    {'G', {" XXX ", "X   X", "X    ", "X XXX", "X   X", "X   X", " XXXX"}},
    {'H', {"X   X", "X   X", "X   X", "XXXXX", "X   X", "X   X", "X   X"}},
    {'I', {"XXX", " X ", " X ", " X ", " X ", " X ", "XXX"}},
    {'J', {"  XXX", "   X ", "   X ", "   X ", "X  X ", "X  X ", " XX  "}},
    {'K', {"X   X", "X  X ", "X X  ", "XX   ", "X X  ", "X  X ", "X   X"}},
    {'L', {"X    ", "X    ", "X    ", "X    ", "X    ", "X    ", "XXXXX"}},
    {'M', {"X   X", "XX XX", "X X X", "X X X", "X   X", "X   X", "X   X"}},
    {'N', {"X   X", "XX  X", "X X X", "X  XX", "X   X", "X   X", "X   X"}},
    {'O', {" XXX ", "X   X", "X   X", "X   X", "X   X", "X   X", " XXX "}},
    {'P', {"XXXX ", "X   X", "X   X", "XXXX ", "X    ", "X    ", "X    "}},
    {'Q', {" XXX ", "X   X", "X   X", "X   X", "X X X", "X  X ", " XX X"}},
    {'R', {"XXXX ", "X   X", "X   X", "XXXX ", "X X  ", "X  X ", "X   X"}},
    {'S', {" XXXX", "X    ", "X    ", " XXX ", "    X", "    X", "XXXX "}},
    {'T', {"XXXXX", "  X  ", "  X  ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'U', {"X   X", "X   X", "X   X", "X   X", "X   X", "X   X", " XXX "}},
    {'V', {"X   X", "X   X", "X   X", "X   X", "X   X", " X X ", "  X  "}},
    {'W', {"X   X", "X   X", "X   X", "X X X", "X X X", "XX XX", "X   X"}},
    {'X', {"X   X", "X   X", " X X ", "  X  ", " X X ", "X   X", "X   X"}},
    {'Y', {"X   X", "X   X", " X X ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'Z', {"XXXXX", "    X", "   X ", "  X  ", " X   ", "X    ", "XXXXX"}},
    {'0', {" XXX ", "X   X", "X  XX", "X X X", "XX  X", "X   X", " XXX "}},
    {'1', {" X ", "XX ", " X ", " X ", " X ", " X ", "XXX"}},
    {'2', {" XXX ", "X   X", "    X", "   X ", "  X  ", " X   ", "XXXXX"}},
    {'3', {"XXXX ", "    X", "    X", " XXX ", "    X", "    X", "XXXX "}},
    {'4', {"   X ", "  XX ", " X X ", "X  X ", "XXXXX", "   X ", "   X "}},
    {'5', {"XXXXX", "X    ", "XXXX ", "    X", "    X", "X   X", " XXX "}},
    {'6', {" XXX ", "X    ", "X    ", "XXXX ", "X   X", "X   X", " XXX "}},
    {'7', {"XXXXX", "    X", "   X ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'8', {" XXX ", "X   X", "X   X", " XXX ", "X   X", "X   X", " XXX "}},
    {'9', {" XXX ", "X   X", "X   X", " XXXX", "    X", "    X", " XXX "}},
    {'!', {"X", "X", "X", "X", "X", " ", "X"}},
    {'?', {" XXX ", "X   X", "    X", "   X ", "  X  ", "     ", "  X  "}},
    {'.', {" ", " ", " ", " ", " ", " ", "X"}},
    {',', {"  ", "  ", "  ", "  ", "  ", " X", "X "}},
    {'\'', {"X", "X", " ", " ", " ", " ", " "}},
    {'-', {"    ", "    ", "    ", "XXXX", "    ", "    ", "    "}},
    {'+', {"     ", "  X  ", "  X  ", "XXXXX", "  X  ", "  X  ", "     "}},
    {':', {" ", " ", "X", " ", " ", "X", " "}},
    {'/', {"    X", "    X", "   X ", "  X  ", " X   ", "X    ", "X    "}},
    {'&', {" XX  ", "X  X ", " XX  ", " XX X", "X  X ", "X  X ", " XX X"}},
    {'a', {"     ", "     ", " XXX ", "    X", " XXXX", "X   X", " XXXX"}},
    {'e', {"     ", "     ", " XXX ", "X   X", "XXXXX", "X    ", " XXXX"}},
    {'i', {" X", "  ", "XX", " X", " X", " X", "XXX"}},
    {'l', {"XX ", " X ", " X ", " X ", " X ", " X ", "XXX"}},
    {'u', {"     ", "     ", "X   X", "X   X", "X   X", "X  XX", " XX X"}},
    {'v', {"     ", "     ", "X   X", "X   X", "X   X", " X X ", "  X  "}},
};

inline const glyph* find_glyph(char ch) {
    for (const glyph& g : font_glyphs)
        if (g.ch == ch) return &g;
    if (ch >= 'a' && ch <= 'z') return find_glyph(char(ch - 'a' + 'A'));
    return nullptr;
}

inline int glyph_width(const glyph& g) {
    int w = 0;
    for (const char* r : g.rows) w = std::max<int>(w, int(std::char_traits<char>::length(r)));
    return w;
}

// Width in font pixels of one line of text (blank = 3, one pixel between glyphs).
inline int text_width(std::string_view text) {
    int w = 0;
    for (char ch : text) {
        const glyph* g = find_glyph(ch);
        w += (g ? glyph_width(*g) : 3) + 1;
    }
    return std::max(0, w - 1);
}

// Paints one line of text with its top-left at (x, y), each font pixel a `scale` block.
inline void draw_text(image& img, int x, int y, std::string_view text, rgba c, int scale = 1) {
    for (char ch : text) {
        const glyph* g = find_glyph(ch);
        if (!g) {
            x += 4 * scale;
            continue;
        }
        for (int row = 0; row < 7; ++row)
            for (int col = 0; g->rows[row][col]; ++col)
                if (g->rows[row][col] == 'X')
                    paint::fill_rect(img, x + col * scale, y + row * scale,
                                     x + col * scale + scale - 1, y + row * scale + scale - 1, c);
        x += (glyph_width(*g) + 1) * scale;
    }
}

// Paints text centred on cx, with a one-pixel ink outline of its own, over whatever is there.
inline void draw_text_outlined(image& img, int cx, int y, std::string_view text, rgba c,
                               int scale = 1, rgba ink = paint::pal::ink) {
    int w = text_width(text) * scale;
    image layer(w + 2, 7 * scale + 2);
    draw_text(layer, 1, 1, text, c, scale);
    paint::outline(layer, ink);
    paint::stamp(img, layer, cx - w / 2 - 1, y - 1);
}

// ---------------------------------------------------------------------------------------------
// Little figures that several pictures share. Each shades itself (light from the upper left)
// so it can be laid into a bigger picture; the caller outlines once at the end.
namespace shapes {

// A gold coin with a rim and a star stamped in the middle.
inline void coin(image& img, double cx, double cy, double r) {
    using namespace paint::pal;
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d > r) continue;
            rgba c = gold;
            if (d > r - 1.3)
                c = (dx + dy < 0) ? gold_light : gold_dark;
            else if (d > r - 3.2 && d <= r - 2.2)
                c = gold_dark;
            img.set(x, y, c);
        }
    if (r >= 6) fill_star(img, cx, cy + 0.3, r * 0.42, r * 0.18, gold_light);
}

// A cut gem: a crown of three facets over a pointed pavilion of two.
inline void gem(image& img, double cx, double cy, double rx, double ry) {
    using namespace paint::pal;
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (v < -1 || v > 1) continue;
            rgba c;
            if (v < -0.3) {
                if (std::abs(u) > 0.55 + 0.45 * (v + 1) / 0.7) continue;
                c = u < -0.3 ? white : (u <= 0.3 ? cyan : blue_light);
            } else {
                if (std::abs(u) > (1 - v) / 1.3) continue;
                c = u < -0.15 ? cyan : (u < 0.2 ? blue_light : blue);
                if (u > 0.2 && v > 0.45) c = blue_dark;
            }
            img.set(x, y, c);
        }
}

// A heart of two lobes and a point; r is about half its width.
inline void heart(image& img, double cx, double cy, double r, rgba c) {
    double lr = r * 0.56;
    paint::fill_circle(img, cx - r * 0.46, cy - r * 0.28, lr, c);
    paint::fill_circle(img, cx + r * 0.46, cy - r * 0.28, lr, c);
    fill_triangle(img, cx - r * 0.98, cy - r * 0.12, cx + r * 0.98, cy - r * 0.12, cx,
                  cy + r * 0.92, c);
}

// A padlock centred on (cx, cy), about 22 x 26.
inline void padlock(image& img, int cx, int cy, rgba metal) {
    using namespace paint::pal;
    for (int y = cy - 13; y <= cy; ++y)
        for (int x = cx - 9; x <= cx + 9; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - (cy - 3));
            if (d >= 5.5 && d <= 8.8 && y <= cy - 3) img.set(x, y, metal);
            if (d >= 5.5 && d <= 8.8 && y > cy - 3 && std::abs(x - cx) >= 6) img.set(x, y, metal);
        }
    paint::fill_rect(img, cx - 10, cy - 1, cx + 10, cy + 13, gold);
    paint::fill_rect(img, cx - 10, cy - 1, cx + 10, cy - 1, gold_light);
    paint::fill_rect(img, cx - 10, cy - 1, cx - 10, cy + 13, gold_light);
    paint::fill_rect(img, cx - 10, cy + 13, cx + 10, cy + 13, gold_dark);
    paint::fill_rect(img, cx + 10, cy, cx + 10, cy + 13, gold_dark);
    paint::fill_circle(img, cx, cy + 4.5, 2.2, ink);
    paint::fill_rect(img, cx - 1, cy + 5, cx, cy + 10, ink);
}

// A four-armed glint.
inline void sparkle(image& img, int x, int y, int len, rgba c) {
    for (int i = -len; i <= len; ++i) {
        img.set(x + i, y, c);
        img.set(x, y + i, c);
    }
    if (len >= 3) {
        img.set(x - 1, y - 1, c);
        img.set(x + 1, y - 1, c);
        img.set(x - 1, y + 1, c);
        img.set(x + 1, y + 1, c);
    }
}

}  // namespace shapes

// ---------------------------------------------------------------------------------------------
// The button plate: a frame laid over the colour scheme's gradient, so it is see-through in the
// middle. An ink rim, a bright inner edge at the top and left, a dark one at the bottom and
// right, and a faint gloss on the upper part keep every scheme reading as a raised button.

inline image plate(int w, int h) {
    using namespace paint::pal;
    image img(w, h);
    const rgba hi = with_alpha(white, 150), hi2 = with_alpha(white, 60);
    const rgba lo = with_alpha(black, 120), lo2 = with_alpha(black, 50);
    const rgba gloss = with_alpha(white, 26);
    for (int y = 2; y < h / 2 - 1; ++y)
        for (int x = 2; x < w - 2; ++x) img.set(x, y, gloss);
    for (int x = 1; x < w - 1; ++x) {
        img.set(x, 1, hi);
        img.set(x, 2, hi2);
        img.set(x, h - 2, lo);
        img.set(x, h - 3, lo2);
    }
    for (int y = 1; y < h - 1; ++y) {
        img.set(1, y, hi);
        img.set(w - 2, y, lo);
    }
    for (int x = 0; x < w; ++x) {
        img.set(x, 0, ink);
        img.set(x, h - 1, ink);
    }
    for (int y = 0; y < h; ++y) {
        img.set(0, y, ink);
        img.set(w - 1, y, ink);
    }
    // Rounded corners: the gradient under the corner pixel is hidden by ink.
    for (auto [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}})
        img.set(x, y, ink);
    return img;
}

}  // namespace qv::paint_ui
