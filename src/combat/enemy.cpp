#include "combat/enemy.h"

#include <algorithm>
#include <cmath>

#include "combat/battle_rules.h"
#include "combat/drops.h"
#include "combat/enemy_weapons.h"
#include "combat/shadows.h"
#include "combat/tower.h"
#include "platform/bounded.h"
#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/access.h"
#include "ui/access_look.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
constexpr int heartbeat_steps = 60;   // timer 0
constexpr int first_turn_steps = 30;  // timer 6: stands still until then
constexpr int turn_every_steps = 10;
constexpr double far_away = 800;     // beyond this an enemy hurries in at triple speed
constexpr double attack_slack = 30;  // may strike from a little beyond where it stops
constexpr double shot_height = 24;   // projectiles leave from about the enemy's chest

bool halted_for_enemies(game& g) {
    return play_halted(g) || levelup_open(g);
}
}  // namespace

// ---- creation and scaling by day ----

double enemy::health_days(bool is_boss, double d) {
    double n = 1;  // every kind gains the day once
    if (is_boss) {
        if (d >= 50) n += 1;
        if (d >= 110) n += 2;
        if (d >= 250) n += 3;
        if (d >= 500) n += 5;
        if (d >= 750) n += 5;
        if (d >= 900) n += 5;
    } else {
        for (double step : {101.0, 120.0, 150.0, 250.0, 500.0})
            if (d >= step) n += 1;
    }
    return n;
}

double enemy::damage_bonus(double d) {
    double bonus = d / 5;
    // Strictly past each mark, unlike the health marks.
    for (double mark : {100.0, 500.0, 750.0, 900.0})
        if (d > mark) bonus += 1;
    return bonus;
}

void enemy::set_kind_values(double day) {
    const enemy_row& r = row();
    type = std::string(r.label);
    maxHP = r.health.at(day);
    baseSpeed = r.speed;
    attack_damage = r.damage.at(day);
    attack_range = r.range;
    attack_speed = r.attack_every;
    attack_type = r.attack == attack_kind::melee ? "melee" : "ranged";
    boss = r.boss ? 1 : 0;
    flying = r.flying ? 1 : 0;
    xp_drop = r.xp;
}

void enemy::enemy_create() {
    const double d = store().current_stage;
    maxHP += health_days(boss == 1, d) * d;
    hp = maxHP;
    attack_damage += damage_bonus(d);
    knockback = damaged = mySpeed = reload = 0;
    image_alpha = 0;
    timer[6] = first_turn_steps;
}

void enemy::on_create() {
    set_sprite(row().sprite);
    set_kind_values(store().current_stage);
    enemy_create();
    timer[0] = heartbeat_steps;
}

void enemy::on_timer(int n) {
    if (n == 0) enemy_alarm_0();
    if (n == 6) enemy_alarm_6();
}

void enemy::enemy_alarm_0() {
    timer[0] = heartbeat_steps;
}

void enemy::enemy_alarm_6() {
    timer[6] = turn_every_steps;
    if (play_halted(g())) return;
    mySpeed = baseSpeed;
    image_xscale = direction > 90 && direction < 270 ? -1 : 1;
}

// ---- every step ----

void enemy::enemy_step() {
    if (halted_for_enemies(g())) {
        image_speed = 0;  // frozen in place, counters and all
        return;
    }
    image_speed = 1;
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.05);
    const double gs = store().game_speed;
    if (damaged > 0) damaged -= gs;
    if (reload > 0) reload -= gs;

    const tower* t = g().first<tower>();
    if (t) {
        const kind_id solids = id_of<def_solid>();
        if (knockback > 0) {
            step_toward(t->x, t->y, -knockback, solids);
            knockback = 0;
        }
        if (box_distance_to(t->x, t->y) >= far_away)
            step_toward(t->x, t->y, 2 * mySpeed * gs, solids);
        if (box_distance_to(t->x, t->y) >= attack_range)
            step_toward(t->x, t->y, mySpeed * gs, solids);
        if (stands_in_reach(*t) && flying != 1) {
            image_speed = 0;
            image_index = 0;
        }
    }
    depth = flying == 1 ? -y - 24 : -y;
    if (hp <= 0) {
        destroy();
        return;
    }
    if (t && reload <= 0 && box_distance_to(*t) <= attack_range + attack_slack) attack(*t);
}

bool enemy::stands_in_reach(const tower& t) const {
    return box_distance_to(t.x, t.y) <= attack_range;
}

void enemy::attack(const tower& t) {
    const double hx = x, hy = y - shot_height;
    def_weapon_enemy* w = nullptr;
    if (attack_type == "ranged")
        w = &g().create<enemy_weapon_ranged>(hx, hy);
    else
        w = &g().create<enemy_weapon_melee>(hx, hy);
    // Aimed from the enemy's feet to the tower's, so a boss level with the tower shoots flat.
    w->direction = point_direction(x, y, t.x, t.y);
    w->image_angle = w->direction;
    w->attack_damage = attack_damage;
    reload = attack_speed;
}

// ---- contact ----

