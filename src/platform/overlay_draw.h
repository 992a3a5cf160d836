// The shared look of the platform's modal screens (text dialog, consent form, house advert):
// veil, panel, buttons, shadowed and word-wrapped text, and tap tracking on a few boxes.
// Drawing only through renderer&; no game state and no SDL here.
#pragma once

#include <string>
#include <string_view>

#include "platform/render.h"

namespace qv {

struct ui_box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    double cx() const { return (x1 + x2) / 2; }
    double cy() const { return (y1 + y2) / 2; }
    double w() const { return x2 - x1; }
    double h() const { return y2 - y1; }
};

// A control is hit when the press and the release both land on it, so a finger that slides
// off a button before lifting does not trigger it.
class tap_tracker {
  public:
    void press(int target) { pressed_ = target; }
    // The target tapped by this release, or -1.
    int release(int target) {
        int hit = (pressed_ >= 0 && pressed_ == target) ? target : -1;
        pressed_ = -1;
        return hit;
    }
    int pressed() const { return pressed_; }
    void clear() { pressed_ = -1; }

  private:
    int pressed_ = -1;
};

namespace ui {

inline constexpr rgba white{255, 255, 255, 255};
inline constexpr rgba silver{192, 192, 192, 255};
inline constexpr rgba black{0, 0, 0, 255};
inline constexpr rgba yellow{255, 255, 0, 255};
inline constexpr rgba dark_grey{64, 64, 64, 255};

// The whole canvas dimmed behind a modal.
void veil(renderer& r, double alpha);
// A framed panel: a dark blue-black gradient with a light edge.
void panel(renderer& r, const ui_box& b);
// A button in the game's default blue scheme; pressed buttons darken, disabled ones go grey.
void button(renderer& r, const ui_box& b, std::string_view label, bool pressed, bool enabled,
            font_id f = font_id::buttons);
// Text in white shading to silver over a black shadow two pixels down and right.
void shadow_text(renderer& r, double x, double y, std::string_view s, text_style st);
// Breaks `s` into lines no wider than max_w (at spaces; a single over-long word stays whole).
// Existing line breaks are kept.
std::string wrap(const font_metrics& m, font_id f, std::string_view s, double max_w);

}  // namespace ui
}  // namespace qv
