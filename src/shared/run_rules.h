// Small rules the day cycle shares: which cards are equipped, which challenges are running,
// and asking after a kind of a folder above by its name (the tower, the pause menu's buttons).
#pragma once

#include <cmath>
#include <string_view>

#include "runtime/game.h"
#include "runtime/store.h"
#include "state/rules.h"

namespace qv::run {

// Whether the day (a whole number kept as a double) is divisible by n.
inline bool divisible(double day, int n) {
    return std::fmod(day, n) == 0;
}

using qv::card_equipped;
using qv::challenge_active;
inline constexpr int card_steelforge = card_id::steelforge;
inline constexpr int card_heartystew = card_id::heartystew;
inline constexpr int card_inheritance = card_id::inheritance;
inline constexpr int card_mineshaft = card_id::mineshaft;

// The kind registered under `name`, or -1 when the game has no such kind.
kind_id kind_named(std::string_view name);
// True when a live instance of the named kind is in the room.
bool exists_named(game& g, std::string_view name);

// Where the tower stands; without a tower, where the screen places it.
struct point {
    double x, y;
};
point tower_position(game& g);

}  // namespace qv::run
