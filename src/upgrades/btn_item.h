// An item button of the Items tab: uses one item while held, on the first step of the hold
// and then every 15 steps.
#pragma once

#include <string>

#include "ui/button.h"

namespace qv {

class btn_item : public def_button {
  public:
    double myID = 0;
    std::string myStat;  // the description
    double have = 0;

    press_trigger trigger() const override { return press_trigger::held; }
    int hold_period() const override { return 15; }
    bool draws_late() const override { return true; }
    bool can_press() const override;
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};

}  // namespace qv
