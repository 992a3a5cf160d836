// The seed pick-up an enemy sometimes drops: a random one of the twelve seeds, collected a
// moment after a touch lets go of it, or by itself after a while.
#pragma once

#include "runtime/entity.h"
#include "shared/crop_table.h"

namespace qv {

class item_seed : public entity {
  public:
    const crop_row* seed = nullptr;  // chosen when it appears
    void on_create() override;
    void on_timer(int n) override;
    void on_tap() override { hold_on(); }
    void on_held() override { hold_on(); }

  private:
    void hold_on();
};

}  // namespace qv
