// The frame pacer: holds the loop to 60 steps a second by sleeping, never by spinning, and
// measures how much of each step was spent working. It does not skip or merge steps.
#include <SDL.h>

#include <algorithm>

#include "platform/backend.h"

namespace qv {
namespace {

constexpr unsigned long long steps_per_second = 60;
// Further behind than this (a stall, a debugger, a suspended laptop), the pacer starts
// afresh from now instead of running a burst of steps to catch up.
constexpr unsigned long long max_steps_behind = 4;

}  // namespace

frame_pacer::frame_pacer() {
    freq_ = SDL_GetPerformanceFrequency();
    restart();
}

void frame_pacer::restart() {
    last_wake_ = SDL_GetPerformanceCounter();
    next_ = last_wake_ + freq_ / steps_per_second;
}

void frame_pacer::wait_next() {
    const unsigned long long period = freq_ / steps_per_second;
    unsigned long long now = SDL_GetPerformanceCounter();
    unsigned long long worked = now - last_wake_;
    if (now > next_ + max_steps_behind * period) next_ = now;
    // SDL_Delay sleeps whole milliseconds at least as long as asked: sleep the whole
    // milliseconds left and accept being up to one early, rather than spin for the rest.
    while (now < next_) {
        unsigned long long ms = (next_ - now) * 1000 / freq_;
        if (ms == 0) break;
        SDL_Delay(Uint32(ms));
        now = SDL_GetPerformanceCounter();
    }
    unsigned long long frame = std::max(now - last_wake_, 1ull);
    double sample = std::min(1.0, double(worked) / double(frame));
    busy_ = busy_ == 0 ? sample : busy_ * 0.9 + sample * 0.1;
    last_wake_ = now;
    next_ += period;
}

}  // namespace qv
