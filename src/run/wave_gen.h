// Bringing the day's enemies in: every kind the day allows rolls its own chance on each call,
// on a wide ring around the tower far outside the screen, and a boss day brings its boss at
// once. The enemies themselves are created by their kind names.
#pragma once

#include <span>

#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/rng.h"

namespace qv {

// One call of the wave, for the run controller whose `spawn` and `spawnBoss` it lowers.
void wave_gen(hud& h);

struct wave_rule {
    const char* kind;
    bool (*allowed)(double day);
    double chance;        // percent per call
    double extra_chance;  // plus a fresh uniform draw from [0, extra_chance) percent
    double x_min, x_max;  // distance from the tower along the call's direction, horizontally
    double y_min, y_max;  // and vertically
};

struct boss_try {
    const char* kind;
    bool (*certain)(double day);   // days on which this boss always comes
    bool (*may_roll)(double day);  // days on which it rolls its chance
    double chance;                 // percent
    double dx, dy;                 // from the tower
};

std::span<const wave_rule> wave_rules();
std::span<const boss_try> boss_tries();

// Whether one try brings its boss on this day, rolling its chance where it has one.
bool boss_try_succeeds(const boss_try& t, double day, rng& random);
// The day's boss: the tries in their order, again from the top until one succeeds.
const boss_try& pick_boss(double day, rng& random);

}  // namespace qv
