// The 24 crop plots: the bare ground of each (dirt_patch) and the plot itself (crop), which
// shows what grows there and answers the touches that till, plant and harvest it. What a plot
// holds lives in the state record, so the entities are only its face and its hands.
#pragma once

#include "runtime/entity.h"

namespace qv {

// The plot numbers the room hands out.
inline constexpr int plot_count = 24;

// Plots lie flat on the ground, beneath everything that stands on the field; the crop is
// drawn just above its patch.
inline constexpr double dirt_patch_depth = 110;
inline constexpr double crop_depth = dirt_patch_depth - 1;

// The plot's state values besides the crop ids.
namespace plot_state {
inline constexpr double tilled = 0, overgrown = 1, sprout_frame = 2;
}

class dirt_patch : public entity {
  public:
    double myID = 0;
    void on_create() override;
    void on_timer(int n) override;
};

class crop : public entity {
  public:
    static constexpr int day_timer = 0;
    double myID = 0;
    double tilled = 0;  // 1 once this touch has tilled the plot, so its release plants nothing

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;  // day_timer: the plot's daily tick
    void on_held() override;
    void on_release() override;
    void on_release_anywhere(double px, double py) override;

    // The plot's entries of the state record.
    double& state() const;
    double& days() const;

  private:
    void till();
    void harvest();
};

// The common end of every harvest, run by the plot being picked.
void harvest_crop(crop& c);

// True when no shop, no seed bag and no level-up choice is open: plots answer only then.
bool plots_free(game& g);

// A new day has begun: each plot grows for the day at a moment of its own, a little later.
void day_passes_on_the_plots(game& g);

// A sparkle of turned earth or picked fruit, over everything, fading as it rises.
class effect_harvest : public entity {
  public:
    double fade = 3;
    void on_create() override;
    void on_step() override;
};

}  // namespace qv
