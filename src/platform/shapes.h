// The geometry both real renderers share, so the desktop and the web draw alike: colours of a
// four-corner gradient, a rectangle's fill or its one-pixel edges, a thick line's corners and
// where each line of a text block starts. Pure arithmetic; no drawing.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/render.h"

namespace qv {

inline rgba mix(rgba a, rgba b, double t) {
    auto m = [t](std::uint8_t p, std::uint8_t q) {
        return std::uint8_t(std::lround(p + (double(q) - p) * std::clamp(t, 0.0, 1.0)));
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
