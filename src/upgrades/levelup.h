// The level-up: the overlay that pauses the run and offers three perks, its perk buttons and
// its confetti.
#pragma once

#include <string>

#include "ui/button.h"

namespace qv {

class game;

// Drawing orders, back to front: confetti, overlay, perk buttons, all over the paused screen.
constexpr double confetti_depth = button_depth - 100;
constexpr double levelup_depth = button_depth - 110;
constexpr double lvl_button_depth = button_depth - 120;

class show_levelup : public entity {
  public:
    double ray_angle = 0;
    double total_choices = 16.99;
    double slot_1 = 0, slot_2 = 0, slot_3 = 0;

    static constexpr int confetti_count = 500;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;

    // Draws the three different valid perk ids of an offer.
    void draw_offer();
};

class btn_lvl_upgrade : public def_button {
  public:
    double my_id = 0;
    std::string myHeader, myInfo, myLevel;
    double isNew = 0;

    static constexpr int texts_timer = 0;
    static constexpr int choice_timer = 1;
    static constexpr int delay_steps = 3;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    press_trigger trigger() const override { return press_trigger::release; }
    bool clicks() const override { return false; }
    bool draws_late() const override { return true; }
    void press() override;
    void draw_button(renderer& r) override;
};

class effect_confetti : public entity {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;
    // Reduced motion shows only every fourth piece; the rest still fall and take their random
    // numbers, so play goes on the same.
    bool shown = true;
};

// Opens the level-up overlay (and pauses) when the experience reaches the next level and no
// overlay is open.
void check_lvl_up(game& g);
// Fills a perk button's texts from its id.
void level_set_slot(btn_lvl_upgrade& b);

class kind_registry;
void register_levelup(kind_registry& k);

}  // namespace qv