std::span<const kind_id> enemy::collision_kinds() const {
    static const kind_id with_solids[] = {id_of<def_enemy>(), id_of<def_solid>()};
    // The five ground bosses are too big to be pushed off obstacles.
    if (boss == 1 && flying != 1) return std::span<const kind_id>(with_solids, 1);
    return with_solids;
}

void enemy::on_collision(entity& other, kind_id as) {
    if (as == id_of<def_enemy>())
        enemy_col_def_enemy(other);
    else
        enemy_col_def_solid(other);
}

void enemy::enemy_col_def_enemy(entity& other) {
    double away = point_direction(other.x, other.y, x, y);
    // Two enemies on the very same spot part to opposite sides instead of drifting together.
    if (other.x == x && other.y == y) away = serial() < other.serial() ? 180 : 0;
    const double rad = away * M_PI / 180.0;
    x += std::cos(rad);
    y -= std::sin(rad);
}

void enemy::enemy_col_def_solid(entity& other) {
    if (flying == 1) return;  // flies over
    x = xprevious, y = yprevious;
    if (other.x == x && other.y == y) {
        // Right on the obstacle's spot no side is away from it: back the way it was going.
        const double rad = direction * M_PI / 180.0;
        x -= 2 * std::cos(rad);
        y += 2 * std::sin(rad);
        return;
    }
    if (other.x > x)
        x -= 2;
    else if (other.x < x)
        x += 2;
    if (other.y > y)
        y -= 2;
    else if (other.y < y)
        y += 2;
}

void enemy::on_destroy() {
    enemy_destroy(*this);
}

// ---- drawing ----

void enemy::enemy_draw(renderer& r) {
    if (flying == 1)
        draw_shadow_flying(*this, r);
    else
        draw_shadow(*this, r);
    draw_self(r);
    // Reduced motion leaves out the hit flash: under a quick bow it would flicker.
    if (sprite && !sprite->frames.empty() && damaged > 0 && !g().access().motion) {
        sprite_draw d;
        d.frame = frame_at(image_index, int(sprite->frames.size()));
        d.x = x, d.y = y, d.xscale = image_xscale, d.yscale = image_yscale, d.angle = image_angle;
        d.tint = g().access().colours ? safe_colours::harm : colours::red;
        r.sprite(*sprite, d);
        if (damaged > 12) {
            d.tint = colours::silver;
            r.sprite(*sprite, d);
        }
    }
    if (!g().access().contrast && (boss == 1 || hp < maxHP)) enemy_healthbar(r);
}

void enemy::on_late_draw(renderer& r) {
    if (g().access().contrast && (boss == 1 || hp < maxHP)) enemy_healthbar(r);
}

void enemy::enemy_healthbar(renderer& r) {
    if (hp <= 0) return;
    // Measured up from the top of the picture.
    const double base = sprite ? y - sprite->yorig * std::abs(image_yscale) : y;
    const double cx = x;
    // Colour-blind safe, the health left is bright blue over a near-black rest, so it reads by
    // brightness alone too.
    const bool safe = g().access().colours;
    const rgba back = safe ? safe_colours::bar_back : colours::maroon;
    r.rect(cx - 31, base - 22, cx + 31, base - 17, gradient::solid(back), 0.75, false);
    r.rect(cx - 31, base - 22, cx + 31, base - 17, gradient::solid(colours::black), 0.8, true);
    const double len = 60 * std::clamp(hp / maxHP, 0.0, 1.0);
    gradient fill = gradient::solid(safe ? safe_colours::health_dark : colours::dark_green);
    fill.tr = safe ? safe_colours::health_light : colours::green;
    r.rect(cx - 30, base - 21, cx - 30 + len, base - 18, fill, 0.8, false);
    shaded_text label;
    label.font = font_id::stats;
    label.top = colours::orange;
    label.bottom = colours::yellow;
    // A name at the edge of the field (a boss coming in from the side) is read whole.
    const double lx = kept_in_field(r, cx - 28, type, label.font);
    if (g().access().contrast) draw_text_backing(r, lx, base - 36, type, label);
    draw_text_shadowed(r, lx, base - 36, type, label);
}

// ---- the four kinds with lines of their own ----

void enemy_slime::on_destroy() {
    enemy::on_destroy();
    if (hp > 0) return;  // only a death splits it
    for (int i = 0; i < 2; ++i) {
        g().create<enemy_slime_small>(x + g().random().real(-12, 12),
                                      y + g().random().real(-12, 12));
    }
}

void enemy_slime_small::on_step() {
    enemy::on_step();
    image_xscale = image_yscale = 0.5;
}

void enemy_mushkin::on_timer(int n) {
    enemy::on_timer(n);
    if (n != 0) return;
    const tower* t = g().first<tower>();
    if (!t) return;
    const double d = box_distance_to(*t);
    if (d < 500 && d > 40) {
        x += g().random().real(-10, 10);
        y += g().random().real(-10, 10);
    }
}

void enemy_boss_slimequeen::on_timer(int n) {
    enemy::on_timer(n);
    if (n == 0 && g().random().chance(10)) g().create<enemy_slime>(x, y);
}

}  // namespace qv
