// Drawing helpers shared by the platform's modal screens: shapes and text only, no input
// handling beyond the tap tracker in the header.
#include "platform/overlay_draw.h"

namespace qv::ui {

void veil(renderer& r, double alpha) {
    r.rect(0, 0, canvas_w, canvas_h, gradient::solid(black), alpha, false);
}

void panel(renderer& r, const ui_box& b) {
    // Painted back to front: the offset shadow, the filled face, then the two edges. The face is
    // opaque, so drawn any later it would cover the inner edge.
    r.rect(b.x1 + 4, b.y1 + 6, b.x2 + 4, b.y2 + 6, gradient::solid(black), 0.45, false);
    r.rect(b.x1, b.y1, b.x2, b.y2, gradient::vertical({28, 36, 84, 255}, {8, 10, 30, 255}), 1.0,
           false);
    r.rect(b.x1, b.y1, b.x2, b.y2, gradient::solid({150, 170, 235, 255}), 1.0, true);
    r.rect(b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3, gradient::solid({60, 72, 140, 255}), 1.0, true);
}

void button(renderer& r, const ui_box& b, std::string_view label, bool pressed, bool enabled,
            font_id f) {
    constexpr rgba blue{0, 0, 255, 255}, navy{0, 0, 128, 255};
    if (!enabled) {
        r.rect(b.x1, b.y1, b.x2, b.y2, gradient::solid(dark_grey), 1.0, false);
    } else {
        r.rect(b.x1, b.y1, b.x2, b.y2, gradient::vertical(blue, navy), 1.0, false);
        if (pressed) r.rect(b.x1, b.y1, b.x2, b.y2, gradient::solid(white), 0.3, false);
    }
    r.rect(b.x1, b.y1, b.x2, b.y2, gradient::solid(enabled ? silver : rgba{110, 110, 110, 255}),
           1.0, true);
    text_style st;
    st.font = f;
    st.h = halign::center;
    st.v = valign::middle;
    shadow_text(r, b.cx(), b.cy(), label, st);
}

void shadow_text(renderer& r, double x, double y, std::string_view s, text_style st) {
    // The shadow copies the whole style, so font, anchoring, scale and angle match the text above
    // it; only the colours differ.
    text_style shadow = st;
    shadow.colors = gradient::solid(black);
    r.text(x + 2, y + 2, s, shadow);
    // Text that is white at both left corners gets the white to silver shading; any other
    // colouring is kept as the caller gave it.
    if (st.colors.tl == white && st.colors.bl == white)
        st.colors = gradient::vertical(white, silver);
    r.text(x, y, s, st);
}

// Fills lines greedily, one paragraph at a time: each word is tried at the end of the current
// line, and if that is too wide the line goes out and the word starts the next. With room for
// seven equal characters, "one two three" becomes "one two" and "three".
std::string wrap(const font_metrics& m, font_id f, std::string_view s, double max_w) {
    std::string out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t nl = s.find('\n', start);
        std::string_view para = s.substr(start, nl == std::string_view::npos ? s.npos : nl - start);
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t sp = para.find(' ', i);
            // Two spaces in a row between words give an empty word here, so the wider gap is kept
            // while the line has room.
            std::string_view word = para.substr(i, sp == para.npos ? para.npos : sp - i);
            std::string trial = line.empty() ? std::string(word) : line + ' ' + std::string(word);
            // An empty line takes its word whatever the width, which keeps an over-long word whole
            // and puts no blank line before it.
            if (!line.empty() && m.text_width(f, trial) > max_w) {
                out += line;
                out += '\n';
                line = std::string(word);
            } else {
                line = std::move(trial);
            }
            if (sp == para.npos) break;
            i = sp + 1;
        }
        out += line;
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

}  // namespace qv::ui
