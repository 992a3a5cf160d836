// The wagon shop's controls: the six offer slots, the reroll button and the Done button.
// They are drawn over the shop's cover; all but Done go as soon as play pauses.
#pragma once

#include "ui/button.h"

namespace qv {

// One offer for gems, bought once. Its goods are drawn two steps after it appears; until
// then it shows no goods and sells nothing.
class btn_shop_slot : public def_button {
  public:
    double myType = 0;  // 0 item, 1 seed; set right after creation
    double myID = 0;    // item shop id or seed id, once drawn
    double myCost = 0;

    static constexpr int offer_timer = 0;
    static constexpr int offer_delay_steps = 2;

    void on_create() override;
    void on_timer(int n) override;
    bool draws_late() const override { return true; }
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;

    bool offered() const { return offered_; }

  private:
    bool offered_ = false;
};

// Six new offers for gems; the price grows with every reroll of the visit.
class btn_shop_reroll : public def_button {
  public:
    double reroll_cost = 0;

    void on_create() override;
    bool draws_late() const override { return true; }
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};

// Closes the shop and sends the wagon on; it sets out the gem chest beside itself.
class btn_shop_done : public def_button {
  public:
    void on_create() override;
    bool draws_late() const override { return true; }
    void refresh() override;
    void press() override;
};

}  // namespace qv
