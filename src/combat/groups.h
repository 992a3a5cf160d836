// The entity groups of the battle: every enemy kind, the two enemy projectile kinds, and the
// field's obstacles. Group members are found through the runtime's queries
// (g.exists<def_enemy>(), g.nearest<def_enemy>(x, y), ...).
#pragma once

#include <string>

#include "runtime/entity.h"

namespace qv {

class def_enemy : public entity {
  public:
    std::string type;  // the kind's label, shown on its health bar
    double maxHP = 1, hp = 1;
    double baseSpeed = 0, mySpeed = 0;
    double attack_damage = 0, attack_range = 0, attack_speed = 60;
    std::string attack_type = "melee";
    double boss = 0, flying = 0;
    double xp_drop = 0;
    double damaged = 0;
    double knockback = 0;
    double reload = 0;
};

class def_weapon_enemy : public entity {
  public:
    double attack_damage = 0;
    double reflected = 0;
};

class def_solid : public entity {};

}  // namespace qv
