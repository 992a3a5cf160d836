// The two hints of a player's first runs: how to plant, and where the gold goes. Each fades in
// at its own moment, stays a while and fades away again.
#pragma once

#include "runtime/entity.h"

namespace qv {

class first_run_hint : public entity {
  public:
    double fade = 0;  // drawn invisible below 0, solid above 1; gone above 2.5

    static constexpr double fade_step = 0.0025, gone_above = 2.5;
    void on_step() override;
    void on_draw(renderer& r) override;

  protected:
    // The board's words in the language spoken, their area from the board's middle, and the
    // last line's own colour; English has them painted on the board.
    struct words {
        const char* text;
        double dx, top, width;
        rgba last_line;
    };
    void place(const char* sprite_name, double px, double py, double start_fade, words w);

  private:
    words words_{};
};

// Over the middle of the field, where the plots are.
class tut_plantseeds : public first_run_hint {
  public:
    void on_create() override;
};

// Just above the upgrade panel, its pointer touching the panel.
class tut_upgrades : public first_run_hint {
  public:
    void on_create() override;
};

}  // namespace qv
