// The Language choice of the settings screen: a small button beside Accessibility, showing
// the language spoken now in its own name, opens a panel with every language the game has.
// A choice is spoken at once (the screen is laid out again in it) and kept in the language
// file beside the save, never in the save.
#pragma once

#include <string>

#include "menus/settings_panel.h"
#include "ui/button.h"

namespace qv {

class kind_registry;

class btn_language : public def_button {
  public:
    void on_create() override;
    void press() override;
    void draw_label(renderer& r) override;
};

class language_panel : public settings_panel {
  protected:
    const char* heading() const override;
    void close() override;
};

class language_panel_button : public settings_panel_button {};

// One language of the list, by its code; the one spoken now stands out in yellow.
class btn_language_choice : public language_panel_button {
  public:
    std::string code;
    std::string native_name;
    void on_create() override;
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};

class btn_language_close : public language_panel_button {
  public:
    void on_create() override;
    void press() override;
};

// In the free room right of the Accessibility button; the panel where that one's stands, its
// languages two to a row.
namespace language_layout {
constexpr double button_x = 405, button_y = 376;
constexpr double first_y = 236, row_step = 66, close_y = settings_panel_layout::close_y;
constexpr double column_x[2] = {145, 335};
}  // namespace language_layout

bool language_panel_open(game& g);
void open_language_panel(game& g);
void close_language_panel(game& g);

void register_language_panel(kind_registry& k);

}  // namespace qv
