// Everything that makes the platform's runtime into this game: its kinds, its rooms, its
// start-up sequence, the per-step duties of the state record and the built-in player.
#pragma once

#include "app/app.h"

namespace qv {

// Registers every kind and room once; safe to call again.
void register_content();
content game_content();

// The game-start sequence: random numbers, adverts and consent, the state record's resets,
// the screen kept awake; then the first room.
void game_start(game& g, const options& opt, bool first_start);

}  // namespace qv
