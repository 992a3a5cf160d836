/*
 * Shows queued messages one at a time until a tap, a key or the countdown removes the front one.
 * Posts gather in incoming_, and step() moves them to queue_ only after counting down, so a new
 * message starts with its full time. left_ ties the parts together: step() lowers it, dismiss()
 * refills it for the next message, and draw() derives the fade from it.
 */
#include "services/notice.h"

#include "platform/language.h"

#include <algorithm>

namespace qv {

namespace {
constexpr font_id notice_font = font_id::buttons_small;
constexpr double side = 24, pad = 18, hint_h = 26;
// Lines still too wide after wrapping at spaces hold one long word, such as a folder's path:
// they are broken after a '/' where one fits, else wherever the width runs out.
std::string break_long_lines(const font_metrics& m, const std::string& text, double max_w) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string line =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        while (line.size() > 1 && m.text_width(notice_font, line) > max_w) {
            // Starting at one byte makes every pass shorten the line, so the loop ends even when
            // nothing fits the width.
            std::size_t fit = 1;
            while (fit < line.size() && m.text_width(notice_font, line.substr(0, fit + 1)) <= max_w)
                ++fit;
            // The search covers only the bytes that fit, so a cut after the slash fits too; a
            // slash at index 0 does not count. For "/data/game/save" with fit 8, the slash at 5
            // gives a cut of 6 and leaves "game/save".
            const std::size_t slash = line.rfind('/', fit - 1);
            const std::size_t cut = slash != std::string::npos && slash > 0 ? slash + 1 : fit;
            out += line.substr(0, cut);
            out += '\n';
            line.erase(0, cut);
        }
        out += line;
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

}  // namespace

bool notice_board::waiting(std::string_view text) const {
    return std::find(queue_.begin(), queue_.end(), text) != queue_.end() ||
           std::find(incoming_.begin(), incoming_.end(), text) != incoming_.end();
}

void notice_board::post(std::string text) {
    if (muted_ || text.empty() || waiting(text)) return;
    // Must come before the move below, while text still holds the message.
    if (on_post) on_post(text);
    incoming_.push_back(std::move(text));
}

void notice_board::post_recorded(std::string text) {
    if (!text.empty() && !waiting(text)) incoming_.push_back(std::move(text));
}

const std::string* notice_board::current() const {
    return queue_.empty() ? nullptr : &queue_.front();
}

void notice_board::dismiss() {
    if (queue_.empty()) return;
    queue_.pop_front();
    left_ = show_steps;
    // A press begun on the old message must not close the next one on release.
    taps_.clear();
}

void notice_board::step() {
    if (!queue_.empty() && --left_ <= 0) dismiss();
    if (incoming_.empty()) return;
    if (queue_.empty()) left_ = show_steps;
    for (std::string& text : incoming_) queue_.push_back(std::move(text));
    incoming_.clear();
}

ui_box notice_board::panel_for(int lines, double line_h) {
    const double h = pad * 2 + line_h * std::max(lines, 1) + hint_h;
    return {side, 96, canvas_w - side, 96 + h};
}

void notice_board::draw(renderer& r) const {
    if (queue_.empty()) return;
    const font_metrics& m = r.metrics();
    double line_h = m.text_height(notice_font, "Ag");
    // Negated so that a NaN height also falls back to 26.
    if (!(line_h > 0 && line_h < 60)) line_h = 26;
    // The panel's width does not depend on the line count, so one line is enough to find the wrap
    // width.
    const ui_box inner = panel_for(1, line_h);
    const double width = inner.w() - 2 * pad;
    const std::string text =
        break_long_lines(m, ui::wrap(m, notice_font, queue_.front(), width), width);
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const ui_box b = panel_for(lines, line_h);
    // The dimming behind it comes in over a quarter of a second and goes over the last half.
    const int shown = show_steps - left_;
    // The smaller ramp wins: 6 steps in gives 6/15 = 0.4, and 15 steps left gives 15/30 = 0.5.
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
    r.text(b.cx(), b.y2 - 10, tr("Tap to close"), hint);
}

void notice_board::press(double, double) {
    // The whole screen is one target, 0, so the position is ignored.
    taps_.press(0);
}

void notice_board::release(double, double) {
    if (taps_.release(0) == 0) dismiss();
}

void notice_board::key(std::string_view name) {
    if (name == "back" || name == "return" || name == "space") dismiss();
}

}  // namespace qv
