// What the run controller brings onto the field when the main game screen opens.
#pragma once

namespace qv {

class game;

// Hooks for the field's ambient life and the first-run hints, created when the screen opens.
// Each creates its kinds by name, so nothing appears while those kinds are not in the game.
void create_field_life(game& g);
void create_first_run_hints(game& g);

}  // namespace qv
