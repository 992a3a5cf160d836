/*
 * Shows one bracketed caption at a time, as an entity that counts down its own steps, fades out
 * and destroys itself.
 */
#include "ui/captions.h"

#include <algorithm>

#include "runtime/game.h"
#include "runtime/kinds.h"
#include "state/access.h"
#include "ui/access_look.h"

namespace qv {

void show_sound_caption(game& g, std::string_view text) {
    if (!g.access().captions) return;
    // Clears the old caption before creating the new one, which would otherwise be destroyed too.
    g.each<show_caption>([](show_caption& c) { c.destroy(); });
    g.create<show_caption>(canvas_w / 2.0, show_caption::caption_y).text =
        std::string("[").append(text).append("]");
}

void show_caption::on_create() {
    depth = -2000000;  // over everything, menus and overlays included
    steps_left = lasting_steps;
}

void show_caption::on_step() {
    if (--steps_left <= 0) destroy();
}

void show_caption::on_late_draw(renderer& r) {
    shaded_text t = centred_text(font_id::med_hud, colours::white);
    // Stays opaque down to 30 steps left, then fades: 15 left gives 0.5.
    t.alpha = std::clamp(double(steps_left) / fading_steps, 0.0, 1.0);
    draw_text_backing(r, x, y, text, t, 0.8);
    draw_text_shadowed(r, x, y, text, t);
}

void register_captions(kind_registry& k) {
    k.add<show_caption, entity>("show_caption");
}

}  // namespace qv
