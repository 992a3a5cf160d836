/*
 * Keeps each drawing call of a frame as a draw_call and hands the original arguments on to next_
 * when there is one. begin_frame empties the list, the drawing methods append in call order, and
 * the list stays readable after end_frame until the next begin_frame. shown_frame compares such a
 * finished list with its own copy to spot an unchanged picture, and print writes it as text.
 * Washes and kept pictures are not overridden here, so they arrive as the rectangles and circles
 * the base class draws. estimated_metrics supplies text sizes worked out from character counts
 * alone.
 */
#include "platform/recording_renderer.h"

#include <algorithm>
#include <ostream>

#include "platform/shapes.h"

namespace qv {

void recording_renderer::begin_frame(rgba clear) {
    calls_.clear();
    clear_ = clear;
    if (next_) next_->begin_frame(clear);
}

void recording_renderer::end_frame() {
    if (next_) next_->end_frame();
}

void recording_renderer::sprite(const sprite_def& spr, const sprite_draw& d) {
    // Fields a kind of call does not use keep their defaults, so equality between two calls
    // depends only on what was drawn.
    draw_call c;
    c.k = draw_call::what::sprite;
    c.name = spr.name, c.frame = d.frame, c.x1 = d.x, c.y1 = d.y;
    c.xscale = d.xscale, c.yscale = d.yscale, c.angle = d.angle;
    c.colors = gradient::solid(d.tint), c.alpha = d.alpha;
    calls_.push_back(std::move(c));
    if (next_) next_->sprite(spr, d);
}

void recording_renderer::rect(double x1, double y1, double x2, double y2, const gradient& g,
                              double alpha, bool outline) {
    draw_call c;
    c.k = draw_call::what::rect;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.colors = g, c.alpha = alpha;
    c.outline = outline;
    calls_.push_back(std::move(c));
    if (next_) next_->rect(x1, y1, x2, y2, g, alpha, outline);
}

void recording_renderer::line(double x1, double y1, double x2, double y2, rgba col, double alpha,
                              double width) {
    draw_call c;
    c.k = draw_call::what::line;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.colors = gradient::solid(col);
    // The line's width is kept in radius, where print() reads it back.
    c.alpha = alpha, c.radius = width;
    calls_.push_back(std::move(c));
    if (next_) next_->line(x1, y1, x2, y2, col, alpha, width);
}

void recording_renderer::circle(double x, double y, double r, rgba col, double alpha,
                                bool outline) {
    draw_call c;
    c.k = draw_call::what::circle;
    c.x1 = x, c.y1 = y, c.radius = r, c.colors = gradient::solid(col), c.alpha = alpha;
    c.outline = outline;
    calls_.push_back(std::move(c));
    if (next_) next_->circle(x, y, r, col, alpha, outline);
}

void recording_renderer::text(double x, double y, std::string_view s, const text_style& st) {
    draw_call c;
    c.k = draw_call::what::text;
    c.name = std::string(s), c.x1 = x, c.y1 = y, c.colors = st.colors, c.alpha = st.alpha;
    c.xscale = st.xscale, c.yscale = st.yscale, c.angle = st.angle, c.font = st.font;
    c.h = st.h, c.v = st.v;
    // Measured sizes are unscaled, so the style's scale is applied first; ox and oy then lead from
    // the anchor to the block's top left corner.
    const text_block b(st, metrics_.text_width(st.font, s) * st.xscale,
                       metrics_.text_height(st.font, s) * st.yscale);
    c.box[0] = x + b.ox, c.box[1] = y + b.oy, c.box[2] = c.box[0] + b.w, c.box[3] = c.box[1] + b.h;
    calls_.push_back(std::move(c));
    if (next_) next_->text(x, y, s, st);
}

// Doubles are compared exactly, so the least movement counts as a new frame. The list is copied
// because the recorder clears its own at the next begin_frame.
bool shown_frame::same_as_shown(const recording_renderer& now) {
    // Until a first frame is stored, or after forget(), nothing matches, even an empty frame.
    if (known_ && now.clear_colour() == clear_ && now.calls() == calls_) return true;
    known_ = true;
    clear_ = now.clear_colour();
    calls_ = now.calls();
    return false;
}

namespace {
// #rrggbb, with a fourth pair only for a colour that is not opaque itself.
void put_colour(std::ostream& out, rgba c) {
    out << '#' << std::hex;
    // Each channel takes two digits: 5 gives 05, so (255, 5, 0) prints as #ff0500.
    for (int v : {c.r, c.g, c.b}) out << (v < 16 ? "0" : "") << v;
    if (c.a != 255) out << (c.a < 16 ? "0" : "") << int(c.a);
    // The stream's base is sticky; left at hex, the next sprite's frame 10 would print as a.
    out << std::dec;
}
void put_gradient(std::ostream& out, const gradient& g) {
    put_colour(out, g.tl);
    // A plain colour prints once; otherwise all four corners appear in the order tl, tr, br, bl.
    if (!(g.tl == g.tr && g.tl == g.br && g.tl == g.bl)) {
        for (rgba c : {g.tr, g.br, g.bl}) {
            out << '/';
            put_colour(out, c);
        }
    }
}
// One line per call: line breaks, quotes and backslashes inside a text are escaped.
std::string escaped(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\n')
            out += "\\n";
        else if (ch == '"' || ch == '\\')
            out += {'\\', ch};
        else
            out += ch;
    }
    return out;
}
}  // namespace

