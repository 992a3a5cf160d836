// The last stage of the game's mix, shared by the desktop's and the browser's sound: every
// sound is summed at half its level, so several effects landing at once have room, and the sum
// is brought back up here, anything past 90 % of full scale bent smoothly toward 98 % instead
// of clipped. A single effect over the music is bent by a fifth of a decibel at most. Pure
// arithmetic, no sound.
#pragma once

#include <cmath>

namespace qv {

constexpr double mix_headroom = 0.5;  // the share of its level each sound is summed at
constexpr double limit_knee = 0.9;
constexpr double limit_ceiling = 0.98;  // approached, never reached

// One sample of the half-level sum (full scale 1) to the sample played (full scale 1).
inline double soft_limit(double half_level) {
    const double x = half_level / mix_headroom;
    const double a = std::fabs(x);
    if (a <= limit_knee) return x;
    const double span = limit_ceiling - limit_knee;
    const double bent = limit_knee + span * std::tanh((a - limit_knee) / span);
    return x < 0 ? -bent : bent;
}

}  // namespace qv
