// The 21 enemy kinds and their numbers, one row each: what a kind is made of before the day
// makes it stronger. D below is the day the enemy appears on.
#pragma once

#include <span>
#include <string_view>

#include "runtime/store.h"

namespace qv {

// base + per_day x D + (D / rounded_divisor, rounded halves to even) when a divisor is given.
struct day_formula {
    double base = 0;
    double per_day = 0;
    double rounded_divisor = 0;
    double at(double day) const;
};

enum class attack_kind { melee, ranged };

struct enemy_row {
    std::string_view kind;  // the kind's name, "enemy_goblin"
    std::string_view sprite;
    std::string_view label;  // shown over the health bar; names the bestiary counter
    double store_record::*slain;
    bool boss;
    bool flying;
    day_formula health;
    double speed;  // pixels per step at game speed 1
    day_formula damage;
    double range;         // pixels: stops walking and attacks at about this distance
    double attack_every;  // steps between attacks
    attack_kind attack;
    double xp;
};

// Rows in this order; each kind is made from its row.
enum class enemy_slot {
    bonearcher,
    boneguard,
    carbuncle,
    elfarcher,
    ghoul,
    goblin,
    mushkin,
    oakder,
    slime,
    slime_small,
    sludger,
    boss_boneheads,
    boss_darkapprentice,
    boss_darkone,
    boss_dragoon,
    boss_eyemon,
    boss_golem,
    boss_hamelot,
    boss_skullbat,
    boss_slimequeen,
    boss_spworm,
    count
};

std::span<const enemy_row> enemy_roster();
const enemy_row& roster_row(enemy_slot slot);
// The row whose label this is, or null.
const enemy_row* roster_row_by_label(std::string_view label);

}  // namespace qv
