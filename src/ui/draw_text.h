// The game's usual text: shaded from one colour at the top to another at the bottom, over a
// black shadow two pixels down and right.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/language.h"
#include "platform/render.h"

namespace qv {

namespace colours {
constexpr rgba white{255, 255, 255, 255};
constexpr rgba silver{192, 192, 192, 255};
constexpr rgba black{0, 0, 0, 255};
constexpr rgba yellow{255, 255, 0, 255};
constexpr rgba orange{255, 160, 64, 255};
constexpr rgba red{255, 0, 0, 255};
constexpr rgba green{0, 200, 0, 255};  // a clear green, a step below lime
constexpr rgba lime{0, 255, 0, 255};
constexpr rgba purple{128, 0, 128, 255};
constexpr rgba blue{0, 0, 255, 255};
constexpr rgba navy{0, 0, 128, 255};
constexpr rgba maroon{128, 0, 0, 255};
constexpr rgba dark_green{0, 128, 0, 255};
constexpr rgba dark_grey{64, 64, 64, 255};
constexpr rgba grey{128, 128, 128, 255};
constexpr rgba aqua{0, 255, 255, 255};
constexpr rgba gold{255, 215, 0, 255};
}  // namespace colours

struct shaded_text {
    font_id font = font_id::buttons;
    halign h = halign::left;
    valign v = valign::top;
    rgba top = colours::white;
    rgba bottom = colours::silver;
    double alpha = 1;
    double shadow = 2;  // offset of the black shadow; 0 for none
    double shadow_alpha = 1;
    double xscale = 1, yscale = 1;
};

// The usual look, centred on its point, in white shading to silver or in one colour.
inline shaded_text centred_text(font_id font = font_id::buttons) {
    shaded_text t;
    t.font = font;
    t.h = halign::center;
    t.v = valign::middle;
    return t;
}
inline shaded_text centred_text(font_id font, rgba colour) {
    shaded_text t = centred_text(font);
    t.top = t.bottom = colour;
    return t;
}
// Centred, shading from `top` to `bottom`.
inline shaded_text centred_text(font_id font, rgba top, rgba bottom) {
    shaded_text t = centred_text(font);
    t.top = top;
    t.bottom = bottom;
    return t;
}

// A screen's heading in the large font, centred on its point, yellow shading to orange.
inline shaded_text yellow_heading() {
    shaded_text t = centred_text(font_id::title);
    t.top = colours::yellow;
    t.bottom = colours::orange;
    return t;
}

// Narrows a text that would be wider than its room, so it keeps clear of what stands beside it.
inline void narrow_to(const renderer& r, shaded_text& t, std::string_view s, double room) {
    const double width = r.metrics().text_width(t.font, s);
    if (width > room) t.xscale = room / width;
}

// Where a text meant for `x` goes so that it reads whole inside the 480-wide field: a text
// near an edge (a notice at a side plot, an enemy's name) moves in just far enough.
inline double kept_in_field(const renderer& r, double x, std::string_view s, font_id f,
                            halign h = halign::left) {
    constexpr double margin = 4;
    const double w = r.metrics().text_width(f, s);
    const double left = h == halign::center ? x - w / 2 : h == halign::right ? x - w : x;
    const double moved = std::clamp(left, margin, std::max(margin, canvas_w - margin - w));
    return x + (moved - left);
}

inline void draw_text_shadowed(renderer& r, double x, double y, std::string_view s,
                               const shaded_text& t = {}) {
    text_style st;
    st.font = t.font, st.h = t.h, st.v = t.v, st.xscale = t.xscale, st.yscale = t.yscale;
    if (t.shadow != 0) {
        st.colors = gradient::solid(colours::black);
        st.alpha = t.alpha * t.shadow_alpha;
        r.text(x + t.shadow, y + t.shadow, s, st);
    }
    st.colors = gradient::vertical(t.top, t.bottom);
    st.alpha = t.alpha;
    r.text(x, y, s, st);
}

}  // namespace qv
