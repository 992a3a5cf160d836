/*
 * Sets up the home menu: the backdrop with its music, top bar and opening fade, and the button
 * that begins a run. Both work on the shared store record. The run is reset when the button is
 * created, not when it is pressed, so by the time of a press only the run count and the room
 * change are left.
 */
#include "run/home_start.h"

#include "menus/screens.h"
#include "meta/starter_pack.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
constexpr double starter_x = 240, starter_y = 400;
constexpr double bar_h = 44;
constexpr double emblem_y = 150, emblem_scale = 0.6;
constexpr double best_day_y = 290;
constexpr double gems_x = 404;
}  // namespace

// ---- the backdrop ----

void title_menu::on_create() {
    set_sprite("spr_title_menu");
    image_speed = 0;
    depth = 1000000;
    cover = 1;
    save_game(g());
    // Music already playing carries on without starting over; otherwise every other sound is
    // stopped first.
    if (!g().sound().is_playing("bgm_title")) {
        g().sound().stop_all();
        g().sound().play("bgm_title", true);
    }
    store_record& s = store();
    // The flag is set along with the pack's creation, so later visits with the same record don't
    // create another.
    if (s.starterpack == 0) {
        s.starterpack = 1;
        g().create<starter_pack>(starter_x, starter_y);
    }
}

void title_menu::on_step() {
    // Falls from 1 to 0 in about 40 steps; max stops a rounding remainder from going below 0.
    if (cover > 0) cover = std::max(0.0, cover - 0.025);
}

void title_menu::on_draw(renderer& r) {
    draw_self(r);
}

// Over the banner: a bar across the top with the version and the gems, the game's emblem and
// the best day reached beneath it; then the opening fade.
void title_menu::on_late_draw(renderer& r) {
    const store_record& s = store();
    r.rect(0, 0, canvas_w, bar_h, gradient::vertical(colours::black, rgba{20, 16, 40, 255}), 0.7,
           false);
    r.line(0, bar_h, canvas_w, bar_h, colours::gold, 0.8, 2);
    shaded_text version;
    version.font = font_id::stats;
    version.v = valign::middle;
    version.top = version.bottom = colours::silver;
    draw_text_shadowed(r, 12, bar_h / 2, s.version, version);
    draw_gem_balance(r, g().sprites(), default_text(s.gems), gems_x, bar_h / 2,
                     centred_text(font_id::buttons, colours::white));
    // find can return null, and the emblem is then left out while the rest is still drawn.
    if (const sprite_def* emblem = g().sprites().find("spr_title")) {
        sprite_draw d;
        d.x = canvas_w / 2.0, d.y = emblem_y;
        d.xscale = d.yscale = emblem_scale;
        r.sprite(*emblem, d);
    }
    draw_text_shadowed(r, canvas_w / 2.0, best_day_y,
                       fill(tr("Best Day: %s"), {calc_number(s.best_stage)}),
                       centred_text(font_id::buttons, colours::yellow));
    // Drawn last so the black lies over the bar, emblem and text as well, with cover as its
    // opacity.
    if (cover > 0) r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), cover, false);
}

void title_menu::on_back_key() {
    g().goto_room("rm_title");
}

// ---- Start Run ----

void btn_start_run::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_start_run");
    myName = tr("Start Run");
    reset_run(store());
    // The timer's save stores the reset run even if the button is never pressed.
    timer[0] = 3;
}

void btn_start_run::on_timer(int n) {
    if (n == 0) save_game(g());
}

void btn_start_run::press() {
    // Counted on the press, so merely opening the home menu adds no run.
    store().total_runs += 1;
    g().goto_room("rm_maingame");
}

}  // namespace qv
