// The game's art, in families; each family adds its sprites to the bank.
#pragma once

#include <span>

#include "assets/sprite_bank.h"

namespace qv {

void add_field_art(sprite_bank& bank);     // ground, plots, crops, grass, trees, obstacles, tower
void add_field_ground(sprite_bank& bank);  // the field's ground alone, the first part of the above
void add_field_things(sprite_bank& bank);  // the rest of the field's art
void add_enemy_art(sprite_bank& bank);     // the 21 enemy kinds
void add_effect_art(sprite_bank& bank);    // projectiles, effects, pick-ups, field life, chests
void add_ui_art(sprite_bank& bank);        // buttons, icons, panels, cards, confetti
void add_story_art(sprite_bank& bank);     // title, logo, banner, backdrop, story, hints

// The field's ground a band of rows at a time, the same picture as add_field_ground's.
std::unique_ptr<painting_in_steps> start_field_ground();
// The field's other art, the enemies and the effects, a few sprites a step.
std::unique_ptr<painting_in_steps> start_field_things();
std::unique_ptr<painting_in_steps> start_enemy_art();
std::unique_ptr<painting_in_steps> start_effect_art();

// The art the start paints over steps of its own, each beside the same art painted in one go:
// the two give the same sprites, pixel for pixel, in the same order.
struct art_in_steps {
    const char* what;
    void (*at_once)(sprite_bank&);
    std::unique_ptr<painting_in_steps> (*start)();
};
std::span<const art_in_steps> art_painted_in_steps();

}  // namespace qv
