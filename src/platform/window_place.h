// Where the game's window opens: the size asked for on the command line, else the size and
// place it had when the game last closed (kept in window.ini in the game's folder, apart from
// the save), else the largest whole multiple of the canvas the screen holds. Plain C++: the
// SDL window asks it and applies the answer. Not here: fullscreen, which the command line and
// F11 choose.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct screen_rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct window_place {
    screen_rect r;              // the window's inside, in screen points
    bool has_position = false;  // false: centred on the first screen
    bool maximized = false;
};

// The file beside the save that keeps the window's last place.
constexpr const char* window_place_file = "window.ini";

// The remembered place from the file's text; nothing when it is missing or unusable.
std::optional<window_place> parse_window_place(std::string_view text);
std::string format_window_place(const window_place& p);

// The place to open at. `asked_w` and `asked_h` come from --window (0: not asked). `screens`
// are the usable areas of the connected screens, the first being the main one. A remembered
// position is kept only while enough of the window would show on some screen.
window_place start_place(const std::optional<window_place>& remembered, int asked_w, int asked_h,
                         const std::vector<screen_rect>& screens);

// The smallest window the game allows: a quarter of the canvas each way.
constexpr int min_window_w = 120, min_window_h = 200;

}  // namespace qv
