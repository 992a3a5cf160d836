/*
 * Fills the bank by running the five art families in turn.
 */
#include "assets/art.h"

namespace qv {

void build_all_sprites(sprite_bank& bank) {
    add_field_art(bank);
    add_enemy_art(bank);
    add_effect_art(bank);
    add_ui_art(bank);
    add_story_art(bank);
}

}  // namespace qv
