#include "run/run_end.h"

#include <cmath>

#include "menus/nav_buttons.h"
#include "platform/language.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "state/economy.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "ui/draw_text.h"
#include "upgrades/close_menus.h"
#include "upgrades/upgrade_panel.h"

namespace qv {

double run_bonus_gems(double day, double level, double enemies_slain) {
    if (day <= 1) return 0;
    return day * 10 + level * 10 + std::ceil(enemies_slain / 2);
}

void set_gameover(game& g) {
    if (run_controller* h = the_hud(g)) {
        h->play.paused = false;
        h->play.over = true;
    }
    // An open upgrade or item panel would lie over the reward chest and go on spending the
    // gold of a run that is over: the run's menus close with it.
    close_menus(g);
    store_record& s = g.store();
    s.total_runs += 1;
    // The bonus replaces whatever the run counted on the way.
    pay_run_bonus(s, run_bonus_gems(s.current_stage, s.level, s.enemies_slain_run));
    // Saved at once: a program closed on the summary keeps the bonus, and the run is saved as
    // ended (no health left, even when abandoned with health to spare), so the next start
    // takes it for no run instead of offering it again and paying twice.
    save_game(g);
    g.sound().stop_all();
    g.sound().play("bgm_gameover", false);
    g.create<btn_home>(gameover_layout::home_x, gameover_layout::home_y);
    g.create<chest_endgame>(gameover_layout::chest_x, gameover_layout::chest_y);
}

// ---- Abandon Run ----

void btn_abandon_run::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_abandon_run");
    myName = tr("Abandon Run\n (Double Tap)");
}

void btn_abandon_run::on_step() {
    // It belongs to the pause menu and goes once play resumes.
    if (!play_paused(g())) {
        destroy();
        return;
    }
    def_button::on_step();
}

bool btn_abandon_run::can_press() const {
    return play_paused(g());
}

void btn_abandon_run::press() {
    set_gameover(g());
}

// ---- the advert chest ----

void chest_endgame::on_create() {
    set_up("spr_chest_endgame");
    if (run_controller* h = the_hud(g())) depth = h->depth - 1;
    myReward = round_even(store().gems_earned_run / 2);
    image_alpha = 0;
}

}  // namespace qv
