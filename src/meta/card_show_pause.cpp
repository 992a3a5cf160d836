/*
 * Shows one equip slot in the pause menu: each step copies the slot's card id from the store, and
 * the late pass draws its face or, without one, a numbered caption.
 */
#include "meta/card_show_pause.h"

#include <string>

#include "meta/card_table.h"
#include "meta/draw_card.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "ui/draw_text.h"

namespace qv {

void card_show_pause::on_create() {
    set_sprite("spr_card_frame");
    image_speed = 0;
    image_index = empty_frame;
}

void card_show_pause::on_step() {
    def_pause_menu::on_step();
    my_id = card_in_slot(store(), my_slot);
    image_index = card_has_face(my_id) ? card_frame : empty_frame;
}

void card_show_pause::on_late_draw(renderer& r) {
    draw_self(r);
    if (card_has_face(my_id)) {
        // Passing image_xscale makes the face follow whatever scale this entity was given.
        draw_card(r, *this, my_id, image_xscale);
        return;
    }
    // Slots count from 0, captions from 1.
    const std::string caption =
        fill(tr("Card Slot %s"), {std::to_string(static_cast<int>(my_slot) + 1)});
    shaded_text t;
    t.font = font_id::stats_tiny;
    t.h = halign::center;
    t.v = valign::middle;
    t.top = t.bottom = colours::white;
    draw_text_shadowed(r, x, y, caption, t);
}

}  // namespace qv
