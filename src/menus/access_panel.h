// The accessibility switches of the settings screen. One button opens them in a panel over the
// screen, so the screen keeps its place for the other settings; each switch is saved in the
// game's own access file the moment it is flipped and shows at once.
#pragma once

#include "menus/settings_panel.h"
#include "ui/button.h"

namespace qv {

class kind_registry;

// Opens the panel with the four switches (or closes it when it is open).
class btn_accessibility : public def_button {
  public:
    void on_create() override;
    void press() override;
};

// The dark panel behind the switches.
class access_panel : public settings_panel {
  protected:
    const char* heading() const override;
    void close() override;
};

// The buttons on the panel, in front of it; they go with it.
class access_panel_button : public settings_panel_button {};

// One switch, by its row in access_rows: greyed out while off, like the sound switches.
template <int Row>
class access_switch : public access_panel_button {
  public:
    void on_create() override;
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};
using btn_access_colours = access_switch<0>;
using btn_access_contrast = access_switch<1>;
using btn_access_motion = access_switch<2>;
using btn_access_captions = access_switch<3>;

class btn_access_close : public access_panel_button {
  public:
    void on_create() override;
    void press() override;
};

// Where the panel stands: the Accessibility button between the shared controls and erasing
// progress; the panel over the middle of the screen, its switches in one column.
namespace access_layout {
constexpr double button_x = 240, button_y = 376;
constexpr double left = settings_panel_layout::left, right = settings_panel_layout::right;
constexpr double top = settings_panel_layout::top, bottom = settings_panel_layout::bottom;
constexpr double first_y = 230, row_step = 76, close_y = settings_panel_layout::close_y;
}  // namespace access_layout

bool access_panel_open(game& g);
void open_access_panel(game& g);
void close_access_panel(game& g);

void register_access_panel(kind_registry& k);

}  // namespace qv
