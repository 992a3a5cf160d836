#include "run/day_transition.h"

#include <algorithm>
#include <string>

#include "farm/field_life.h"
#include "farm/mushrooms.h"
#include "farm/plots.h"
#include "platform/language.h"
#include "runtime/store.h"
#include "shared/run_rules.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/floating_texts.h"
#include "upgrades/items.h"

namespace qv {

namespace {

using run::divisible;

void show_day_text(hud& h, int row, const std::string& text) {
    const run::point tower = run::tower_position(h.g());
    auto& shown = h.g().create<show_get_item>(
        tower.x, tower.y - day_texts::top_above_tower + row * day_texts::spacing);
    shown.myReward = text;
    shown.align = halign::center;  // the column stands over the tower
}

void set_up_wave(hud& h, store_record& s) {
    h.spawn = 20;
    h.spawnBoss = 0;
    s.current_stage += 1;
    if (s.current_stage < 10) h.spawn = 7 + s.current_stage;
    if (s.current_stage > s.best_stage) s.best_stage = s.current_stage;
    if (divisible(s.current_stage, 10)) h.spawnBoss = 1;
}

void regenerate(hud& h, store_record& s) {
    heal_up_to_max(s, s.regen);
    show_day_text(h, 0, fill(trn("Regen %s HP", "Regen %s HP", s.regen), {calc_number(s.regen)}));
    // The healer counts the whole regeneration, even when the tower was already whole.
    advance_challenge(s, challenge_id::healer, s.regen);
}

void pay_income(hud& h, store_record& s) {
    // Interest is worked out once, on the gold held before any of tonight's income.
    double interest = std::min(s.maxinterest, round_even(s.gold * s.interestrate));
    show_day_text(h, 1, fill(tr("Interest %s gold"), {calc_number(interest)}));
    earn_gold(s, interest);

    earn_gold(s, s.dailygold);
    show_day_text(h, 2, fill(tr("Daily Gold %s"), {calc_number(s.dailygold)}));

    earn_gems(s, s.dailygem);
    show_day_text(h, 3, fill(tr("Daily Gems %s"), {calc_number(s.dailygem)}));
}

// The Fungi perk's level of mushrooms, plus 0, 1 or 2 (chances 1/4, 1/2, 1/4). The perk stops
// at level 3; an edited save's level counts no further than a field can hold.
constexpr int max_mushrooms_per_sprout = 20;
int mushroom_count(game& g, const store_record& s) {
    return bounded_int(s.perk_lvl_fungi + round_even(g.random().real(0, 2)), 0,
                       max_mushrooms_per_sprout);
}

template <class M>
void sprout(hud& h) {
    sprout_mushrooms<M>(h.g(), mushroom_count(h.g(), h.store()), h.x, h.y);
}

void scatter_field_life(hud& h, store_record& s) {
    game& g = h.g();
    sprout<mushrooms>(h);
    if (g.random().real(0, 20) < 4) sprout<mushroom_healing>(h);
    if (g.random().real(0, 20) < 7) sprout<mushroom_wisdom>(h);
    if (g.random().chance(3 + check_luck(s))) g.create<chicken>(h.x, h.y);
}

void daily_perks_and_cards(hud& h, store_record& s) {
    if (h.damaged_daily == 0) {
        earn_gold(s, 10 * s.perk_lvl_flawless);
    }
    h.damaged_daily = 0;
    gain_xp(s, 10 * s.perk_lvl_tutor);
    // The mineshaft's gems are a gift of the card, not earnings.
    if (run::card_equipped(s, run::card_mineshaft)) gift_gems(s, s.card_lvl_mineshaft);
    advance_challenge(s, challenge_id::survivor);
}

void send_birds_and_clouds(hud& h) {
    game& g = h.g();
    int birds = 3 + int(round_even(g.random().real(0, 15)));
    for (int i = 0; i < birds; ++i) {
        double bx = g.random().real(-3000, -1500), by = g.random().real(0, 400);
        g.create<bird>(bx, by);
    }
    int clouds = int(round_even(g.random().real(0, 5)));
    for (int i = 0; i < clouds; ++i) {
        double cx = g.random().real(-4500, -600), cy = g.random().real(0, canvas_h);
        g.create<effect_cloud_shadow>(cx, cy);
    }
}

}  // namespace

void start_next_day(hud& h) {
    store_record& s = h.store();
    set_up_wave(h, s);
    regenerate(h, s);
    pay_income(h, s);
    item_days_pass(s);  // each active item has one day less to run
    scatter_field_life(h, s);
    day_passes_on_the_plots(h.g());
    daily_perks_and_cards(h, s);
    send_birds_and_clouds(h);
    // A wagon may come again at the end of the next day divisible by 5.
    h.make_wagon = 0;
}

}  // namespace qv
