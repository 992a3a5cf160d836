// The tower's arrow: flies straight along the heading it was given and settles the whole
// hit on the first enemy it touches.
#pragma once

#include "combat/groups.h"
#include "runtime/entity.h"

namespace qv {

class weapon_arrow : public entity {
  public:
    // Damage and knockback are what the tower had at launch; the hit adds its bonuses.
    double attack_damage = 0;
    double knockback = 0;
    double move_speed = 7;
    double ttl = 300;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw(renderer& r) override;
    void on_collision(entity& other, kind_id as) override;
    std::span<const kind_id> collision_kinds() const override;
    void on_leave_room() override { destroy(); }
};

// Everything one arrow does to the enemy it touched, in order: critical roll, lifesteal,
// Boss Slayer perk and card, Last Resort, Limit Break, the damage and knockback, the smoke
// and the number. Removes the arrow. Returns the damage dealt.
double resolve_arrow_hit(weapon_arrow& arrow, def_enemy& enemy);

}  // namespace qv
