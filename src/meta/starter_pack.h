// The starter kit: three of every seed, given once per save when the home menu first opens,
// on a panel in front of everything that a tap closes once it has been up for a second.
#pragma once

#include "runtime/entity.h"

namespace qv {

class kind_registry;

class starter_pack : public entity {
  public:
    static constexpr double seeds_each = 3;
    static constexpr double ready_steps = 60;  // taps before this are ignored
    double ready = 0;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;
    void on_tap_anywhere(double px, double py) override;
};

void register_starter_pack(kind_registry& k);

}  // namespace qv
