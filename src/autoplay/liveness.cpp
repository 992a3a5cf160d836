#include "autoplay/liveness.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <ostream>
#include <utility>
#include <vector>

#include "autoplay/seeing.h"
#include "combat/battle_rules.h"
#include "combat/groups.h"
#include "combat/tower.h"
#include "items/merchant_wagon.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/run_controller.h"
#include "shared/run_rules.h"
#include "state/numbers.h"
#include "upgrades/close_menus.h"

namespace qv {

using autoplay_sight::first_named;

namespace {

// The least chance a call of the wave has to bring an enemy on any day: the bone guard's.
constexpr double least_spawn_chance = 0.15;
// Dusk: 32 ticks of 3 steps; the first tick of a visit comes after 60 steps.
constexpr double dusk_steps = 32 * run_controller::tick_steps;
constexpr double arrow_speed = 7;  // pixels a step at speed 1

// Steps between two arrows at this game speed: the reload counts down by the game speed and
// the tower shoots at most once a step.
double shot_period(const store_record& s) {
    const double reload = 120 - 60 * s.attack_speed;
    return std::max(1.0, reload / std::max(s.game_speed, 1e-9));
}

// Arrows it takes to fell an enemy of this health, at the tower's damage now.
double shots_for(const store_record& s, double hp) {
    return std::ceil(std::max(hp, 0.0) / s.attack_damage);
}

bool tower_works(const store_record& s) {
    return std::isfinite(s.attack_damage) && s.attack_damage > 0 && std::isfinite(s.attack_speed) &&
           std::isfinite(s.game_speed) && s.game_speed > 0;
}

}  // namespace

void liveness_watch::fault(game& g, const std::string& what) {
    ++faults_;
    // A handful is enough to tell what went wrong; the count says how often.
    if (faults_ <= 10)
        std::cerr << "quillvale: liveness: step " << g.step_count() << ": " << what << '\n';
}

void liveness_watch::look(game& g) {
    look_at_numbers(g);
    run_controller* h = the_hud(g);
    if (!h || h->play.over || !(g.store().hp > 0) || !g.first<tower>()) {
        hud_serial_ = -1;
        ranged_.clear();
        health_.clear();
        paused_stuck_ = choice_stuck_ = shop_stuck_ = 0;
        return;
    }
    look_at_closers(g);
    look_at_day(g);
    look_at_range(g);
}

// What a save brought in (an edited one may hold infinities) is no fault; a number that was
// one at the last look and is not now is.
void liveness_watch::look_at_numbers(game& g) {
    const store_record& s = g.store();
    const std::pair<const char*, double> numbers[] = {
        {"gold", s.gold}, {"gems", s.gems}, {"hp", s.hp}, {"xp", s.xp}};
    int finite = 0;
    for (int i = 0; i < 4; ++i) {
        if (std::isfinite(numbers[i].second)) {
            finite |= 1 << i;
        } else if (finite_ & (1 << i)) {
            fault(g,
                  std::string(numbers[i].first) + " has become " + exact_text(numbers[i].second));
        }
    }
    finite_ = finite;
}

// Paused, choosing a perk or at the wagon: something on the screen must be there to end it.
void liveness_watch::look_at_closers(game& g) {
    run_controller& h = *the_hud(g);
    auto watch = [&](bool open, bool closable, long long& stuck, const char* what) {
        stuck = open && !closable ? stuck + 1 : 0;
        if (stuck == stuck_steps) fault(g, std::string(what) + " with nothing that can close it");
    };
    watch(h.play.paused,
          first_named(g, "btn_resume") || first_named(g, "btn_seed_cancel") ||
              first_named(g, "btn_seed"),
          paused_stuck_, "play paused");
    watch(levelup_open(g), first_named(g, "btn_lvl_upgrade") != nullptr, choice_stuck_,
          "a level-up choice open");
    watch(shop_open(g), first_named(g, "btn_shop_done") != nullptr, shop_stuck_,
          "the wagon's shop open");
}

// A day's length, in the steps of play (a pause, a choice or the shop stop the clock): the
// first tick; its spawns at the least chance a call; the longest walk in and every enemy's
// fight at the tower's damage and pace, at the slowest game speed of the day; the wagon; dusk.
void liveness_watch::look_at_day(game& g) {
    const store_record& s = g.store();
    run_controller& h = *the_hud(g);
    if (h.serial() != hud_serial_ || s.current_stage != day_) {
        hud_serial_ = h.serial();
        day_ = s.current_stage;
        day_steps_ = 0;
        day_spawns_ = std::max(0.0, h.spawn) + std::max(0.0, h.spawnBoss);
        slowest_speed_ = s.game_speed;
        walk_ = fight_ = 0;
        day_told_ = false;
        seen_.clear();
    }
    if (play_halted(g) || levelup_open(g) || shop_open(g) || !tower_works(s)) return;
    ++day_steps_;
    slowest_speed_ = std::min(slowest_speed_, s.game_speed);
    const tower& t = *g.first<tower>();
    g.each<def_enemy>([&](def_enemy& e) {
        if (!seen_.insert(e.serial()).second) return;
        if (e.baseSpeed > 0) walk_ = std::max(walk_, e.box_distance_to(t) / e.baseSpeed);
        fight_ += shots_for(s, e.maxHP) * std::max(1.0, 120 - 60 * s.attack_speed) +
                  s.attack_range / arrow_speed;
    });
    const double wagon = run::divisible(s.current_stage, 5)
                             ? (merchant_wagon::gone_x + 160) / merchant_wagon::roll_speed
                             : 0;
    const double bound =
        slack * (run_controller::first_tick_steps +
                 run_controller::tick_steps * day_spawns_ / least_spawn_chance + dusk_steps +
                 wagon + (walk_ + fight_) / std::max(slowest_speed_, 1e-9));
    if (day_told_ || day_steps_ <= bound) return;
    day_told_ = true;
    fault(g, "day " + exact_text(s.current_stage) + " has stood still for " +
                 std::to_string(day_steps_) + " steps of play (bound " +
                 std::to_string(static_cast<long long>(bound)) + ") with " +
                 std::to_string(g.count<def_enemy>()) + " enemies on the field");
}

// However many stand in range, the tower works through them: no enemy stays in range for
// longer than the arrows it and those beside it need at the tower's pace, with the flight,
// and the arrows the tower meanwhile lands on others (newcomers, or those in the way).
void liveness_watch::look_at_range(game& g) {
    const store_record& s = g.store();
    if (play_halted(g) || levelup_open(g) || shop_open(g) || !tower_works(s)) return;
    const tower& t = *g.first<tower>();
    double shots = 0;
    int hits = 0;  // enemies hurt or gone since the last look
    std::vector<def_enemy*> near;
    std::unordered_map<long long, double> health;
    g.each<def_enemy>([&](def_enemy& e) {
        health[e.serial()] = e.hp;
        if (auto was = health_.find(e.serial()); was != health_.end() && e.hp < was->second) ++hits;
        if (e.hp > 0 && e.box_distance_to(t) <= s.attack_range) {
            near.push_back(&e);
            shots += shots_for(s, e.hp);
        }
    });
    for (const auto& [serial, hp] : health_)
        if (!health.count(serial)) ++hits;
    health_.swap(health);
    const double period = shot_period(s);
    const double allowed =
        range_slack * (shots * period + s.attack_range / (arrow_speed * s.game_speed)) +
        run_controller::first_tick_steps;
    std::unordered_map<long long, in_range> kept;
    for (def_enemy* e : near) {
        in_range r = ranged_.count(e->serial()) ? ranged_[e->serial()] : in_range{};
        ++r.steps;
        r.allowed = std::max(r.allowed + range_slack * period * hits, allowed);
        if (!r.told && r.steps > r.allowed) {
            r.told = true;
            fault(g, std::string(e->kind_name()) + " at " + exact_text(std::round(e->x)) + "," +
                         exact_text(std::round(e->y)) + " has stood in the tower's range for " +
                         std::to_string(r.steps) + " steps with " + exact_text(e->hp) +
                         " health (allowed " + std::to_string(static_cast<long long>(r.allowed)) +
                         ")");
        }
        kept[e->serial()] = r;
    }
    ranged_.swap(kept);
}

void liveness_watch::dump(std::ostream& out) const {
    out << "autoplay.liveness_faults=" << faults_ << '\n';
}

}  // namespace qv
