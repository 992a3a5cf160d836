// The face of a card, drawn over the frame its caller has drawn: the one routine every card
// screen uses, so the face changes in one place.
#pragma once

#include "platform/render.h"

namespace qv {

class entity;

// Card ids that have a face; 0 is an empty slot and 1 is never stored.
bool card_has_face(double card_id);

// Draws the face of card `card_id` centred on the caller, at `scale` of a 96x132 card: the
// name, the art, the level, the description and the copies owned; nothing for an id without
// a face. `up_marker` asks for the sign that the card can be merged up (shown only when it has
// more copies than its level); the collection screen asks for it, nothing else does.
void draw_card(renderer& r, const entity& caller, double card_id, double scale,
               bool up_marker = false);

}  // namespace qv
