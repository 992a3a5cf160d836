#include "combat/effects.h"

#include <algorithm>

#include "combat/battle_rules.h"
#include "combat/tower.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/access.h"
#include "state/economy.h"
#include "ui/draw_text.h"

namespace qv {

void fading_effect::on_step() {
    y -= rise;
    fade -= fade_step;
    image_alpha = std::clamp(fade, 0.0, 1.0);
    if (fade < 0 || (gone_at_zero && fade <= 0)) destroy();
}

namespace {
constexpr rgba safe_mark_crit{255, 170, 40, 255}, safe_mark_life{120, 200, 255, 255};

void set_fading(fading_effect& e, const char* spr, double fade, double rise, double step) {
    e.set_sprite(spr);
    e.image_speed = 0;
    e.fade = fade, e.rise = rise, e.fade_step = step;
    e.image_alpha = std::clamp(fade, 0.0, 1.0);
}
// Colour-blind safe, a mark says in a word what its colour said: a critical hit and a
// lifesteal look alike in red and gold to some eyes.
void draw_mark_word(entity& e, renderer& r, std::string_view word, rgba colour) {
    if (!e.g().access().colours) return;
    shaded_text t = centred_text(font_id::stats, colour);
    t.alpha = e.image_alpha;
    draw_text_shadowed(r, e.x, e.y - 22, word, t);
}

}  // namespace

void effect_trail_arrow::on_create() {
    set_fading(*this, "spr_effect_trail_arrow", 0.85, 0, 0.02);
    gone_at_zero = true;
}

void effect_trail_arrow_limitbreak::on_create() {
    set_fading(*this, "spr_effect_trail_arrow_limitbreak", 0.85, 0, 0.025);
    gone_at_zero = true;
}

void effect_reflect::on_create() {
    set_fading(*this, "spr_effect_reflect", 3, 0.15, 0.05);
    depth = -y - 1000;
}

void effect_criticalhit::on_create() {
    set_fading(*this, "spr_effect_criticalhit", 3.5, 0.5, 0.05);
    depth = -y - 1000;
    store_record& s = store();
    advance_challenge(s, challenge_id::headshotking);
    if (card_equipped(s, card_id::criticalgold)) {
        double gold = 3 * s.card_lvl_criticalgold + 2;
        earn_gold(s, gold);
    }
    if (card_equipped(s, card_id::criticalheart)) heal(s, s.card_lvl_criticalheart + 4);
    if (card_equipped(s, card_id::criticalxp)) gain_xp(s, s.card_lvl_criticalxp + 2);
}

void effect_criticalhit::on_draw(renderer& r) {
    draw_self(r);
    draw_mark_word(*this, r, tr("CRIT!"), safe_mark_crit);
}

void show_lifesteal::on_draw(renderer& r) {
    draw_self(r);
    draw_mark_word(*this, r, tr("+LIFE"), safe_mark_life);
}

void blood_splatter::on_draw(renderer& r) {
    if (!g().access().motion) draw_self(r);
}

// A burst on every heavy hit: under reduced motion it is one flash too many.
void show_big_hit::on_draw(renderer& r) {
    if (!g().access().motion) draw_self(r);
}

void gore::on_draw(renderer& r) {
    if (!g().access().motion) draw_self(r);
}

// Once it has stopped and while it still draws solid (its opacity starts above 1), a piece
// shows the same picture every frame, so the field's remains can be kept as one layer.
bool gore::rests() const {
    return speed <= 0 && image_alpha >= 1 && !g().access().motion;
}

void show_lifesteal::on_create() {
    set_fading(*this, "spr_show_lifesteal", 3.6, 0.4, 0.1);
    depth = -1000;
    store_record& s = store();
    advance_challenge(s, challenge_id::vampire);
}

void effect_smoke_small::on_create() {
    set_sprite("spr_effect_smoke_small");
    depth = -y - 1000;
    image_alpha = g().random().real(0.6, 1.0);
}

void effect_blueburst::on_create() {
    set_sprite("spr_effect_blueburst");
    depth = -y - 1000;
    image_speed = 0.25;
}

void blood_splatter::on_create() {
    set_sprite("spr_blood_splatter");
    image_speed = 0.6;
    image_xscale = g().random().real(1, 1.4);
    image_yscale = g().random().real(1, 1.4);
    depth = -y + 1;  // on the ground, under the enemy that bled
    if (g().random().chance(20)) {
        g().create<blood_splatter>(x + g().random().real(-10, 10), y + g().random().real(-10, 10));
    }
}

void show_big_hit::on_create() {
    set_sprite("spr_show_big_hit");
    const run_controller* h = the_hud(g());
    depth = h ? h->depth : -10000;
}

void gore::on_create() {
    set_sprite("spr_gore");
    image_speed = 0;
    image_index = double(g().random().choose(std::size_t(std::max(frame_count(), 1))));
    image_angle = g().random().real(0, 360);
    image_alpha = 1.5;
    depth = 95;  // beneath everything that stands on the field
    speed = g().random().real(1, 2.5);
    const tower* t = g().first<tower>();
    double away = t ? point_direction(t->x, t->y, x, y) : 0;
    direction = wrap_degrees(away + g().random().real(-40, 40));
}

void gore::on_step() {
    image_alpha -= 0.0001;
    if (speed > 0) {
        speed = std::max(0.0, speed - 0.05);
        image_angle += 6;  // spins while it flies, then rests
    }
    if (image_alpha < 0) destroy();
}

}  // namespace qv
