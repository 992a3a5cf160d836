#include "autoplay/run_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/crop_table.h"
#include "upgrades/upgrade_table.h"

namespace qv::autoplay_rules {

namespace {

// What the player reckons a gem to be worth in gold when it weighs one against the other.
constexpr double gem_in_gold = 10;
// A seed kept for a later run is worth a little gold for each gem it cost at the wagon.
constexpr double seed_gold_per_gem = 5;
// An economy upgrade is bought first when it pays back at least this many times its price over
// the days ahead.
constexpr double payback_times = 2;
// The wagon's purse holds at most this many gems; a reroll is worth at most this price, and
// only so many a visit.
constexpr double purse_most = 200, reroll_price_most = 20;
constexpr int rerolls_most = 4;
// However close to its best day, a run that still stands is expected to last this much longer,
// and a long run half as long again.
constexpr double least_days_ahead = 10;
// Staying alive counts for this share of adding to the tower's attack.
constexpr double survival_weight = 0.6;
// Rule "shore up when hurt": below half its health the tower's staying alive counts this much
// more.
constexpr double hurt_weight = 3;
// An economy upgrade is judged over at most this many days: gold later helps less than a
// tower that lives to see it.
constexpr double payback_days = 10;
// Arrows shot in a day, roughly, for the lifesteal rules.
constexpr double shots_a_day = 40;

double reload_steps(double attack_speed) {
    return std::max(1.0, 120 - 60 * attack_speed);
}

// Ordinary enemies have at most about this much health on day d (a mushkin or slime early, a
// ghoul from day 16, and the extra of the late days).
double enemy_health(double d) {
    double hp = std::max(1.25 * d + 7, d > 15 ? 1.1 * d + 14 : 0);
    for (double from : {101.0, 120.0, 150.0, 250.0, 500.0})
        if (d >= from) hp += d;
    return hp;
}

// The reach the tower needs so that the archers of the coming days stand within it.
double range_needed(double d) {
    return d >= 60 ? 172 : d >= 50 ? 152 : d >= 5 ? 132 : 0;
}

double kills_a_day(double d) {
    return d < 9 ? 8 + d : 20;
}

double crit_factor(const store_record& s) {
    return 1 + s.critical_chance / 100 * (s.critical_multiplier - 1);
}

// Gold a level of an economy upgrade pays a day; 0 for the others.
double daily_yield(const store_record& s, int id) {
    const double g = std::max(0.0, s.gold), rate = s.interestrate, cap = s.maxinterest;
    switch (id) {
        case 13:
            return gem_in_gold;
        case 14:
            return std::min(cap, g * (rate + 0.1)) - std::min(cap, g * rate);
        case 15:
            return 1;
        case 16:
            return std::min(cap + 25, g * rate) - std::min(cap, g * rate);
        case 17:
            return kills_a_day(s.current_stage);
        default:
            return 0;
    }
}

// What a level adds to the tower, as a share of what it has now.
double tower_gain(const store_record& s, int id) {
    const double d = s.current_stage, cf = crit_factor(s), hp = std::max(1.0, s.maxhp);
    const double days = std::min(days_ahead(s), 10.0);
    const double survival_weight = s.hp < s.maxhp / 2
                                       ? hurt_weight * autoplay_rules::survival_weight
                                       : autoplay_rules::survival_weight;
    switch (id) {
        case 1:
            return s.attack_range < range_needed(d + 1) ? 0.2 : 1.5 / s.attack_range;
        case 2:
            return 0.003;
        case 3:
            return reload_steps(s.attack_speed) / reload_steps(s.attack_speed + 0.025) - 1;
        case 4:
            return s.critical_chance / 100 * 0.25 / cf;
        case 5: {
            const double gain = 2 / std::max(1.0, s.attack_damage);
            return s.attack_damage < enemy_health(d + 2) ? 4 * gain : gain;
        }
        case 6:
            return 0.0025 * (s.critical_multiplier - 1) / cf;
        case 7:
            return survival_weight * 0.3 * days / hp;
        case 8:
            return survival_weight * 0.0025;
        case 9:
            return survival_weight * 0.25 / std::max(1.0, 100 - s.defense);
        case 10:
            return survival_weight * 0.0025 * shots_a_day * s.lifesteal_amount * days / hp;
        case 11:
            return survival_weight * 3 / hp;
        case 12:
            return survival_weight * s.lifesteal_chance / 100 * shots_a_day * days / hp;
        case 18:
            return 0.001;
        default:
            return 0;
    }
}

bool capped(const store_record& s, const upgrade_row& u) {
    return upgrade_shown_value(s, u) >= u.cap - 1e-9;
}

}  // namespace

double days_ahead(const store_record& s) {
    const double d = s.current_stage;
    const double end = std::max(s.best_stage + 3, d + std::max(least_days_ahead, d / 2));
    return end - s.current_stage;
}

namespace {
double payback_horizon(const store_record& s) {
    return std::min(days_ahead(s), payback_days);
}
}  // namespace

double gold_upgrade_gain(const store_record& s, int id) {
    const double yield = daily_yield(s, id);
    return yield > 0 ? yield * payback_horizon(s) : tower_gain(s, id);
}

int next_gold_upgrade(const store_record& s) {
    // Rule "pays for itself": the economy upgrade that returns most for its price, if it
    // returns enough within the days ahead.
    int best_econ = 0, best_tower = 0;
    double econ_ratio = payback_times, tower_ratio = 0;
    for (const upgrade_row& u : upgrade_rows) {
        const double cost = s.*u.cost;
        if (capped(s, u) || cost <= 0) continue;
        const double yield = daily_yield(s, u.id);
        if (yield > 0) {
            if (const double r = yield * payback_horizon(s) / cost; r > econ_ratio)
                econ_ratio = r, best_econ = u.id;
        } else if (const double r = tower_gain(s, u.id) / cost; r > tower_ratio) {
            // Rule "most tower for the gold": the largest share added per gold.
            tower_ratio = r, best_tower = u.id;
        }
    }
    return best_econ ? best_econ : best_tower;
}

double crop_worth(int crop_id) {
    const crop_row* c = crop_row_of(crop_id);
    if (!c) return 0;
    switch (c->pays) {
        case harvest_pay::gold:
            return c->amount;
        case harvest_pay::attack:
            return 20 * c->amount;  // five levels of Attack Damage
        case harvest_pay::vampirefang:
            return 30;
        case harvest_pay::heart:
            return 3 * c->amount;
        case harvest_pay::gems:
            return gem_in_gold * c->amount;
        case harvest_pay::xp:
            return c->amount;
        case harvest_pay::lotto:
            return 505;
    }
    return 0;
}

namespace {

// The wagon's price of each seed, which is what a seed planted and not given back costs.
double seed_gems(int id) {
    return id == 12 ? 10 : (id == 3 || id == 4 || id == 5 || id == 14) ? 6 : 8;
}

// Gold a day of growth, less the seed that does not come back.
double planting_score(const store_record& s, const crop_row& c) {
    const double growth = (c.days_min + c.days_max) / 2.0;
    const double lost =
        (1 - std::min(100.0, seed_chance(s, c)) / 100) * seed_gems(c.id) * seed_gold_per_gem;
    return (crop_worth(c.id) - lost) / growth;
}

}  // namespace

int seed_to_plant(const store_record& s) {
    // Rule "ripe in time": only crops that ripen before the run is expected to end.
    const double ahead = days_ahead(s);
    int best = 0;
    double best_score = 0;
    for (const crop_row& c : crop_rows()) {
        if (s.*c.count <= 0 || c.days_max > ahead) continue;
        if (const double score = planting_score(s, c); score > best_score)
            best_score = score, best = c.id;
    }
    return best;
}

double wagon_purse(const store_record& s) {
    // About two seeds and a reroll for every wagon the player expects to meet, up to a few.
    return std::min(purse_most, 30 * std::floor((s.best_stage + 3) / 5));
}

bool wagon_offer_wanted(const store_record& s, int type, int id, double cost) {
    if (cost > s.gems) return false;
    if (type == 1) {
        const crop_row* c = crop_row_of(id);
        return c && planting_score(s, *c) > 0;
    }
    // Items: potions while the stock is short, and the chicken's lasting damage.
    switch (id) {
        case 5:
            return s.have_potion < 6;
        case 3:
            return s.have_megapotion < 2;
        case 0:
            return true;
        default:
            return false;
    }
}

bool wagon_reroll_wanted(const store_record& s, double reroll_cost, int rerolls_done) {
    // Rule "fresh seeds": reroll a few times while a reroll costs no more than a few seeds and
    // the gems cover it and a seed or two.
    return rerolls_done < rerolls_most && reroll_cost <= reroll_price_most &&
           s.gems >= reroll_cost + 20;
}

double perk_worth(const store_record& s, int id) {
    // clang-format off
    static constexpr std::array<double, 18> worth = {
        0,
        6,    // Brawn
        3,    // Toughskin
        10,   // Swift
        4,    // Mended
        3.5,  // Iron Walls
        2.5,  // Sharpshooter
        4,    // Miner
        1,    // Heavy Hitter
        1,    // Snake Eyes
        5,    // Wisdom
        1.5,  // Flawless
        3,    // Tutor
        3,    // Boss Slayer
        5,    // Limit Break
        3,    // Greenthumb
        2,    // Zen
        1.5,  // Fungi
    };
    // clang-format on
    if (id < 1 || id >= int(worth.size())) return 0;
    // Rule "speed while it tells": Swift is worth less once the tower shoots every step.
    if (id == 3 && s.attack_speed >= 1.98) return 0.5;
    return worth[std::size_t(id)];
}

bool run_is_lost(const store_record& s, double boss_health_share) {
    return s.hp < 0.15 * s.maxhp && s.have_potion <= 0 && s.have_megapotion <= 0 &&
           boss_health_share > 0.5;
}

}  // namespace qv::autoplay_rules
