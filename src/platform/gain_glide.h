// A group's gain moving in a straight line to a target over a whole number of steps, shared
// by the SDL and the silent audio so both glide alike. Pure arithmetic, no sound.
#pragma once

#include <algorithm>
#include <cmath>

namespace qv {

class gain_glide {
  public:
    // Heads for `gain` (held within 0 to 1), arriving after `ms` milliseconds of 60 steps a
    // second; 0 ms, or less than half a step, sets it at once.
    void set(double gain, int ms) {
        target_ = std::clamp(gain, 0.0, 1.0);
        steps_left_ = int(std::lround(std::max(ms, 0) * 60.0 / 1000.0));
        if (steps_left_ == 0)
            value_ = target_;
        else
            per_step_ = (target_ - value_) / steps_left_;
    }
    // One step further; true when the gain changed.
    bool update() {
        if (steps_left_ == 0) return false;
        value_ = --steps_left_ == 0 ? target_ : value_ + per_step_;
        return true;
    }
    double value() const { return value_; }

  private:
    double value_ = 1, target_ = 1, per_step_ = 0;
    int steps_left_ = 0;
};

}  // namespace qv
