// The upgrade panel at the bottom of the main game screen: four tabs that lay out six gold
// upgrades each (or the eight item buttons), and the upgrade button that sells one level.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/language.h"
#include "ui/button.h"

namespace qv {

class game;
class kind_registry;

// The four tabs, left to right: each lays out six gold upgrades from its first id, or, for the
// Items tab (first id 0), the eight item buttons.
struct upgrade_tab_row {
    const char* kind;
    const char* label;
    int first_id;
};
inline constexpr std::array<upgrade_tab_row, 4> upgrade_tab_rows{{
    {"btn_attack", N_("Attack"), 1},
    {"btn_defense", N_("Defense"), 7},
    {"btn_utility", N_("Utility"), 13},
    {"btn_items", N_("Items"), 0},
}};

// A tab: its tap closes the panel and, unless the wagon shop is open, lays out its buttons.
class upgrade_tab : public def_button {
  public:
    bool draws_late() const override { return true; }
    void press() override;

  protected:
    void set_up(const upgrade_tab_row& row);
    int first_id_ = 1;
};

// One kind per tab, told apart by its row.
template <std::size_t Row>
class upgrade_tab_kind : public upgrade_tab {
  public:
    void on_create() override { set_up(upgrade_tab_rows[Row]); }
};
using btn_attack = upgrade_tab_kind<0>;
using btn_defense = upgrade_tab_kind<1>;
using btn_utility = upgrade_tab_kind<2>;
using btn_items = upgrade_tab_kind<3>;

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
// Registers the four tab kinds under their names.
void register_upgrade_tabs(kind_registry& k);
// Lays out the buttons of a tab: ids first_id to first_id + 5, bottom row first.
void open_upgrade_tab(game& g, int first_id);
void open_items_tab(game& g);
// Closes the panel: every upgrade and item button goes.
void close_upgrade_panel(game& g);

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
