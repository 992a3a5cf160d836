// The player's tower in the middle of the field: it aims at the nearest enemy and shoots
// arrows on its own, and takes the blows of enemy projectiles through its defense. The faint
// ring around it shows how far it reaches.
#pragma once

#include "combat/groups.h"
#include "runtime/entity.h"

namespace qv {

class tower : public entity {
  public:
    double reload = 0;           // steps until the next arrow may leave
    double focus_direction = 0;  // toward the nearest enemy in range; new arrows fly this way
    double damaged = 0;          // hit cooldown: no projectile hurts while above 0

    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;
    void on_collision(entity& other, kind_id as) override;
    std::span<const kind_id> collision_kinds() const override;
    void dump_fields(std::ostream& out) const override;

    // The look for the health left: whole, cracked below 45 %, crumbling below 25 %.
    static int look_for(double hp, double maxhp);
    // Steps until the next arrow after one leaves, at an attack speed.
    static double reload_after_shot(double attack_speed);
    // What a projectile of `damage` takes off through a defense percentage.
    static double damage_through_defense(double damage, double defense);

  private:
    void aim_and_fire();
    void take_hit(def_weapon_enemy& w);
};

class show_range : public entity {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;
};

}  // namespace qv
