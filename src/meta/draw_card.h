// The face of a card, drawn over the frame its caller has drawn: the one routine every card
// screen uses, so the face changes in one place.
#pragma once

#include <string_view>

#include "platform/render.h"

namespace qv {

class entity;

// Card ids that have a face; 0 is an empty slot and 1 is never stored.
inline bool card_has_face(double card_id) {
    return card_id >= 2 && card_id <= 13 && card_id == static_cast<int>(card_id);
}

// Draws the face of card `card_id` at the caller's position and scale (nothing for an id
// without a face). Until the card catalogue brings names and levels, the face shows the
// card's art over `caption`.
void draw_card(renderer& r, const entity& caller, double card_id, double scale,
               std::string_view caption);

}  // namespace qv
