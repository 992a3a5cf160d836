#include "combat/tower.h"

#include <algorithm>
#include <ostream>

#include "combat/battle_rules.h"
#include "combat/effects.h"
#include "combat/shadows.h"
#include "combat/weapon_arrow.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/captions.h"
#include "ui/draw_text.h"
#include "ui/floating_texts.h"

namespace qv {

int tower::look_for(double hp, double maxhp) {
    // Health regained in tenths may fall a hair short of a mark it has reached.
    if (below(hp, 0.25 * maxhp)) return 2;
    if (below(hp, 0.45 * maxhp)) return 1;
    return 0;
}

double tower::reload_after_shot(double attack_speed) {
    return 120 - 60 * attack_speed;
}

double tower::damage_through_defense(double damage, double defense) {
    return damage - damage * defense / 100;
}

void tower::on_create() {
    set_sprite("spr_tower");
    image_speed = 0;
    depth = -y;
    g().create<show_range>(x, y);
}

void tower::on_step() {
    const store_record& s = store();
    reload -= s.game_speed;  // counts down while paused too, so a shot may come at once after
    damaged = std::max(0.0, damaged - s.game_speed);
    image_index = look_for(s.hp, s.maxhp);
    depth = -y;
    aim_and_fire();
}

void tower::aim_and_fire() {
    if (play_halted(g()) || !g().exists<def_enemy>()) return;
    // Only the nearest enemy by position counts, even if a farther one is already in reach.
    def_enemy* target = g().nearest<def_enemy>(x, y);
    if (!target || box_distance_to(*target) > store().attack_range) return;
    focus_direction = point_direction(x, y, target->x, target->y);
    // An attack speed raised in small steps leaves the reload a hair above a whole count;
    // the shot still comes on the step it was meant to.
    if (!at_most(reload, 0)) return;
    g().create<weapon_arrow>(x, y);
    reload = reload_after_shot(store().attack_speed);
}

void tower::on_draw(renderer& r) {
    draw_shadow(*this, r);
    draw_self(r);
}

std::span<const kind_id> tower::collision_kinds() const {
    static const kind_id k[] = {id_of<def_weapon_enemy>()};
    return k;
}

void tower::on_collision(entity& other, kind_id) {
    auto& w = static_cast<def_weapon_enemy&>(other);
    if (w.reflected == 1) {
        // A turned projectile never hurts; it flashes at every step it passes through.
        g().create<effect_reflect>(x, y);
        return;
    }
    // During the cooldown the projectile flies on and may still hurt once it has run out.
    if (damaged <= 0) take_hit(w);
}

void tower::take_hit(def_weapon_enemy& w) {
    store_record& s = store();
    double loss = damage_through_defense(w.attack_damage, check_defense(s));
    hurt(s, loss);
    g().sound().play("sfx_tower_hit", false);
    show_sound_caption(g(), tr("Tower hit"));
    auto& num = g().create<effect_show_damage_player>(x + g().random().real(-14, 8), y - 68);
    num.myDamage = round_even(loss);
    damaged = 10;
    if (run_controller* h = the_hud(g())) h->damaged_daily = 1;
    g().create<effect_smoke_small>(x, y);
    w.destroy();
}

void tower::dump_fields(std::ostream& out) const {
    out << "tower.reload=" << reload << "\ntower.focus_direction=" << focus_direction
        << "\ntower.damaged=" << damaged << "\n";
}

// ---- the range ring ----

void show_range::on_create() {
    image_alpha = -0.1;  // hidden at first, then fades in slowly
    depth = 90;          // on the ground, under everything standing
}

void show_range::on_step() {
    if (image_alpha < 0.15) image_alpha = std::min(0.15, image_alpha + 0.001);
}

void show_range::on_draw(renderer& r) {
    if (image_alpha <= 0) return;
    const tower* t = g().first<tower>();
    const double cx = t ? t->x : x, cy = t ? t->y : y;
    const double range = store().attack_range;
    const double alpha = image_alpha;
    // The rings stand still while the range and the fade do: drawn once and kept.
    r.kept_picture({1, cx, cy, range, alpha}, cx - range - 14, cy - range - 14, cx + range + 14,
                   cy + range + 14, [&](renderer& into) {
                       constexpr rgba cyan = colours::aqua;
                       constexpr rgba teal{0, 128, 128, 255};
                       // Outer and inner cyan bands around a teal line; the inner band is
                       // fainter.
                       for (int d : {11, 12, 13}) into.circle(cx, cy, range + d, cyan, alpha, true);
                       for (int d : {8, 9}) into.circle(cx, cy, range + d, teal, alpha, true);
                       for (int d : {5, 6, 7})
                           into.circle(cx, cy, range + d, cyan, alpha * 2 / 3, true);
                   });
}

}  // namespace qv
