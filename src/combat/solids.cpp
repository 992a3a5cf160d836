/*
 * Shows an obstacle as a still sprite over its shadow, layered by its y.
 */
#include "combat/solids.h"

#include "combat/shadows.h"

namespace qv {

void solid_obstacle::on_create() {
    set_sprite(sprite_name_);
    image_speed = 0;
    depth = -y;
}

void solid_obstacle::on_draw(renderer& r) {
    draw_shadow(*this, r);
    draw_self(r);
}

}  // namespace qv
