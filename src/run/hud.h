// The run controller's kind: it opens the main game screen, ticks the day cycle every 3 steps,
// watches for a level-up and for the tower's fall, and takes the screen's keys.
#pragma once

#include <string_view>

#include "shared/run_controller.h"

namespace qv {

class hud : public run_controller {
  public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_late_draw(renderer& r) override;
    void on_back_key() override;
    void on_key_pressed(std::string_view key) override;
    void on_key_held(std::string_view key) override;

    // One tick of the day cycle (the timer's work after re-arming itself).
    void tick();

  private:
    void apply_run_start_cards();
    void dusk_tick();
};

}  // namespace qv
