// The game's art, in families; each family adds its sprites to the bank.
#pragma once

#include "assets/sprite_bank.h"

namespace qv {

void add_field_art(sprite_bank& bank);     // ground, plots, crops, grass, trees, obstacles, tower
void add_field_ground(sprite_bank& bank);  // the field's ground alone, the first part of the above
void add_field_things(sprite_bank& bank);  // the rest of the field's art
void add_enemy_art(sprite_bank& bank);     // the 21 enemy kinds
void add_effect_art(sprite_bank& bank);    // projectiles, effects, pick-ups, field life, chests
void add_ui_art(sprite_bank& bank);        // buttons, icons, panels, cards, confetti
void add_story_art(sprite_bank& bank);     // title, logo, banner, backdrop, story, hints

}  // namespace qv
