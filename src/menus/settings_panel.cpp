/*
 * Draws a framed, titled panel over a dimmed screen and takes taps for the whole canvas. Derived
 * panels supply heading() and close(), which a tap outside the frame calls.
 */
#include "menus/settings_panel.h"

#include "menus/screens.h"
#include "runtime/game.h"
#include "ui/draw_text.h"

namespace qv {

namespace pl = settings_panel_layout;

void settings_panel::on_create() {
    depth = pl::depth;
    touchable = true;
    set_box(0, 0, canvas_w - 1, canvas_h - 1);
}

void settings_panel::on_late_draw(renderer& r) {
    r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), 0.5, false);
    r.rect(pl::left, pl::top, pl::right, pl::bottom, gradient::solid(colours::black), 0.7, false);
    draw_menu_panel(r, pl::left, pl::top, pl::right, pl::bottom);
    draw_text_shadowed(r, canvas_w / 2.0, pl::title_y, heading(), yellow_heading());
}

void settings_panel::on_tap() {
    const double px = g().pointer_x(), py = g().pointer_y();
    // The frame's edges count as inside: a tap at x = 40 keeps the panel open, one at x = 39
    // closes it.
    if (px < pl::left || px > pl::right || py < pl::top || py > pl::bottom) close();
}

void settings_panel_button::on_create() {
    def_button::on_create();
    depth = pl::button_depth;
}

}  // namespace qv
