#include "farm/hints.h"

#include <algorithm>

#include "shared/layout.h"

namespace qv {

namespace {
// Over the field and its life, beneath the run's band and menus.
constexpr double hint_depth = -4500;
}  // namespace

void first_run_hint::place(const char* sprite_name, double px, double py, double start_fade) {
    set_sprite(sprite_name);
    image_speed = 0;
    depth = hint_depth;
    x = xstart = px;
    y = ystart = py;
    fade = start_fade;
}

void first_run_hint::on_step() {
    fade += fade_step;
    if (fade > gone_above) destroy();
}

void first_run_hint::on_draw(renderer& r) {
    if (fade <= 0) return;
    image_alpha = std::min(fade, 1.0);
    draw_self(r);
}

// Visible after 80 steps, solid from 480, gone at 1 080.
void tut_plantseeds::on_create() {
    place("spr_tut_plantseeds", layout::tower_x, 170, -0.2);
}

// Visible after 840 steps, solid from 1 240, gone at 1 840.
void tut_upgrades::on_create() {
    place("spr_tut_upgrades", layout::tower_x, layout::panel_top, -2.1);
    // The board's pointer ends at its bottom edge, which rests on the panel.
    if (sprite) y = ystart = layout::panel_top - sprite->height / 2.0 + 4;
}

}  // namespace qv
