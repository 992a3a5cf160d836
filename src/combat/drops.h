// What a kill leaves and pays: the death routine of every enemy, the coins and gems that
// fly to the tower and pay when they arrive, and the roll for an item on the field.
#pragma once

#include "combat/groups.h"
#include "runtime/entity.h"

namespace qv {

// Pays and counts a kill: blood, gore and smoke, a kill coin, perhaps an item, the sound,
// the statistics, the boss rewards and Boss Slayer challenge, experience and the bestiary
// counter named by the enemy's label. Does nothing for an enemy that still has health.
void enemy_destroy(def_enemy& e);

// One item pick-up at the entity's position, a potion twice as likely as any other.
void spawn_item(entity& at);

// The chance in percent that a kill drops an item, for an effective luck.
double item_drop_chance(double luck);

// Drifts out a little, then flies to the tower and pays on arrival (paused or not).
class currency_pickup : public entity {
  public:
    double type = 0;  // coin: 0 pays the kill gold, 1 one gold (a tilled plot)
    double move = 0;  // steps since it appeared
    void on_create() override;
    void on_step() override;

  protected:
    virtual void pay() = 0;
    virtual const char* sprite_name() const = 0;
};

class coin : public currency_pickup {
  protected:
    void pay() override;
    const char* sprite_name() const override { return "spr_coin"; }
};

class gem : public currency_pickup {
  protected:
    void pay() override;
    const char* sprite_name() const override { return "spr_gem"; }
};

}  // namespace qv
