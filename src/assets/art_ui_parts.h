// The interface art is built in three more files besides art_ui.cpp; each adds one family.
#pragma once

#include "assets/sprite_bank.h"

namespace qv {

void add_ui_icons(sprite_bank& bank);    // pick-up and stat icons, card frames, bursts, confetti
void add_ui_cards(sprite_bank& bank);    // spr_card_art: the twelve card emblems
void add_ui_buttons(sprite_bank& bank);  // the button plates and button pictures
void add_ui_panels(sprite_bank& bank);   // seed information box, starter kit

}  // namespace qv
