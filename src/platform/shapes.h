// The geometry both real renderers share, so the desktop and the web draw alike: colours of a
// four-corner gradient, a rectangle's fill or its one-pixel edges, a thick line's corners and
// where each line of a text block starts. Pure arithmetic; no drawing.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/bounded.h"
#include "platform/render.h"

namespace qv {

// The share of a colour's own opacity that `alpha` leaves, 0 to 255; not a number gives 0.
inline std::uint8_t alpha_byte(double alpha, std::uint8_t a) {
    return std::uint8_t(
        bounded_int(std::round((alpha > 0 ? std::min(alpha, 1.0) : 0) * a), 0, 255));
}

inline rgba mix(rgba a, rgba b, double t) {
    const double k = t > 0 ? std::min(t, 1.0) : 0;
    auto m = [k](std::uint8_t p, std::uint8_t q) {
        return std::uint8_t(bounded_int(std::round(p + (double(q) - p) * k), 0, 255));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The colour of a gradient at (u, v) in [0, 1]^2 of its rectangle.
inline rgba sample(const gradient& g, double u, double v) {
    return mix(mix(g.tl, g.tr, u), mix(g.bl, g.br, u), v);
}

// Calls fill(x1, y1, x2, y2, corners) for the filled rectangle, or for each of its four
// one-pixel edges coloured from where they sit in the gradient.
template <class Fill>
void rect_parts(double x1, double y1, double x2, double y2, const gradient& g, bool outline,
                Fill&& fill) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (!outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
        fill(x1, y1, x2, y2, g);
        return;
    }
    double w = x2 - x1, h = y2 - y1;
    auto at = [&](double x, double y) { return sample(g, (x - x1) / w, (y - y1) / h); };
    auto edge = [&](double a, double b, double c, double d) {
        fill(a, b, c, d, gradient{at(a, b), at(c, b), at(c, d), at(a, d)});
    };
    edge(x1, y1, x2, y1 + 1);
    edge(x1, y2 - 1, x2, y2);
    edge(x1, y1 + 1, x1 + 1, y2 - 1);
    edge(x2 - 1, y1 + 1, x2, y2 - 1);
}

// The four corners (x, y in turn, in order round the quad) of a line `width` thick (at least
// 1) from (x1, y1) to (x2, y2); a line of no length is a square dot.
inline std::array<double, 8> line_corners(double x1, double y1, double x2, double y2,
                                          double width) {
    double half = std::max(width, 1.0) / 2;
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len < 1e-9)
        return {x1 - half, y1 - half, x1 + half, y1 - half,
                x1 + half, y1 + half, x1 - half, y1 + half};
    double nx = -dy / len * half, ny = dx / len * half;
    return {x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny};
}

// Drawing takes positions and sizes far past any screen (a range of 2e9 from an edited save,
// an entity thrown off to 1e12) in stride: corners are held within this reach of the canvas's
// corner, well outside it, so what shows on the canvas stays the same, and a shape with a
// coordinate that is not a number is not drawn at all. (The software renderer also takes
// seconds over a shape millions of pixels wide.)
inline constexpr double draw_reach = 1 << 12;
inline double within_reach(double v) {
    return std::clamp(v, -draw_reach, draw_reach);
}
inline bool drawable(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Cuts a line to the part within reach, keeping its direction; false when none of it is.
inline bool clip_to_reach(double& x1, double& y1, double& x2, double& y2) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    // Liang and Barsky: each side of the square narrows the span of t kept.
    auto side = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!side(-dx, x1 + draw_reach) || !side(dx, draw_reach - x1) || !side(-dy, y1 + draw_reach) ||
        !side(dy, draw_reach - y1))
        return false;
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx, y1 = oy + t0 * dy;
    x2 = ox + t1 * dx, y2 = oy + t1 * dy;
    return true;
}

// How a circle meets the canvas: not at all (nothing to draw), wholly covering it (a disc: the
// canvas filled), or in part (drawn as it is). A radius of 2e9 so never becomes a polygon of
// that size.
enum class circle_cover { none, all, part };
inline circle_cover circle_on_canvas(double x, double y, double r, bool outline) {
    const double nx = std::clamp(x, 0.0, double(canvas_w)) - x;
    const double ny = std::clamp(y, 0.0, double(canvas_h)) - y;
    const double nearest = std::hypot(nx, ny);
    const double fx = std::max(std::abs(x), std::abs(x - canvas_w));
    const double fy = std::max(std::abs(y), std::abs(y - canvas_h));
    const double farthest = std::hypot(fx, fy);
    if (outline)
        return r - 1 > farthest || r + 1 < nearest ? circle_cover::none : circle_cover::part;
    if (r + 1 < nearest) return circle_cover::none;
    return r > farthest + 1 ? circle_cover::all : circle_cover::part;
}

// How many segments make a circle of radius r look round: 16 to 160.
inline int circle_segments(double r) {
    return bounded_int(r * 1.5, 16, 160);
}

// Where a text block of bw x bh sits from its anchor, and where its line of width lw starts.
struct text_block {
    double w, h, ox, oy;
    text_block(const text_style& st, double bw, double bh)
        : w(bw),
          h(bh),
          ox(st.h == halign::left     ? 0
             : st.h == halign::center ? -bw / 2
                                      : -bw),
          oy(st.v == valign::top      ? 0
             : st.v == valign::middle ? -bh / 2
                                      : -bh) {}
    double line_x(const text_style& st, double lw) const {
        return ox + (st.h == halign::left ? 0 : st.h == halign::center ? (w - lw) / 2 : w - lw);
    }
    // The gradient's colour at a point of the block, relative to the anchor.
    rgba colour_at(const text_style& st, double x, double y) const {
        return sample(st.colors, w > 0 ? (x - ox) / w : 0, h > 0 ? (y - oy) / h : 0);
    }
};

}  // namespace qv
