/*
 * Chooses a plate colour by luminance and keeps the drawing order intact around texts that have to
 * wait. text() holds a black text back until the next call tells whether it was a shadow, and the
 * other drawing calls run flush() first, so it still lands beneath what follows. plated() draws
 * plate and text and records them in shown_. Shapes drawn later drop the records they overlap
 * through covered(), and wash() repaints those that remain. begin_frame() empties this shared
 * state, so it has to come first.
 */
#include "platform/contrast_renderer.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Turns an sRGB channel of 0 to 255 into linear light of 0 to 1. The darkest values lie on a
// straight line: 10 gives 0.039 and is divided, 11 gives 0.043 and takes the power.
double linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// A colour at this luminance or above reads at 4.6:1 on black; one below it at 4.5:1 on white.
constexpr double light_from = 0.18;

// The colour mixed with white, just enough to be light.
rgba lifted(rgba c) {
    // Each pass mixes the result of the one before, so black climbs through 13, 37, 70 and 107 to
    // 144, where it passes the threshold. Step 20 would give pure white, so the loop cannot end on
    // a dark colour.
    for (int step = 1; relative_luminance(c) < light_from && step <= 20; ++step) {
        const double t = step / 20.0;
        auto mix = [t](std::uint8_t v) { return std::uint8_t(std::lround(v + (255 - v) * t)); };
        c = {mix(c.r), mix(c.g), mix(c.b), c.a};
    }
    return c;
}

bool black(const gradient& g) {
    for (rgba c : {g.tl, g.tr, g.br, g.bl})
        if (c.r != 0 || c.g != 0 || c.b != 0) return false;
    return true;
}

}  // namespace

