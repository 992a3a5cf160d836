// The battle's short-lived pictures: arrow trails, smoke, the reflect and critical flashes,
// the blue burst of a turned projectile, the lifesteal heart, and the remains of the dead.
// Each removes itself; only the critical flash and the lifesteal heart touch the game state,
// once, when they appear.
#pragma once

#include "runtime/entity.h"

namespace qv {

// Rises and fades at a fixed rate; opacities above 1 draw solid.
class fading_effect : public entity {
  public:
    double fade = 1;
    double rise = 0;
    double fade_step = 0;
    bool gone_at_zero = false;  // trails vanish at 0, the flashes only below it
    void on_step() override;
};

// Plays its animation once and is removed at its end.
class one_shot_effect : public entity {
  public:
    void on_animation_end() override { destroy(); }
};

class effect_trail_arrow : public fading_effect {
  public:
    void on_create() override;
};

// Left behind by an arrow whose hit will be a Limit Break hit.
class effect_trail_arrow_limitbreak : public fading_effect {
  public:
    void on_create() override;
};

class effect_reflect : public fading_effect {
  public:
    void on_create() override;
};

// A critical hit: counts the Headshot King challenge and pays the critical cards.
class effect_criticalhit : public fading_effect {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

// A lifesteal: counts the Vampire challenge.
class show_lifesteal : public fading_effect {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

class effect_smoke_small : public one_shot_effect {
  public:
    void on_create() override;
};

class effect_blueburst : public one_shot_effect {
  public:
    void on_create() override;
};

// Spatters again with a fifth of a chance each time, so blood sometimes comes in clusters.
class blood_splatter : public one_shot_effect {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

class show_big_hit : public one_shot_effect {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

// A piece flung away from the tower that stays on the ground for a long time.
class gore : public entity {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;
    bool rests() const override;
};

// Under reduced motion the blood and the gore are still made, with their random numbers, so a
// run plays out the same, but they are not drawn.

}  // namespace qv
