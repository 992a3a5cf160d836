// The seed bag: opened by a tapped, tilled plot, it pauses the run and shows one button per
// seed, an information box and a cancel button. A tap reads a seed; a double tap or a held
// finger plants it into the plot that opened the bag.
#pragma once

#include <string>

#include "ui/button.h"

namespace qv {

class game;

// Where the bag's parts stand: the box below the lowest plots (so the plot being planted stays
// in sight), the seeds below it in two rows (seven, then five) above the panel's tabs, and
// Cancel between them at the right.
namespace seed_bag_layout {
inline constexpr double box_x = 240, box_y = 480;
inline constexpr double cancel_x = 410, cancel_y = 574;
inline constexpr double upper_y = 640, lower_y = 720;
inline constexpr double spacing = 66;
inline constexpr int upper_count = 7;
}  // namespace seed_bag_layout

class btn_seed : public def_button {
  public:
    double myID = 0;
    std::string myDesc;
    double mySeed = 0;

    // A finger held this many steps plants the seed.
    static constexpr int plant_hold_steps = 12;
    // Hold counts from here on mean the hold has already planted (or tried to).
    static constexpr int hold_spent = 999;

    void on_create() override;
    void on_held() override;
    void on_double_tap() override;
    void on_timer(int n) override;  // timer 0: plant, one step after the trigger
    bool draws_late() const override { return true; }
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;

  private:
    void plant_next_step();
    void plant();
};

class seed_info_box : public entity {
  public:
    double myID = 0;
    std::string myName = tr("Farming Basics");
    std::string myDesc =
        tr("- Tap a Seed to see its Info.\n- Double Tap or Hold a Seed to Plant it.\n- Harvesting "
           "Crops rewards XP");

    void on_create() override;
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;
};

class btn_seed_cancel : public def_button {
  public:
    void on_create() override;
    void on_step() override;
    bool draws_late() const override { return true; }
    void press() override;
};

// Creates the bag's buttons and box; the plot that opens it pauses the run.
void open_seed_bag(game& g);
// Removes the bag and lets the run go on.
void close_seed_bag(game& g);

}  // namespace qv
