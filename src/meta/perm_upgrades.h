// The permanent upgrades bought with gems between runs: the 18 base values every run starts
// from, their buttons on the permanent-upgrades screen and the screen's title.
#pragma once

#include <array>
#include <string>

#include "ui/button.h"
#include "upgrades/upgrade_table.h"

namespace qv {

class game;
class kind_registry;

// The same ids and labels as the run's gold upgrades; each row raises a `perm_` base, priced
// in gems by its `cost_perm_` field.
extern const std::array<upgrade_row, 18> perm_upgrade_rows;
const upgrade_row* perm_upgrade_row_of(int id);

// Whether the upgrade can be bought now: affordable and short of its cap. The cap is tested
// before the purchase, so the last purchase may carry the value past it.
bool perm_upgrade_open(const store_record& s, const upgrade_row& u);
// Buys one level when it is open: gems fall by the price, the value rises by its step, the
// level by 1 and the price by its growth. False (and nothing changed) when refused.
bool buy_perm_upgrade(store_record& s, const upgrade_row& u);

class btn_perm_upgrade : public def_button {
  public:
    double myID = 0;
    double myStat = 0;
    std::string preStat, postStat;
    double nextStat = 0;
    double myCost = 0;
    double myCap = 999999999;
    double capped = 0;
    double showNextStat = 0;

    void on_create() override;
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};

// "Permanent Upgrades" at the top, the gem balance at the bottom.
class show_menu_upgrades : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

// The 18 buttons in two columns, odd ids on the left and even ids on the right.
void fill_menu_upgrades(game& g);
void register_perm_upgrades(kind_registry& k);

}  // namespace qv
