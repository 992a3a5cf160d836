// The story told before the very first run: seven scenes of text over the night, the woods
// and the burning village, with the knight and the skeletons walking by. A tap moves on
// (15 steps after the last tap of a burst), Space skips to the run.
#pragma once

#include <string>
#include <string_view>

#include "runtime/entity.h"

namespace qv {

// The seven scenes' texts, in order.
std::string_view story_text(int scene);
constexpr int story_scenes = 7;

class story_controller : public entity {
  public:
    double scene = 0;
    std::string text;
    double box_alpha = 0;       // from -1 up to 1; the box shows above 0
    double tap_countdown = 15;  // steps before the first tap counts
    double fade = 0;            // the closing fade to black
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw(renderer& r) override;
    void on_tap_anywhere(double px, double py) override;
    void on_key_pressed(std::string_view key) override;

  private:
    void next_scene();
    void show_backdrop();
};

// The story's walkers: right by 2 a step, low on the screen, gone 120 past the right edge.
class story_walker : public entity {
  public:
    void on_step() override;
};

class story_knight : public story_walker {
  public:
    void on_create() override;
};

class story_bonesy : public story_walker {
  public:
    void on_create() override;
};

class story_backdrop : public entity {
  public:
    void on_create() override;
};

void register_story_room();

}  // namespace qv
