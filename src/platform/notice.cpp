/*
 * Shows queued notices one at a time over the canvas, the front of queue_ being the one drawn. The
 * step counter left_ both times a notice out and fades the veil. Timeout, tap and closing key all
 * end in dismiss(), which brings up the next.
 */
#include "platform/notice.h"

#include <algorithm>

namespace qv {

namespace {
constexpr font_id notice_font = font_id::buttons_small;
constexpr double side = 24, pad = 18, hint_h = 26;
constexpr double line_h = 26;  // the small button font's line
}  // namespace

void notice_board::post(std::string text) {
    if (text.empty() || std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
    // A later post leaves the clock of the notice on show alone.
    if (queue_.empty()) left_ = show_steps;
    queue_.push_back(std::move(text));
}

const std::string* notice_board::current() const {
    return queue_.empty() ? nullptr : &queue_.front();
}

void notice_board::dismiss() {
    if (queue_.empty()) return;
    queue_.pop_front();
    left_ = show_steps;
    // A press begun on this notice must not close the next when it lifts.
    taps_.clear();
}

void notice_board::step() {
    if (!queue_.empty() && --left_ <= 0) dismiss();
}

ui_box notice_board::panel_for(int lines) {
    const double h = pad * 2 + line_h * std::max(lines, 1) + hint_h;
    return {side, 96, canvas_w - side, 96 + h};
}

void notice_board::draw(renderer& r) const {
    if (queue_.empty()) return;
    const font_metrics& m = r.metrics();
    // The width does not depend on the line count, so one line will do: 432 - 36 = 396 to wrap in.
    const ui_box inner = panel_for(1);
    const std::string text = ui::wrap(m, notice_font, queue_.front(), inner.w() - 2 * pad);
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const ui_box b = panel_for(lines);
    // The dimming behind it comes in over a quarter of a second and goes over the last half.
    const int shown = show_steps - left_;
    // The smaller ramp wins: with 15 steps left, 15 / 30 gives at most 0.5.
    const double alpha = std::clamp(std::min(shown / 15.0, left_ / 30.0), 0.0, 1.0);
    ui::veil(r, 0.35 * alpha);
    ui::panel(r, b);
    text_style st;
    st.font = notice_font;
    st.h = halign::center;
    st.v = valign::top;
    ui::shadow_text(r, b.cx(), b.y1 + pad, text, st);
    text_style hint;
    hint.font = font_id::stats_tiny;
    hint.h = halign::center;
    hint.v = valign::bottom;
    hint.colors = gradient::solid({170, 180, 220, 255});
    r.text(b.cx(), b.y2 - 10, "Tap to close", hint);
}

void notice_board::press(double, double) {
    // Position is ignored: the whole screen is one target, 0.
    taps_.press(0);
}

void notice_board::release(double, double) {
    if (taps_.release(0) == 0) dismiss();
}

void notice_board::key(std::string_view name) {
    if (name == "back" || name == "return" || name == "space") dismiss();
}

}  // namespace qv
