// The field's ambient life: the chicken that wanders across and can be caught, birds that fly
// over and scatter when touched, cloud shadows drifting by, grass tufts and swaying trees.
// None of it is saved; only what catching a chicken gives lasts.
#pragma once

#include "runtime/entity.h"

namespace qv {

class chicken : public entity {
  public:
    static constexpr double step_chance = 10, step_len = 4;
    void on_create() override;
    void on_step() override;  // also while play is paused
    void on_held() override;
    void on_draw(renderer& r) override;
};

class bird : public entity {
  public:
    double happy = 0;  // 1 once touched: it has turned away and will soon be gone
    static constexpr int flee_steps = 150;
    void on_create() override;
    void on_step() override;
    void on_held() override;
    void on_timer(int n) override;
    void on_draw(renderer& r) override;
};

class effect_cloud_shadow : public entity {
  public:
    double mySpeed = 0;
    void on_create() override;
    void on_step() override;
};

class grass : public entity {
  public:
    bool placed = false;  // true once it stands clear of trees, plots and other tufts
    void on_create() override;
    void on_step() override;
};

// Moves every tuft that is not yet placed to a free spot, finding its neighbours through a
// grid of cells rather than by looking at every other tuft.
void place_grass(game& g);

class tree : public entity {
  public:
    void on_create() override;
    void on_timer(int n) override;  // timer 0: a gentle sway
};

}  // namespace qv
