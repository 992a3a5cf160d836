// The behaviour every enemy shares, written once: growing stronger with the day, walking in
// (fast from far away), attacking from its reach, being knocked back, turning to face its
// way, keeping apart from other enemies and off obstacles, and drawing with its shadow, hit
// flash and health bar. A kind is its roster row; four kinds add a few lines of their own.
#pragma once

#include "combat/enemy_roster.h"
#include "combat/groups.h"

namespace qv {

class tower;

class enemy : public def_enemy {
  public:
    explicit enemy(const enemy_row& row) : row_(&row) {}
    const enemy_row& row() const { return *row_; }

    void on_create() override;
    void on_step() override { enemy_step(); }
    void on_timer(int n) override;
    void on_draw(renderer& r) override { enemy_draw(r); }
    // With High Contrast the health bar and name come after everything drawn in the field
    // (the clouds' shadows, the birds), so nothing passing dims them.
    void on_late_draw(renderer& r) override;
    void on_collision(entity& other, kind_id as) override;
    std::span<const kind_id> collision_kinds() const override;
    void on_destroy() override;

    // ---- the shared routines ----
    void set_kind_values(double day);  // the row's numbers for that day, before scaling
    void enemy_create();
    void enemy_step();
    void enemy_draw(renderer& r);
    void enemy_healthbar(renderer& r);
    void enemy_alarm_0();
    void enemy_alarm_6();
    void enemy_col_def_enemy(entity& other);
    void enemy_col_def_solid(entity& other);

    // How many times D a kind gains on top of its base health on day D, and what it adds to
    // its damage.
    static double health_days(bool is_boss, double day);
    static double damage_bonus(double day);

  private:
    bool stands_in_reach(const tower& t) const;
    void attack(const tower& t);
    const enemy_row* row_;
};

// A kind that is nothing but its row.
template <enemy_slot Slot>
class enemy_of : public enemy {
  public:
    enemy_of() : enemy(roster_row(Slot)) {}
};

using enemy_bonearcher = enemy_of<enemy_slot::bonearcher>;
using enemy_boneguard = enemy_of<enemy_slot::boneguard>;
using enemy_carbuncle = enemy_of<enemy_slot::carbuncle>;
using enemy_elfarcher = enemy_of<enemy_slot::elfarcher>;
using enemy_ghoul = enemy_of<enemy_slot::ghoul>;
using enemy_goblin = enemy_of<enemy_slot::goblin>;
using enemy_oakder = enemy_of<enemy_slot::oakder>;
using enemy_sludger = enemy_of<enemy_slot::sludger>;
using enemy_boss_boneheads = enemy_of<enemy_slot::boss_boneheads>;
using enemy_boss_darkapprentice = enemy_of<enemy_slot::boss_darkapprentice>;
using enemy_boss_darkone = enemy_of<enemy_slot::boss_darkone>;
using enemy_boss_dragoon = enemy_of<enemy_slot::boss_dragoon>;
using enemy_boss_eyemon = enemy_of<enemy_slot::boss_eyemon>;
using enemy_boss_golem = enemy_of<enemy_slot::boss_golem>;
using enemy_boss_hamelot = enemy_of<enemy_slot::boss_hamelot>;
using enemy_boss_skullbat = enemy_of<enemy_slot::boss_skullbat>;
using enemy_boss_spworm = enemy_of<enemy_slot::boss_spworm>;

// A slime splits into two small slimes when it dies.
class enemy_slime : public enemy_of<enemy_slot::slime> {
  public:
    void on_destroy() override;
};

// Half the size of a slime, and so always facing right.
class enemy_slime_small : public enemy_of<enemy_slot::slime_small> {
  public:
    void on_step() override;
};

// Hops about now and then once it is near the tower.
class enemy_mushkin : public enemy_of<enemy_slot::mushkin> {
  public:
    void on_timer(int n) override;
};

// Now and then a slime comes out of her.
class enemy_boss_slimequeen : public enemy_of<enemy_slot::boss_slimequeen> {
  public:
    void on_timer(int n) override;
};

}  // namespace qv
