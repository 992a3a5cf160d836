// The built-in player's choices inside a run, each a small rule with a name: which gold upgrade
// to save for, which seed to plant, what to buy from the wagon, which perk to take, when to
// drink and when a run is lost. They read only what the screen shows or a player remembers
// (the day, the gold and gems, the stats on the upgrade buttons, the seed counts in the bag,
// the best day reached) and decide; the player carries the decision out with its fingers.
#pragma once

#include "runtime/store.h"

namespace qv::autoplay_rules {

// How many more days the player expects this run to last: a little past its best day, and
// never less than ten days nor half the days it has lasted.
double days_ahead(const store_record& s);

// The gold upgrade (id 1 to 18) the player buys next, or saves for; 0 for none. Upgrades that
// pay for themselves well within the days ahead come first; then what adds most to the tower
// for its price, with the damage to fell the coming enemies in one arrow and the range to reach
// their archers before anything else.
int next_gold_upgrade(const store_record& s);

// How much one level of a gold upgrade adds, as a share of what the tower can do now (or, for
// the economy, the gold it pays over the days ahead); exposed for tests.
double gold_upgrade_gain(const store_record& s, int id);

// The seed to plant in a bare plot: among the seeds owned, the crop that pays most a day of
// growth and ripens before the run is expected to end; 0 when none does.
int seed_to_plant(const store_record& s);

// What the player thinks a ripe crop's reward worth in gold.
double crop_worth(int crop_id);

// At the wagon: whether an offer (type 0 item with its shop id, 1 seed with its id) is worth
// its gems, and whether to reroll for fresh offers at this price.
bool wagon_offer_wanted(const store_record& s, int type, int id, double cost);
bool wagon_reroll_wanted(const store_record& s, double reroll_cost, int rerolls_done);
// Gems the player keeps back on the menus for the wagon.
double wagon_purse(const store_record& s);

// The worth of taking perk `id` now, for this build; the highest on offer is taken.
double perk_worth(const store_record& s, int id);

// The game speed the player sets at the start of a run.
inline constexpr double chosen_game_speed = 3;

// A run is lost when the tower is nearly down, no potion is left and a boss still stands with
// most of its health: abandoning pays the same bonus and saves the wait.
bool run_is_lost(const store_record& s, double boss_health_share);

}  // namespace qv::autoplay_rules
