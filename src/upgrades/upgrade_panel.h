// The upgrade panel at the bottom of the main game screen: four tabs that lay out six gold
// upgrades each (or the eight item buttons), and the upgrade button that sells one level.
#pragma once

#include <string>

#include "menus/button.h"

namespace qv {

class game;

// A tab: its tap closes the panel and, unless the wagon shop is open, lays out its buttons.
class upgrade_tab : public def_button {
  public:
    bool draws_late() const override { return true; }
    void press() override;

  protected:
    void set_up(const char* label, int first_id);
    // Lays out this tab's buttons.
    virtual void lay_out();
    int first_id_ = 1;
};

class btn_attack : public upgrade_tab {
  public:
    void on_create() override;
};
class btn_defense : public upgrade_tab {
  public:
    void on_create() override;
};
class btn_utility : public upgrade_tab {
  public:
    void on_create() override;
};
class btn_items : public upgrade_tab {
  public:
    void on_create() override;

  protected:
    void lay_out() override;
};

// Sells one level of one run stat for gold; re-reads everything from the state every step.
class btn_upgrade : public def_button {
  public:
    double myID = 0;
    double myStat = 0;
    std::string preStat, postStat;
    double nextStat = 0;
    double myCap = 0;
    double myCost = 0;
    double mylvl = 0;
    double capped = 0;
    double showNextStat = 0;
    double freeUpgrade = 0;

    bool draws_late() const override { return true; }
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};

// Creates the four tabs along the bottom of the main game screen (the room calls it).
void create_upgrade_tabs(game& g);
// Lays out the buttons of a tab: ids first_id to first_id + 5, bottom row first.
void open_upgrade_tab(game& g, int first_id);
void open_items_tab(game& g);
// Closes the panel: every upgrade and item button goes.
void close_menus(game& g);

// Where the panel's pieces stand.
namespace panel_layout {
constexpr double tab_w = 120, tab_h = 34;
constexpr double tab_y = canvas_h - tab_h / 2;
constexpr double button_w = 236;
constexpr double left_x = 120, right_x = 360;
// Rows between the panel's top and the tabs.
constexpr double rows_top = 602, rows_bottom = canvas_h - tab_h - 2, row_gap = 3;
}  // namespace panel_layout

}  // namespace qv
