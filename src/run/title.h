// The title screen: the game's name breathing over the tower, the studio mark, and the one
// load of the save file of a program start. A tap leads on to the story, the home menu or
// the resume prompt; the Back key ends the program.
#pragma once

#include "runtime/entity.h"

namespace qv {

class game;

struct store_record;

// Loads the save over the start-up defaults as the title does and sets the sound groups from
// the player's settings.
void load_for_title(game& g);

// A saved day above 1 is a run in progress, unless the run has already ended (no health
// left: a run that has ended is saved so, however it ended), so that it is neither offered
// again nor paid twice. The title and --room both ask here.
bool run_in_progress(const store_record& s);

// Where a tap on the title leads: the resume prompt for a run in progress; otherwise the run
// is reset and the story (before the very first run) or the home menu follows.
void leave_title(game& g);

class title : public entity {
  public:
    double shrinking = 1;  // the breathing motion's direction: 1 shrinking, 0 growing
    double taps_accepted = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw(renderer& r) override;
    void on_tap_anywhere(double px, double py) override;
    void on_back_key() override;
};

// The tower beneath the title; it only draws itself.
class title_tower : public entity {
  public:
    void on_create() override;
};

// The studio's mark; fades in while it is not fully opaque.
class zandrik_logo : public entity {
  public:
    void on_create() override;
    void on_step() override;
};

void register_title_rooms();

}  // namespace qv
