// The night between two days of a run: the next day's wave, the day's income, the active
// items counting down, new mushrooms and field life, the crops growing, the daily perks and
// cards, and two challenges moving on.
#pragma once

#include "run/hud.h"
#include "runtime/game.h"

namespace qv {

// Turns the night into the next day. Runs for the run controller, whose wave fields it sets;
// it has no guard of its own and advances the day on every call.
void start_next_day(hud& h);

// Where the four daily texts stand: a column above the tower, 25 apart, from the top; the
// first this far above the tower's foot.
namespace day_texts {
constexpr double top_above_tower = 180;
constexpr double spacing = 25;
}  // namespace day_texts

}  // namespace qv
