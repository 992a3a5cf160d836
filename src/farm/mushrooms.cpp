/*
 * Carries a field mushroom from sprouting to being picked or withering. It lands at random, then
 * hops once a step for as long as it overlaps a plot. A touch while play is not paused pays
 * through the subclass's reward(), counts the pick and removes the mushroom.
 */
#include "farm/mushrooms.h"

#include "combat/shadows.h"
#include "farm/plots.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/crop_table.h"
#include "shared/run_controller.h"
#include "state/economy.h"
#include "state/rules.h"
#include "ui/floating_texts.h"

namespace qv {

namespace {

// Where a mushroom may sprout: clear of the screen's top and left edges, above the panel's
// lower part.
constexpr double edge = 32, lowest = 672;
constexpr double text_left = 24, text_up = 20;

}  // namespace

void field_mushroom::on_create() {
    set_sprite(sprite_name_);
    image_speed = 0;
    depth = mushroom_depth;
    touchable = true;
    image_index = double(g().random().choose(std::size_t(std::max(1, frame_count()))));
    // Replaces the position given at creation, since sprout_mushrooms makes a whole batch at one
    // point.
    jump();
}

void field_mushroom::jump() {
    const double w = g().room() ? g().room()->width : canvas_w;
    x = g().random().real(edge, w);
    y = g().random().real(edge, lowest);
}

// Nothing grows on a plot but what is planted there: on one, it hops to another spot.
void field_mushroom::on_step() {
    if (clear_of_plots_) return;
    if (overlaps_any(id_of<dirt_patch>()))
        jump();
    else
        clear_of_plots_ = true;
}

void field_mushroom::on_timer(int n) {
    // The timer runs out once per may_wither_soon() call, so a mushroom that survives the roll
    // stays until the next one.
    if (n == wither_timer && g().random().chance(wither_chance)) destroy();
}

void field_mushroom::on_held() {
    if (play_paused(g())) return;
    pick();
}

void field_mushroom::pick() {
    store_record& s = store();
    g().sound().play("sfx_harvest", false);
    s.mushrooms_harvested += 1;
    // Picked at (200, 300), the text is created at (176, 280).
    reward(x - text_left, y - text_up);
    pay_forager(s);
    g().create<effect_harvest>(x, y - 2);
    advance_challenge(s, challenge_id::fungi);
    destroy();
}

void field_mushroom::on_draw(renderer& r) {
    draw_shadow(*this, r);
    draw_self(r);
}

void mushrooms::reward(double tx, double ty) {
    earn_gold(store(), 10);
    // The figure shown is separate from the amount passed to earn_gold, so change both together,
    // as in the two rewards below.
    g().create<show_get_gold>(tx, ty).myReward = 10.0;
}

void mushroom_healing::reward(double tx, double ty) {
    heal(store(), 5);
    g().create<show_get_item>(tx, ty).myReward = tr("+5 HP");
}

void mushroom_wisdom::reward(double tx, double ty) {
    gain_xp(store(), 3);
    g().create<show_get_item>(tx, ty).myReward = tr("+3 XP");
}

}  // namespace qv
