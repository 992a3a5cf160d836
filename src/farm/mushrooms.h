// The three mushrooms that sprout on the field each day: identical but for what picking them
// pays. They never stay on a plot, and now and then one withers at the turn of a day.
#pragma once

#include "runtime/entity.h"
#include "runtime/game.h"

namespace qv {

class field_mushroom : public entity {
  public:
    // Beneath the field's standing things, above the plots and the grass.
    static constexpr double mushroom_depth = 84;
    static constexpr double wither_chance = 5;
    static constexpr int wither_timer = 0;
    // At the turn of a day: in a few steps this mushroom may wither.
    void may_wither_soon() { timer[wither_timer] = 5; }

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;  // wither_timer: perhaps wither
    void on_held() override;
    void on_draw(renderer& r) override;

  protected:
    explicit field_mushroom(const char* spr) : sprite_name_(spr) {}
    // Pays the kind's reward and shows its text where the picker stands.
    virtual void reward(double text_x, double text_y) = 0;

  private:
    void jump();
    void pick();
    const char* sprite_name_;
    bool clear_of_plots_ = false;  // plots never move: once clear, it stays clear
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

// The day's new mushrooms of one kind where the run controller stands; then every mushroom of
// that kind on the field may wither soon.
template <class M>
void sprout_mushrooms(game& g, int n, double x, double y) {
    for (int i = 0; i < n; ++i) g.create<M>(x, y);
    g.each<M>([](M& m) { m.may_wither_soon(); });
}

}  // namespace qv
