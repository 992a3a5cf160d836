// The interface art is built in three more files besides art_ui.cpp; each adds one family.
#pragma once

#include "assets/sprite_bank.h"

namespace qv {

void add_ui_icons(sprite_bank& bank);    // pick-up and stat icons, card frames, bursts, confetti
void add_ui_cards(sprite_bank& bank);    // spr_card_art: the twelve card emblems
void add_ui_buttons(sprite_bank& bank);  // the button plates and button pictures
void add_ui_panels(sprite_bank& bank);   // seed information box, starter kit

// The icons a sprite a step; the buttons a dozen plates a step, then a picture a step, the
// bestiary's arrows over steps of their own; the panels one a step, the starter kit's over
// steps of its own.
std::unique_ptr<painting_in_steps> start_ui_icons();
std::unique_ptr<painting_in_steps> start_ui_buttons();
std::unique_ptr<painting_in_steps> start_ui_panels();

}  // namespace qv
