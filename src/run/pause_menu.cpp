/*
 * Toggles the pause flag on the run controller and fills the screen with a menu while it is set.
 * The pause button sets the flag and then creates the menu's entities. No list of them is kept:
 * btn_resume only clears the flag, and each entity removes itself on its own later step. The
 * button must therefore exist first, since its depth decides how far forward the menu is drawn.
 */
#include "run/pause_menu.h"

#include "menus/settings.h"
#include "meta/card_show_pause.h"
#include "platform/language.h"
#include "records/challenges.h"
#include "run/hud.h"
#include "run/run_end.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "upgrades/close_menus.h"

namespace qv {

namespace pl = pause_layout;

namespace {
constexpr rgba dot_red{255, 0, 0, 255};
constexpr double dot_radius = 5;
}  // namespace

// ---- the pause button ----

void btn_pause::on_create() {
    // The base set-up runs first, so the sprite and depth set here are the ones that last. A
    // smaller depth draws nearer the front, hence the subtraction.
    def_button::on_create();
    set_sprite("spr_btn_pause");
    if (run_controller* h = the_hud(g())) depth = h->depth - pl::pause_above_hud;
}

bool btn_pause::can_press() const {
    return the_hud(g()) && !run_over(g()) && !shop_open(g());
}

// Serves as a toggle: the flag is set before the menu is built, because entities such as
// btn_resume destroy themselves on finding play running.
void btn_pause::press() {
    if (!play_paused(g())) {
        set_play_paused(g(), true);
        open_pause_menu(g(), *this);
        return;
    }
    // Whatever paused play (this menu, the level-up choice, the seed bag), play resumes; each
    // of them reacts to that in its own step.
    set_play_paused(g(), false);
}

// Frame 1 shows while paused and frame 0 during play. Without a controller, or once the run is
// over, only the dot can appear.
void btn_pause::draw_button(renderer& r) {
    if (the_hud(g()) && !run_over(g())) {
        image_index = play_paused(g()) ? 1 : 0;
        draw_btn_color(r);
        draw_self(r);
    }
    // A challenge waits to be claimed; the dot shows even over the game-over summary.
    if (store().challenge_flag == 1) {
        const box b = rect();
        r.circle(b.right, b.top, dot_radius, dot_red, 1, false);
    }
}

// ---- Resume Game ----

void btn_resume::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_resume");
    myName = tr("Resume Game");
    image_alpha = opacity;
}

void btn_resume::on_step() {
    // Returning straight after destroy() keeps the base step from handling input for a button that
    // is already leaving.
    if (pause_menu_closed(g())) {
        destroy();
        return;
    }
    def_button::on_step();
}

void btn_resume::press() {
    set_play_paused(g(), false);
}

void btn_resume::draw_button(renderer& r) {
    draw_btn_color(r, image_alpha);
    draw_self(r);
    draw_shadowed_label(r, image_alpha);
}

// ---- opening the menu ----

void open_pause_menu(game& g, const entity& pause_button) {
    const double above = pause_button.depth - 1;
    // Only pulls entities forward: one that already has a smaller depth keeps it.
    const auto place = [&](entity& e) {
        if (e.depth > above) e.depth = above;
    };
    // my_slot tells each button which challenge place it shows; the three stand at y 160, 240 and
    // 320.
    for (int slot = 0; slot < 3; ++slot) {
        auto& c = g.create<btn_challenge>(pl::challenge_x,
                                          pl::challenge_first_y + slot * pl::challenge_step);
        c.my_slot = slot;
        place(c);
    }
    create_settings_controls(g, pl::left_x, pl::right_x, pl::settings_first_y, pl::settings_step);
    // The settings controls are created by a shared helper that hands none back here, so they are
    // reached by type.
    g.each<settings_control>(place);
    for (int slot = 0; slot < 4; ++slot) {
        auto& c = g.create<card_show_pause>(pl::cards_first_x + slot * pl::cards_step, pl::cards_y);
        c.my_slot = slot;
        c.image_xscale = c.image_yscale = pl::cards_scale;
        place(c);
    }
    place(g.create<btn_abandon_run>(pl::left_x, pl::bottom_y));
    place(g.create<btn_resume>(pl::right_x, pl::bottom_y));
}

void register_pause_menu(kind_registry& k) {
    k.add_group<def_pause_menu, entity>("def_pause_menu");
    k.add<btn_pause, def_button>("btn_pause");
    k.add<btn_resume, def_button>("btn_resume");
    k.add<card_show_pause, def_pause_menu>("card_show_pause");
}

}  // namespace qv
