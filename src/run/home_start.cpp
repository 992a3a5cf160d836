#include "run/home_start.h"

#include "menus/draw_text.h"
#include "menus/screens.h"
#include "platform/game.h"
#include "run/game_save.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/store.h"

namespace qv {

namespace {
constexpr double starter_x = 240, starter_y = 400;
}  // namespace

// ---- the backdrop ----

void title_menu::on_create() {
    set_sprite("spr_title_menu");
    image_speed = 0;
    depth = 1000000;
    cover = 1;
    save_game(g());
    if (!g().sound().is_playing("bgm_title")) {
        g().sound().stop_all();
        g().sound().play("bgm_title", true);
    }
    store_record& s = store();
    if (s.starterpack == 0) {
        s.starterpack = 1;
        g().create_named("starter_pack", starter_x, starter_y);
    }
}

void title_menu::on_step() {
    if (cover > 0) cover = std::max(0.0, cover - 0.025);
}

void title_menu::on_draw(renderer& r) {
    draw_self(r);
    const store_record& s = store();
    shaded_text version;
    version.font = font_id::stats;
    version.top = version.bottom = colours::silver;
    draw_text_shadowed(r, 10, 8, s.version, version);
    shaded_text best;
    best.font = font_id::buttons;
    best.h = halign::center;
    best.v = valign::middle;
    best.top = best.bottom = colours::yellow;
    draw_text_shadowed(r, canvas_w / 2.0, 170, "Best Day: " + calc_number(s.best_stage), best);
    draw_gem_balance(r, g().sprites(), default_text(s.gems), canvas_w / 2.0, 206);
}

void title_menu::on_late_draw(renderer& r) {
    if (cover > 0) r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), cover, false);
}

void title_menu::on_back_key() {
    g().goto_room("rm_title");
}

// ---- Start Run ----

void btn_start_run::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_start_run");
    myName = "Start Run";
    reset_run(store());
    timer[0] = 3;
}

void btn_start_run::on_timer(int n) {
    if (n == 0) save_game(g());
}

void btn_start_run::press() {
    store().total_runs += 1;
    g().goto_room("rm_maingame");
}

}  // namespace qv
