#include "combat/weapon_arrow.h"

#include <algorithm>
#include <cmath>

#include "combat/battle_rules.h"
#include "combat/effects.h"
#include "combat/tower.h"
#include "runtime/game.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/floating_texts.h"

namespace qv {

namespace {
constexpr int trail_first = 3, trail_every = 7;

// The next hit is a Limit Break hit once four have been counted.
bool limit_break_next(const store_record& s) {
    return s.perk_lvl_limitbreak > 0 && s.limitbreak >= 4;
}
}  // namespace

void weapon_arrow::on_create() {
    set_sprite("spr_weapon_arrow");
    image_speed = 0;
    image_alpha = 0;
    const store_record& s = store();
    attack_damage = s.attack_damage;
    knockback = s.knockback;
    if (const tower* t = g().first<tower>()) direction = t->focus_direction;
    image_angle = direction;
    depth = -y - 1000;
    timer[0] = trail_first;
}

void weapon_arrow::on_step() {
    // Flies on during a pause; a change of game speed shows at once.
    missile_flight_step(*this, move_speed, ttl);
}

void weapon_arrow::on_timer(int n) {
    if (n != 0) return;
    timer[0] = trail_every;
    const tower* t = g().first<tower>();
    if (t && box_distance_to(*t) <= 0) return;  // no trail while still leaving the tower
    auto trail = [&](auto& e) {
        e.image_angle = direction;
        e.depth = depth - 1;  // one level over the arrow
    };
    trail(g().create<effect_trail_arrow>(x, y));
    if (limit_break_next(store())) trail(g().create<effect_trail_arrow_limitbreak>(x, y));
}

void weapon_arrow::on_draw(renderer& r) {
    if (image_alpha > 0.5 && sprite) {
        sprite_draw d;
        d.x = x + 2, d.y = y + sprite->height + 10;
        d.xscale = image_xscale, d.yscale = 1;
        d.angle = image_angle;
        d.tint = {0, 0, 0, 255};
        d.alpha = 0.2;
        r.sprite(*sprite, d);
    }
    draw_self(r);
}

std::span<const kind_id> weapon_arrow::collision_kinds() const {
    static const kind_id k[] = {id_of<def_enemy>(), id_of<def_solid>()};
    return k;
}

void weapon_arrow::on_collision(entity& other, kind_id as) {
    if (as == id_of<def_enemy>()) {
        resolve_arrow_hit(*this, static_cast<def_enemy&>(other));
    } else {
        g().create<effect_smoke_small>(x, y);
        destroy();
    }
}

double resolve_arrow_hit(weapon_arrow& a, def_enemy& e) {
    game& g = a.g();
    store_record& s = g.store();
    const bool boss = e.boss == 1;

    double multiplier = 1;
    if (g.random().chance(check_critical_chance(s))) {
        multiplier = check_critical_multiplier(s);
        g.create<effect_criticalhit>(e.x + 3, e.y - 2);
    }
    g.sound().play("sfx_enemy_hit", false);
    if (g.random().chance(check_lifesteal(s))) {
        g.create<show_lifesteal>(e.x + 5, e.y - 12);
        heal(s, s.lifesteal_amount);  // the run controller caps it at the maximum
    }
    if (boss) a.attack_damage += 5 * s.perk_lvl_bossslayer;
    if (boss && card_equipped(s, card_id::bossslayer)) a.attack_damage += 5 * s.card_lvl_bossslayer;
    if (card_equipped(s, card_id::lastresort) && at_most(s.hp, 0.25 * s.maxhp))
        a.attack_damage += 10 * s.card_lvl_lastresort;
    if (s.perk_lvl_limitbreak > 0) {
        // Every fifth hit of the run while the perk is owned.
        s.limitbreak += 1;
        if (s.limitbreak >= 5) {
            s.limitbreak = 0;
            a.attack_damage += 10 * s.perk_lvl_limitbreak;
        }
    }

    // The flat bonuses above are multiplied by a critical hit too.
    const double dealt = a.attack_damage * multiplier;
    e.hp -= dealt;
    e.damaged = 15;
    if (!boss) e.knockback = a.knockback;  // bosses are never knocked back

    g.create<effect_smoke_small>(a.x + g.random().real(-8, 8), a.y + g.random().real(-8, 8));
    g.create<effect_show_damage>(e.x, e.y - 8).myDamage = dealt;
    a.destroy();
    return dealt;
}

}  // namespace qv