double relative_luminance(rgba c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast_ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void contrast_renderer::flush() {
    // Cleared even when nothing is held, since a shape is about to end the run of text lines;
    // plated() sets it again for a held text.
    last_plate_.reset();
    if (!held_) return;
    const held_text t = std::move(*held_);
    held_.reset();
    plated(t.x, t.y, t.s, t.st, nullptr);
}

// Even a partial overlap drops a record, or a later wash would paint that text over what covers
// it. The comparisons are strict: plates that only share an edge, as stacked lines do, both stay.
void contrast_renderer::covered(double left, double top, double right, double bottom) {
    std::erase_if(shown_, [&](const plated_text& t) {
        return t.plate.left < right && left < t.plate.right && t.plate.top < bottom &&
               top < t.plate.bottom;
    });
}

void contrast_renderer::begin_frame(rgba clear) {
    shown_.clear();
    held_.reset();
    last_plate_.reset();
    to_.begin_frame(clear);
}
void contrast_renderer::end_frame() {
    flush();
    to_.end_frame();
}
void contrast_renderer::sprite(const sprite_def& spr, const sprite_draw& d) {
    // Before covered(), so that a held text under the sprite is recorded first and then dropped
    // like the others.
    flush();
    if (d.alpha > 0) {
        // Wide enough for any turn about its origin.
        const double reach = std::hypot(double(spr.width), double(spr.height)) *
                             std::max(std::abs(d.xscale), std::abs(d.yscale));
        covered(d.x - reach, d.y - reach, d.x + reach, d.y + reach);
    }
    to_.sprite(spr, d);
}
void contrast_renderer::rect(double x1, double y1, double x2, double y2, const gradient& g,
                             double alpha, bool outline) {
    flush();
    if (alpha > 0)
        covered(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
    to_.rect(x1, y1, x2, y2, g, alpha, outline);
}
void contrast_renderer::wash(rgba c, double alpha) {
    flush();
    to_.wash(c, alpha);
    // Goes straight to the wrapped renderer, not through plated(), which would change shown_
    // during the loop. The records stay, so a second wash repaints them too.
    for (const plated_text& t : shown_) {
        to_.rect(t.plate.left, t.plate.top, t.plate.right, t.plate.bottom,
                 gradient::solid(t.colour), t.st.alpha, false);
        to_.text(t.x, t.y, t.s, t.st);
    }
}
void contrast_renderer::line(double x1, double y1, double x2, double y2, rgba c, double alpha,
                             double width) {
    flush();
    if (alpha > 0)
        covered(std::min(x1, x2) - width, std::min(y1, y2) - width, std::max(x1, x2) + width,
                std::max(y1, y2) + width);
    to_.line(x1, y1, x2, y2, c, alpha, width);
}
void contrast_renderer::circle(double x, double y, double r, rgba c, double alpha, bool outline) {
    flush();
    if (alpha > 0) covered(x - r, y - r, x + r, y + r);
    to_.circle(x, y, r, c, alpha, outline);
}
void contrast_renderer::begin_layer(bool afresh) {
    flush();
    to_.begin_layer(afresh);
}
void contrast_renderer::end_layer() {
    flush();
    to_.end_layer();
}
void contrast_renderer::draw_layer() {
    flush();
    to_.draw_layer();
}
void contrast_renderer::kept_picture(const picture_key& key, double x1, double y1, double x2,
                                     double y2, const std::function<void(renderer&)>& draw) {
    flush();
    to_.kept_picture(key, x1, y1, x2, y2, draw);
}

void contrast_renderer::text(double x, double y, std::string_view s, const text_style& st) {
    if (held_) {
        const held_text& h = *held_;
        // The shadow lies to the right of its text and level or below, by at most 4: one held at
        // (102, 101) belongs to the same string at (100, 100).
        const double dx = h.x - x, dy = h.y - y;
        const bool its_shadow = h.s == s && h.st.font == st.font && h.st.h == st.h &&
                                h.st.v == st.v && h.st.xscale == st.xscale &&
                                h.st.yscale == st.yscale && h.st.angle == st.angle && dx > 0 &&
                                dx <= 4 && dy >= 0 && dy <= 4;
        if (its_shadow) {
            const held_text shadow = std::move(*held_);
            held_.reset();
            plated(x, y, s, st, &shadow);
            return;
        }
        flush();
    }
    if (black(st.colors)) {
        // The characters are copied because the view may not outlive this call.
        held_ = held_text{x, y, std::string(s), st};
        return;
    }
    plated(x, y, s, st, nullptr);
}

void contrast_renderer::plated(double x, double y, std::string_view s, const text_style& st,
                               const held_text* shadow) {
    (void)shadow;  // the plate hides it: black on black, or a blur on white
    if (st.alpha <= 0 || s.empty()) return;
    gradient g = st.colors;
    double brightest = 0;
    for (rgba c : {g.tl, g.tr, g.br, g.bl}) brightest = std::max(brightest, relative_luminance(c));
    // The brightest corner decides, so a fade from white to black counts as light and only its
    // dark corners are changed by lifted().
    const bool light = brightest >= light_from;
    if (light)
        for (rgba* c : {&g.tl, &g.tr, &g.br, &g.bl}) *c = lifted(*c);
    const double w = metrics().text_width(st.font, s) * st.xscale;
    const double h = metrics().text_height(st.font, s) * st.yscale;
    const double left = st.h == halign::left ? x : st.h == halign::center ? x - w / 2 : x - w;
    const double top = st.v == valign::top ? y : st.v == valign::middle ? y - h / 2 : y - h;
    constexpr double pad_x = 3, pad_y = 1;
    plate_edges p{left - pad_x, top - pad_y, left + w + pad_x, top + h + pad_y};
    // If one plate spans -1 to 23 and the next would span 19 to 43, the next starts at 23; the
    // text itself does not move.
    if (const auto& above = last_plate_; above && above->left < p.right && p.left < above->right &&
                                         above->top < p.top && p.top < above->bottom)
        p.top = above->bottom;
    const rgba plate = light ? rgba{0, 0, 0, 255} : rgba{255, 255, 255, 255};
    // Must run before the push_back below, or the new text would drop its own record.
    covered(p.left, p.top, p.right, p.bottom);
    to_.rect(p.left, p.top, p.right, p.bottom, gradient::solid(plate), st.alpha, false);
    last_plate_ = p;
    text_style lit = st;
    lit.colors = g;
    to_.text(x, y, s, lit);
    shown_.push_back({p, plate, x, y, std::string(s), lit});
}

}  // namespace qv
