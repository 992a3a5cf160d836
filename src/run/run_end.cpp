#include "run/run_end.h"

#include <cmath>

#include "combat/floating_texts.h"
#include "menus/ads.h"
#include "menus/draw_text.h"
#include "platform/game.h"
#include "run/game_save.h"
#include "run/hud.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/store.h"

namespace qv {

double run_bonus_gems(double day, double level, double enemies_slain) {
    if (day <= 1) return 0;
    return day * 10 + level * 10 + std::ceil(enemies_slain / 2);
}

void set_gameover(game& g) {
    if (hud* h = the_hud(g)) {
        h->game_paused = 0;
        h->game_over = 1;
    }
    store_record& s = g.store();
    s.total_runs += 1;
    // The bonus replaces whatever the run counted on the way.
    s.gems_earned_run = run_bonus_gems(s.current_stage, s.level, s.enemies_slain_run);
    s.gems += s.gems_earned_run;
    s.gems_earned += s.gems_earned_run;
    g.sound().stop_all();
    g.sound().play("bgm_gameover", false);
    g.create<btn_home>(gameover_layout::home_x, gameover_layout::home_y);
    g.create<chest_endgame>(gameover_layout::chest_x, gameover_layout::chest_y);
}

// ---- the plain plate ----

void run_button::set_up(const char* plate, const char* label, double draw_depth) {
    set_sprite(plate);
    image_speed = 0;
    depth = draw_depth;
    touchable = true;
    greyed_out = 0;
    myName = label;
}

void run_button::click() {
    g().sound().play("sfx_click", false);
    // The press flash belongs to the shared button look; these plates do without it for now.
}

void run_button::on_late_draw(renderer& r) {
    draw_self(r);
    shaded_text t;
    t.font = font_id::buttons;
    t.h = halign::center;
    t.v = valign::middle;
    draw_text_shadowed(r, x, y, myName, t);
}

// ---- Home ----

void btn_home::on_create() {
    // In front of everything, the summary included.
    set_up("spr_btn_home", "Home", -1000000);
}

void btn_home::on_tap() {
    click();
    store_record& s = store();
    if (s.total_runs == 5 && s.show_rating == 0 && game::find_room("rm_menu_rating")) {
        s.show_rating = 1;
        g().goto_room("rm_menu_rating");
        return;
    }
    if (game::find_room("rm_menu_home")) {
        g().goto_room("rm_menu_home");
        return;
    }
    // Without a home menu, Home starts the next run straight away, as "Start Run" would.
    reset_run(s);
    s.total_runs += 1;
    save_game(g());
    g().goto_room("rm_maingame");
}

// ---- Abandon Run ----

void btn_abandon_run::on_create() {
    set_up("spr_btn_abandon_run", "Abandon Run\n (Double Tap)", -10000);
}

void btn_abandon_run::on_step() {
    hud* h = the_hud(g());
    if (!h || h->game_paused == 0) destroy();
}

void btn_abandon_run::on_double_tap() {
    hud* h = the_hud(g());
    if (!h || h->game_paused != 1) return;
    click();
    set_gameover(g());
}

// ---- the advert chest ----

void chest_endgame::on_create() {
    ad_load_interstitial(g());
    set_sprite("spr_chest_endgame");
    image_speed = 0;
    touchable = true;
    if (hud* h = the_hud(g())) depth = h->depth - 1;
    myReward = round_even(store().gems_earned_run / 2);
    image_alpha = 0;
}

void chest_endgame::on_step() {
    image_alpha = ad_interstitial_loaded(g()) ? 1 : 0;
}

void chest_endgame::on_tap() {
    if (!ad_interstitial_loaded(g())) return;
    ad_show_interstitial(g());
    store_record& s = store();
    s.gems += myReward;
    s.gems_earned += myReward;
    entity* e = g().create_named("show_reward", x, y - 40);
    if (e && e->is<show_reward>())
        static_cast<show_reward*>(e)->myReward = "Rewarded " + default_text(myReward) + " Gems!";
    save_game(g());
    destroy();
}

void chest_endgame::on_late_draw(renderer& r) {
    if (image_alpha > 0) draw_self(r);
}

}  // namespace qv
