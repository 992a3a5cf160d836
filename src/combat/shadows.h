// Shadows on the ground: a slanted dark copy of the entity's frame under things that stand
// on the field, and a flat one further down under things that fly.
#pragma once

#include "runtime/entity.h"

namespace qv {

// Tower, ground enemies, chickens and mushrooms.
void draw_shadow(const entity& e, renderer& r);
// Flying enemies: only once they have mostly faded in.
void draw_shadow_flying(const entity& e, renderer& r);

}  // namespace qv
