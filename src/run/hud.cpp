#include "run/hud.h"
#include "runtime/game.h"

#include <ostream>
#include <utility>

#include "combat/groups.h"
#include "items/merchant_wagon.h"
#include "platform/language.h"
#include "run/day_transition.h"
#include "run/field_hooks.h"
#include "run/run_end.h"
#include "run/wave_gen.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "shared/run_rules.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "upgrades/levelup.h"

namespace qv {

using run::divisible;

namespace {
// Steps of 0.025 leave crumbs in doubles; what comes down to about nothing is nothing.
double settle(double v) {
    return v < 1e-9 ? 0 : v;
}
}  // namespace

void hud::on_create() {
    store_record& s = store();
    save_game(g());

    play = {};
    show_fade = 1;
    show_dark = 0;
    spawn = 6;
    spawnBoss = divisible(s.current_stage, 10) ? 1 : 0;
    damaged_daily = 0;
    current_crop = 0;
    make_wagon = 0;
    depth = hud_depth;

    timer[tick_timer] = first_tick_steps;
    // Every visit to the field starts at normal speed, whatever was chosen before.
    s.game_speed = 1;
    g().sound().stop_all();
    g().sound().play("bgm_maingame", true);

    create_field_life(g());
    if (s.total_runs < 2 && s.current_stage < 2) create_first_run_hints(g());
    // A resumed run already carries its card bonuses in the saved stats.
    if (s.current_stage <= 1) apply_run_start_cards();
}

void hud::apply_run_start_cards() {
    store_record& s = store();
    if (run::card_equipped(s, run::card_steelforge)) {
        s.knockback += 5;
        s.attack_damage += 5 * s.card_lvl_steelforge;
    }
    if (run::card_equipped(s, run::card_heartystew)) {
        s.regen += 5;
        s.maxhp += 20 * s.card_lvl_heartystew;
        heal_fully(s);
    }
    if (run::card_equipped(s, run::card_inheritance)) {
        earn_gold(s, 25 * s.card_lvl_inheritance);
        s.dailygold += s.card_lvl_inheritance + 2;
    }
}

void hud::on_timer(int n) {
    if (n != tick_timer) return;
    // The tick keeps its own pace whatever the state of play or the game speed.
    timer[tick_timer] = tick_steps;
    tick();
}

void hud::tick() {
    if (play.over || play.paused) return;
    if (spawn > 0 || spawnBoss > 0) {
        wave_gen(*this);
        if (show_dark > 0) show_dark = settle(show_dark - dark_step);  // dawn
    }
    dusk_tick();
    save_game(g());
}

void hud::dusk_tick() {
    if (spawn > 0 || spawnBoss > 0 || show_dark > dark_dusk_limit) return;
    if (g().exists<def_enemy>() || g().exists<merchant_wagon>()) return;
    show_dark += dark_step;
    if (divisible(store().current_stage, 5) && make_wagon == 0) {
        // It rolls in from the left of the field, a little below the tower.
        g().create<merchant_wagon>(-160, run::tower_position(g()).y + 88);
        make_wagon = 1;
    }
    // With a tolerance, so that a sum of 0.025 steps always reaches 0.8 on the 32nd tick.
    if (at_least(show_dark, dark_transition)) start_next_day(*this);
}

void hud::on_step() {
    store_record& s = store();
    if (s.hp <= 0 && !play.over) set_gameover(g());
    if (show_fade > 0) show_fade = settle(show_fade - 0.025 * s.game_speed);
    // Each level gained opens its own choice: the overlay pauses play and lowers xp when it
    // takes the level, and the next one opens once it has closed.
    check_lvl_up(g());
    cap_health(s);
}

void hud::on_back_key() {
    g().restart();
}

void hud::on_key_pressed(std::string_view key) {
    if (key == "t") store().current_stage += 1;
    if (key == "x") gain_xp(store(), 5);
}

void hud::on_key_held(std::string_view key) {
    if (key == "g" && store().devMode == 1) gift_gold(store(), 1000);
}

}  // namespace qv