void recording_renderer::print(std::ostream& out) const {
    for (const draw_call& c : calls_) {
        switch (c.k) {
            case draw_call::what::sprite:
                out << "sprite " << c.name << ' ' << c.frame << " at " << c.x1 << ',' << c.y1
                    << " scale " << c.xscale << ',' << c.yscale << " angle " << c.angle;
                break;
            case draw_call::what::rect:
                out << (c.outline ? "rect_outline " : "rect ") << c.x1 << ',' << c.y1 << ' ' << c.x2
                    << ',' << c.y2;
                break;
            case draw_call::what::line:
                out << "line " << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2 << " width "
                    << c.radius;
                break;
            case draw_call::what::circle:
                out << (c.outline ? "circle_outline " : "circle ") << c.x1 << ',' << c.y1 << " r "
                    << c.radius;
                break;
            case draw_call::what::text:
                out << "text \"" << escaped(c.name) << "\" " << font_name(c.font) << " at " << c.x1
                    << ',' << c.y1 << " scale " << c.xscale << ',' << c.yscale << " angle "
                    << c.angle;
                break;
        }
        out << " colour ";
        put_gradient(out, c.colors);
        out << " alpha " << c.alpha;
        // The anchoring itself is not printed; its effect shows in the box.
        if (c.k == draw_call::what::text)
            out << " box " << c.box[0] << ',' << c.box[1] << ' ' << c.box[2] << ',' << c.box[3];
        out << '\n';
    }
}

namespace {
double size_of(font_id f) {
    switch (f) {
        case font_id::buttons:
            return 18;
        case font_id::buttons_small:
            return 13;
        case font_id::stats:
            return 15;
        case font_id::stats_tiny:
            return 11;
        case font_id::med_hud:
            return 22;
        case font_id::title:
            return 44;
        default:
            return 16;
    }
}
}  // namespace

double estimated_metrics::text_width(font_id f, std::string_view s) const {
    std::size_t longest = 0, cur = 0;
    for (char ch : s) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
        if (ch == '\n')
            longest = std::max(longest, cur), cur = 0;
        else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++cur;
    }
    // The last line has no break to close it, so cur still competes here. "ab\ncde" in buttons
    // gives 3 * 18 * 0.6 = 32.4.
    return double(std::max(longest, cur)) * size_of(f) * 0.6;
}

double estimated_metrics::text_height(font_id f, std::string_view s) const {
    // Empty text is still one line high, and a trailing break adds a line.
    return double(1 + std::count(s.begin(), s.end(), '\n')) * size_of(f) * 1.2;
}

}  // namespace qv
