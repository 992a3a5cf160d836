// What enemies throw at the tower: a short-lived melee blow and a long-flying ranged shot.
// Each may come out turned (reflected) and then cannot hurt; a turned one zigzags through
// the tower and flies on harmlessly.
#pragma once

#include "combat/groups.h"

namespace qv {

class enemy_weapon : public def_weapon_enemy {
public:
    double move_speed = 3;
    double ttl = 0;
    double show_reflect = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(entity& other, kind_id as) override;
    std::span<const kind_id> collision_kinds() const override;
    void on_leave_room() override { destroy(); }

protected:
    enemy_weapon(double life, const char* spr) : life_(life), sprite_name_(spr) {}

private:
    double life_;
    const char* sprite_name_;
};

class enemy_weapon_melee : public enemy_weapon {
public:
    enemy_weapon_melee() : enemy_weapon(120, "spr_enemy_weapon_melee") {}
};

class enemy_weapon_ranged : public enemy_weapon {
public:
    enemy_weapon_ranged() : enemy_weapon(3000, "spr_enemy_weapon_ranged") {}
};

}  // namespace qv
