// The text-input dialog: UTF-8 aware editing, taps on its buttons, and its drawing. The
// window's text input (IME, paste) is switched by the runtime, not here.
#include "services/text_dialog.h"

#include "platform/language.h"

#include <utility>
#include <vector>

namespace qv {

namespace {

constexpr int target_ok = 0, target_cancel = 1, target_panel = 2, target_outside = 3;

// Decodes one code point at s[i]; returns its length in bytes, or 0 for a broken sequence
// (bad lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF).
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    constexpr char32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Control characters, including line breaks, tabs, the C1 block and the Unicode line and
// paragraph separators: a one-line field has no use for any of them.
bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

// Removes the last whole code point.
void pop_code_point(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string_view tail_that_fits(const font_metrics& m, font_id f, std::string_view text,
                                double room) {
    if (!(room > 0)) return {};
    // No glyph that can be read is narrower than a pixel, so no more code points than the room
    // has pixels can show: the search starts from that tail, however long the text.
    const std::size_t most = room < 1e6 ? static_cast<std::size_t>(room) + 1 : text.size();
    std::vector<std::size_t> starts;  // where each code point of the tail begins
    std::size_t i = text.size();
    while (i > 0 && starts.size() < most) {
        --i;
        while (i > 0 && continuation(text[i])) --i;
        starts.push_back(i);
    }
    // starts runs from the last code point backwards; find the longest suffix that fits, the
    // width growing with every code point taken.
    std::size_t lo = 0, hi = starts.size();  // suffixes of lo code points fit; of hi + 1 not
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (m.text_width(f, text.substr(starts[mid - 1])) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo == 0 ? std::string_view{} : text.substr(starts[lo - 1]);
}

int text_dialog::open(std::string prompt, std::string default_text, std::size_t limit) {
    if (open_) finish(dialog_status::cancelled);
    open_ = true;
    limit_ = limit;
    id_ = next_id_++;
    prompt_ = std::move(prompt);
    text_.clear();
    append(default_text);
    blink_ = 0;
    taps_.clear();
    return id_;
}

void text_dialog::append(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::size_t len = decode(utf8, i, cp);
        if (len == 0) {
            ++i;  // skip a broken byte and look for the next good character
            continue;
        }
        if (!is_control(cp)) {
            if (text_.size() + len > limit_) break;
            text_.append(utf8.substr(i, len));
        }
        i += len;
    }
    blink_ = 0;  // the caret stays lit while typing
}

void text_dialog::text(std::string_view utf8) {
    if (open_) append(utf8);
}

void text_dialog::key(std::string_view name) {
    if (!open_) return;
    if (name == "backspace") {
        pop_code_point(text_);
        blink_ = 0;
    } else if (name == "return") {
        finish(dialog_status::ok);
    } else if (name == "back") {
        finish(dialog_status::cancelled);
    }
}

void text_dialog::answer(std::string text) {
    if (!open_) return;
    text_.clear();
    append(text);
    finish(dialog_status::ok);
}

void text_dialog::cancel() {
    if (open_) finish(dialog_status::cancelled);
}

void text_dialog::finish(dialog_status status) {
    dialog_result res;
    res.request_id = id_;
    res.status = status;
    if (status == dialog_status::ok) res.text = text_;
    results_.push_back(std::move(res));
    open_ = false;
    text_.clear();
    taps_.clear();
}

std::vector<dialog_result> text_dialog::take_results() {
    return std::exchange(results_, {});
}

ui_box text_dialog::panel_box() const {
    return {30, 260, 450, 540};
}
ui_box text_dialog::field_box() const {
    return {54, 372, 426, 428};
}
ui_box text_dialog::ok_box() const {
    return {54, 460, 228, 516};
}
ui_box text_dialog::cancel_box() const {
    return {252, 460, 426, 516};
}

void text_dialog::press(double x, double y) {
    if (!open_) return;
    int t = ok_box().contains(x, y)       ? target_ok
            : cancel_box().contains(x, y) ? target_cancel
            : panel_box().contains(x, y)  ? target_panel
                                          : target_outside;
    taps_.press(t);
}

void text_dialog::release(double x, double y) {
    if (!open_) return;
    int t = ok_box().contains(x, y)       ? target_ok
            : cancel_box().contains(x, y) ? target_cancel
            : panel_box().contains(x, y)  ? target_panel
                                          : target_outside;
    switch (taps_.release(t)) {
        case target_ok:
            finish(dialog_status::ok);
            break;
        case target_cancel:
        case target_outside:
            finish(dialog_status::cancelled);
            break;
        default:
            break;
    }
}

void text_dialog::draw(renderer& r) const {
    if (!open_) return;
    const font_metrics& m = r.metrics();
    ui::veil(r, 0.65);
    ui_box pb = panel_box();
    ui::panel(r, pb);

    text_style prompt_style;
    prompt_style.font = font_id::buttons;
    prompt_style.h = halign::center;
    prompt_style.v = valign::middle;
    std::string wrapped = ui::wrap(m, prompt_style.font, prompt_, pb.w() - 48);
    ui::shadow_text(r, pb.cx(), (pb.y1 + field_box().y1) / 2, wrapped, prompt_style);

    ui_box fb = field_box();
    r.rect(fb.x1, fb.y1, fb.x2, fb.y2,
           gradient::vertical({236, 236, 244, 255}, {255, 255, 255, 255}), 1.0, false);
    r.rect(fb.x1, fb.y1, fb.x2, fb.y2, gradient::solid({0, 0, 255, 255}), 1.0, true);

    // When the text is wider than the field, the end of it (where typing happens) stays seen.
    const font_id f = font_id::buttons;
    const double room = fb.w() - 28;
    const std::string_view shown = tail_that_fits(m, f, text_, room);
    text_style field_style;
    field_style.font = f;
    field_style.v = valign::middle;
    field_style.colors = gradient::solid({16, 16, 40, 255});
    const double tx = fb.x1 + 12;
    if (!shown.empty()) r.text(tx, fb.cy(), shown, field_style);

    if ((blink_ / 30) % 2 == 0) {
        double cx = tx + (shown.empty() ? 0 : m.text_width(f, shown)) + 2;
        double half = m.text_height(f, "Ag") / 2;
        if (half <= 0 || half > fb.h() / 2 - 4) half = fb.h() / 2 - 10;
        r.line(cx, fb.cy() - half, cx, fb.cy() + half, {16, 16, 40, 255}, 1.0, 2);
    }

    int held = taps_.pressed();
    ui::button(r, ok_box(), tr("OK"), held == target_ok, true);
    ui::button(r, cancel_box(), tr("Cancel"), held == target_cancel, true);
}

}  // namespace qv
