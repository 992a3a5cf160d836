// The three challenges of the pause menu: their buttons, which show a challenge's progress and
// pay its reward when it is claimed, the flash of a claim, and the draw of a slot's next
// challenge. The counters themselves move by the shared rule of state/rules.h.
#pragma once

#include <string>

#include "ui/button.h"

namespace qv {

class game;
class kind_registry;
class rng;
struct store_record;

// The field of challenge slot 0, 1 or 2 (challenge_a, challenge_b, challenge_c); null for any
// other slot.
double* challenge_slot(store_record& s, double slot);

// Draws the slot's next challenge: never one of the three active now, so never the one it
// held. Ids 0 to 7 come with chance 1/8.99 each, 8 with 0.99/8.99.
void draw_next_challenge(store_record& s, rng& random, double slot);

class btn_challenge : public def_button {
  public:
    double my_slot = 0;
    double my_id = 0;
    std::string myDesc;
    double myCap = 0, myCur = 0, myLevel = 0, myReward = 0;
    // Taps are ignored while this counts down.
    double checking = 0;

    static constexpr int guard_steps = 5;
    // After a claim: the next challenge is drawn, then the slot is read again.
    static constexpr int claim_draw_steps = 5, claim_read_steps = 3;
    // After key Q: the next challenge is drawn and read.
    static constexpr int quick_draw_steps = 3;
    enum timers { read_timer, draw_timer, quick_timer };

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_key_pressed(std::string_view key) override;
    bool clicks() const override { return false; }
    bool flashes() const override { return false; }
    bool can_press() const override;
    bool draws_late() const override { return true; }
    void press() override;
    void draw_button(renderer& r) override;

    // Reads the slot's challenge into the button and saves.
    void read_slot();

  private:
    // From creation, and from a claim, until the slot has been read again.
    bool awaiting_read_ = true;
    void draw_heading(renderer& r) const;
};

// The burst of gems over a claimed challenge.
class effect_challenge : public entity {
  public:
    void on_create() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override { draw_self(r); }
    void on_animation_end() override { destroy(); }
};

void register_records(kind_registry& k);

}  // namespace qv
