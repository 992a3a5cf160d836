/*
 * Settles a kill: the death routine leaves remains on the field, updates the statistics and grants
 * experience at once, while the gold travels as a coin and is paid only on arrival. An item may
 * drop too, picked from a table of spawn functions. Coins and gems share one flight, driven by a
 * step counter, and differ only in their sprite and in what they pay into the store.
 */
#include "combat/drops.h"

#include <algorithm>
#include <cmath>

#include "combat/battle_rules.h"
#include "combat/effects.h"
#include "combat/enemy_roster.h"
#include "combat/tower.h"
#include "items/item_pickups.h"
#include "items/item_seed.h"
#include "runtime/game.h"
#include "state/economy.h"
#include "state/numbers.h"

namespace qv {

namespace {

// Gives each item kind a plain function of one signature, so that the table below can hold them as
// pointers.
template <class T>
void drop(game& g, double x, double y) {
    g.create<T>(x, y);
}
// Each entry equally likely; the potion stands twice.
// clang-format off
constexpr void (*item_drops[])(game&, double, double) = {
    drop<item_chicken>, drop<item_focuspill>,     drop<item_luckyclover>, drop<item_megapotion>,
    drop<item_mirror>,  drop<item_potion>,        drop<item_potion>,      drop<item_vampirefang>,
    drop<item_seed>,    drop<item_wisdompotion>,
};
// clang-format on

void scatter_smoke(game& g, double x, double y, double spread) {
    g.create<effect_smoke_small>(x + g.random().real(-spread, spread),
                                 y + g.random().real(-spread, spread));
}

void boss_rewards(def_enemy& e) {
    game& g = e.g();
    store_record& s = g.store();
    s.bosses_slain += 1;
    for (int i = 0; i < 8; ++i)
        g.create<show_big_hit>(e.x + g.random().real(-24, 24), e.y + g.random().real(-24, 24));
    advance_challenge(s, challenge_id::bossslayer);
    for (int i = 0; i < 10; ++i) scatter_smoke(g, e.x, e.y, 44);
}

}  // namespace

// Half a percent for each point of luck: luck 0 gives 2.5, luck 5 gives 5.
double item_drop_chance(double luck) {
    return (5 + luck) / 2;
}

void enemy_destroy(def_enemy& e) {
    // Exactly 0 health counts as a kill; an enemy removed with health left pays nothing.
    if (e.hp > 0) return;
    game& g = e.g();
    store_record& s = g.store();
    const bool boss = e.boss == 1;

    g.create<blood_splatter>(e.x, e.y - 12);
    g.create<gore>(e.x, e.y - 8);
    g.create<gore>(e.x, e.y - 8);
    scatter_smoke(g, e.x, e.y, 8);
    g.create<coin>(e.x, e.y);  // the gold is paid when it reaches the tower
    if (g.random().chance(item_drop_chance(check_luck(s)))) spawn_item(e);
    g.sound().play(boss ? "sfx_boss_destroy" : "sfx_enemy_die", false);

    s.enemies_slain += 1;
    s.enemies_slain_run += 1;
    if (boss) boss_rewards(e);

    gain_xp(s, e.xp_drop + s.perk_lvl_wisdom + (s.wisdompotion > 0 ? 1 : 0));
    // A label the roster doesn't know skips only this counter; the totals above have already
    // counted the kill.
    if (const enemy_row* row = roster_row_by_label(e.type)) s.*(row->slain) += 1;
}

void spawn_item(entity& at) {
    game& g = at.g();
    item_drops[g.random().choose(std::size(item_drops))](g, at.x, at.y);
}

// ---- coins and gems ----

void currency_pickup::on_create() {
    set_sprite(sprite_name());
    speed = 1;
    direction = g().random().real(0, 360);
    depth = -y - 1000;
}

void currency_pickup::on_step() {
    move += 1;
    // From speed 1 the drift dies out in about ten steps, before the homing begins at step 15.
    if (speed > 0) speed = std::max(0.0, speed - 0.1);
    const tower* t = g().first<tower>();
    // Without a tower the pickup stays unpaid, but its step count goes on.
    if (!t) return;
    if (move >= 15) {
        // Straight in at 10 pixels a step, whatever the game speed.
        const double dx = t->x - x, dy = t->y - y, dist = std::hypot(dx, dy);
        // The last stride is cut to the distance left, so it can't overshoot the tower.
        const double len = std::min(10.0, dist);
        if (dist > 0) x += dx / dist * len, y += dy / dist * len;
    }
    // Also tested during the drift, so a pickup that appears beside the tower pays without waiting
    // for step 15.
    if (box_distance_to(t->x, t->y) < 10) {
        pay();
        destroy();
    }
}

void coin::pay() {
    store_record& s = store();
    // The kill gold counts as it is when the coin arrives.
    const double gold = type == 1 ? 1 : s.killgold;
    earn_gold(s, gold);
}

void gem::pay() {
    store_record& s = store();
    earn_run_gems(s, 1);
}

}  // namespace qv
