// A panel over the settings screen, as the Accessibility and Language buttons open: the screen
// veiled, the framed panel with its heading, its buttons in front of it. It covers the whole
// screen for touches, so nothing beneath is pressed by mistake; a tap outside the drawn panel
// closes it.
#pragma once

#include "runtime/entity.h"
#include "ui/button.h"

namespace qv {

// Both stand over the middle of the screen, in front of everything of the screen beneath (the
// buttons that draw in the late pass and their press flashes included).
namespace settings_panel_layout {
constexpr double left = 40, right = 440, top = 120, bottom = 600;
constexpr double title_y = 160, close_y = 548;
constexpr double depth = button_depth_front - 100;
constexpr double button_depth = depth - 10;
}  // namespace settings_panel_layout

class settings_panel : public entity {
  public:
    void on_create() override;
    void on_late_draw(renderer& r) override;
    void on_tap() override;

  protected:
    virtual const char* heading() const = 0;
    // Takes the panel and its buttons away.
    virtual void close() = 0;
};

// A button on such a panel, in front of it; it goes with it.
class settings_panel_button : public def_button {
  public:
    void on_create() override;
    bool draws_late() const override { return true; }
};

}  // namespace qv
