// Small rules of play the battle asks about again and again: equipped cards, active
// challenges and their counters, whether a level-up choice is open, directions on the field.
#pragma once

#include <string_view>

#include "state/store.h"

namespace qv {

class game;
class entity;

// A card counts while its id stands in any of the four slots.
bool card_equipped(const store_record& s, double card_id);
// A challenge counts while its id is one of the three on offer.
bool challenge_active(const store_record& s, double challenge_id);
// One step of a counting challenge: only while it is active and short of its goal; reaching
// the goal raises the flag that tells the player a reward is waiting.
void advance_challenge(store_record& s, double challenge_id, double& counter, double goal);

// True while a level-up choice stands over the field (always false until that screen exists).
bool levelup_open(game& g);

// Direction in degrees from one point to another: counter-clockwise, 0 right, y down.
double point_direction(double x1, double y1, double x2, double y2);
// The direction turned into [0, 360).
double wrap_degrees(double d);

// Challenge and card ids the battle uses.
namespace challenge_id {
constexpr double bossslayer = 0, headshotking = 2, vampire = 5;
}
namespace card_id {
constexpr double bossslayer = 2, lastresort = 3, criticalgold = 6, criticalheart = 7,
                 criticalxp = 8;
}

}  // namespace qv
