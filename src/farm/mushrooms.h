// The three mushrooms that sprout on the field each day: identical but for what picking them
// pays. They never stay on a plot, and now and then one withers at the turn of a day.
#pragma once

#include <span>

#include "platform/entity.h"

namespace qv {

class field_mushroom : public entity {
  public:
    // Beneath the field's standing things, above the plots and the grass.
    static constexpr double mushroom_depth = 84;
    static constexpr double wither_chance = 5;

    void on_create() override;
    void on_timer(int n) override;  // timer 0, armed by the day's turn: perhaps wither
    void on_held() override;
    void on_draw(renderer& r) override;
    std::span<const kind_id> collision_kinds() const override;
    void on_collision(entity& other, kind_id as) override;

  protected:
    explicit field_mushroom(const char* spr) : sprite_name_(spr) {}
    // Pays the kind's reward and shows its text where the picker stands.
    virtual void reward(double text_x, double text_y) = 0;

  private:
    void jump();
    void pick();
    const char* sprite_name_;
};

// Gold.
class mushrooms : public field_mushroom {
  public:
    mushrooms() : field_mushroom("spr_mushrooms") {}

  protected:
    void reward(double text_x, double text_y) override;
};

// Health; the run controller brings it back under the maximum.
class mushroom_healing : public field_mushroom {
  public:
    mushroom_healing() : field_mushroom("spr_mushroom_healing") {}

  protected:
    void reward(double text_x, double text_y) override;
};

// Experience.
class mushroom_wisdom : public field_mushroom {
  public:
    mushroom_wisdom() : field_mushroom("spr_mushroom_wisdom") {}

  protected:
    void reward(double text_x, double text_y) override;
};

}  // namespace qv
