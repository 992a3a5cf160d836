#include "platform/window_place.h"

#include <algorithm>
#include <charconv>

#include "platform/bounded.h"
#include "platform/ini.h"
#include "platform/render.h"

namespace qv {
namespace {

// Room left above and below a fresh window for the title bar and a panel.
constexpr int frame_room = 60;
// A window keeps its remembered place while at least this much of it shows on a screen,
// enough to grab it by its title bar.
constexpr int min_visible = 64;
constexpr int max_side = 16384;

std::optional<int> whole(const std::string* s) {
    int v = 0;
    if (!s) return std::nullopt;
    auto r = std::from_chars(s->data(), s->data() + s->size(), v);
    if (r.ec != std::errc() || r.ptr != s->data() + s->size()) return std::nullopt;
    return v;
}

int overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

bool shows_on(const screen_rect& w, const screen_rect& s) {
    return overlap(w.x, w.x + w.w, s.x, s.x + s.w) >= min_visible &&
           overlap(w.y, w.y + w.h, s.y, s.y + s.h) >= min_visible / 2 && w.y >= s.y - min_visible;
}

// The largest whole multiple of the canvas that fits the screen with room for the frame;
// on a screen too small for even one, the canvas shrunk to fit.
void default_size(const screen_rect& s, int& w, int& h) {
    w = canvas_w;
    h = canvas_h;
    if (s.w <= 0 || s.h <= 0) return;
    int k = std::min(s.w / canvas_w, (s.h - frame_room) / canvas_h);
    if (k >= 1) {
        w = canvas_w * k;
        h = canvas_h * k;
        return;
    }
    double f = std::min(double(s.w) / canvas_w, double(s.h - frame_room) / canvas_h);
    w = bounded_int(canvas_w * f, min_window_w, max_side);
    h = bounded_int(canvas_h * f, min_window_h, max_side);
}

}  // namespace

std::optional<window_place> parse_window_place(std::string_view text) {
    ini_document doc = parse_ini(text);
    auto x = whole(doc.find("window", "x")), y = whole(doc.find("window", "y"));
    auto w = whole(doc.find("window", "width")), h = whole(doc.find("window", "height"));
    if (!w || !h || *w < min_window_w || *h < min_window_h || *w > max_side || *h > max_side)
        return std::nullopt;
    window_place p;
    p.r.w = *w;
    p.r.h = *h;
    // Compared without std::abs, which has no answer for the smallest int.
    auto near = [](int v) { return v >= -4 * max_side && v <= 4 * max_side; };
    if (x && y && near(*x) && near(*y)) {
        p.r.x = *x;
        p.r.y = *y;
        p.has_position = true;
    }
    p.maximized = whole(doc.find("window", "maximized")).value_or(0) == 1;
    return p;
}

std::string format_window_place(const window_place& p) {
    std::vector<std::pair<std::string_view, std::string>> entries;
    if (p.has_position) {
        entries.emplace_back("x", std::to_string(p.r.x));
        entries.emplace_back("y", std::to_string(p.r.y));
    }
    entries.emplace_back("width", std::to_string(p.r.w));
    entries.emplace_back("height", std::to_string(p.r.h));
    entries.emplace_back("maximized", p.maximized ? "1" : "0");
    return "; Where the game's window was when it last closed. Delete it to start afresh.\n" +
           write_ini_section("window", entries);
}

window_place start_place(const std::optional<window_place>& remembered, int asked_w, int asked_h,
                         const std::vector<screen_rect>& screens) {
    const screen_rect main = screens.empty() ? screen_rect{} : screens.front();
    window_place p;
    if (remembered) p = *remembered;
    if (asked_w > 0 && asked_h > 0) {
        p.r.w = asked_w;
        p.r.h = asked_h;
        p.maximized = false;
    } else if (!remembered) {
        default_size(main, p.r.w, p.r.h);
    }
    p.r.w = std::clamp(p.r.w, min_window_w, max_side);
    p.r.h = std::clamp(p.r.h, min_window_h, max_side);
    const screen_rect* on = screens.empty() ? nullptr : &screens.front();
    if (p.has_position) {
        auto it = std::find_if(screens.begin(), screens.end(),
                               [&](const screen_rect& s) { return shows_on(p.r, s); });
        p.has_position = it != screens.end();
        if (p.has_position) on = &*it;
    }
    // A window remembered from a larger screen shrinks to the one it opens on.
    if (remembered && !(asked_w > 0 && asked_h > 0) && on && on->w > 0 && on->h > 0) {
        p.r.w = std::clamp(p.r.w, min_window_w, std::max(min_window_w, on->w));
        p.r.h = std::clamp(p.r.h, min_window_h, std::max(min_window_h, on->h));
    }
    return p;
}

}  // namespace qv
