// Small rules of play the battle asks about again and again: whether a level-up choice is
// open, directions on the field. Cards and challenges are in state/rules.h.
#pragma once

#include <string_view>

#include "runtime/store.h"
#include "state/rules.h"

namespace qv {

class game;
class entity;

// True while a level-up choice stands over the field (always false until that screen exists).
bool levelup_open(game& g);

// One step of a missile's straight flight along its heading: it moves its speed times the
// game speed, is drawn over ground things, turned to its heading, fades in, and runs out of
// time (removed at 0). Arrows and enemy projectiles fly alike, also while play is paused.
void missile_flight_step(entity& e, double move_speed, double& ttl);

// Direction in degrees from one point to another: counter-clockwise, 0 right, y down.
double point_direction(double x1, double y1, double x2, double y2);
// The direction turned into [0, 360).
double wrap_degrees(double d);

}  // namespace qv
