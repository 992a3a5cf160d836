/*
 * Both routines start from the same faint black copy of the entity's current frame, then set their
 * own offset, height and tilt. The entity itself is left unchanged, and one without frames is
 * skipped.
 */
#include "combat/shadows.h"

#include <cmath>

#include "platform/bounded.h"

namespace qv {

namespace {
constexpr rgba shadow_black{0, 0, 0, 255};
constexpr double shadow_alpha = 0.2;

sprite_draw frame_of(const entity& e) {
    sprite_draw d;
    d.frame = frame_at(e.image_index, int(e.sprite->frames.size()));
    d.tint = shadow_black;
    d.alpha = shadow_alpha;
    d.xscale = e.image_xscale;
    return d;
}
}  // namespace

void draw_shadow(const entity& e, renderer& r) {
    if (!e.sprite || e.sprite->frames.empty()) return;
    sprite_draw d = frame_of(e);
    // The absolute scale keeps the shadow to the right of a mirrored sprite too: 48 wide at scale
    // -1 still gives 8 pixels.
    d.x = e.x + e.sprite->width * std::abs(e.image_xscale) / 6;
    d.y = e.y - e.sprite->height * std::abs(e.image_yscale) / 16;
    d.yscale = e.image_yscale + 0.05;
    d.angle = 340;
    r.sprite(*e.sprite, d);
}

void draw_shadow_flying(const entity& e, renderer& r) {
    if (!e.sprite || e.sprite->frames.empty() || e.image_alpha <= 0.5) return;
    sprite_draw d = frame_of(e);
    d.x = e.x + 2;
    d.y = e.y + e.sprite->height * std::abs(e.image_yscale);
    d.yscale = 1;
    d.angle = 346;
    r.sprite(*e.sprite, d);
}

}  // namespace qv
