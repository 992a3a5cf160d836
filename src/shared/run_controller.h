// The run controller of the main game screen, as the rest of the run sees it: its play flags tell
// every entity of the run whether play goes on, and its fields carry the day cycle. The kind that
// drives it (its handlers, the tick of the day cycle) is the run's own, `hud` in run/hud.h.
#pragma once

#include <iosfwd>

#include "runtime/entity.h"

namespace qv {

class game;

// Whether play goes on: paused by the pause button, the level-up choice or the seed bag; over
// once the tower has fallen or the run was abandoned.
struct play_flags {
    bool paused = false;
    bool over = false;
};

class run_controller : public entity {
  public:
    play_flags play;
    double show_fade = 1;
    double show_dark = 0;
    double spawn = 6;
    double spawnBoss = 0;
    double damaged_daily = 0;
    double current_crop = 0;
    double make_wagon = 0;

    // The day cycle's tick runs on this timer, every 3 steps whatever the game speed; the
    // first comes 60 steps after the screen opens.
    static constexpr int tick_timer = 0;
    static constexpr int first_tick_steps = 60;
    static constexpr int tick_steps = 3;
    // Dusk and dawn move the darkness by this much per tick; the next day comes at 0.8.
    static constexpr double dark_step = 0.025;
    static constexpr double dark_transition = 0.8;
    static constexpr double dark_dusk_limit = 0.85;
    // Above the world and the field life, below the buttons, menus and overlays of play.
    static constexpr double hud_depth = -5000;

    void dump_fields(std::ostream& out) const override;
};

// The run controller of the room, or null outside the main game.
run_controller* the_hud(game& g);

// True while a run is shown and its play is paused.
bool play_paused(game& g);

// Pauses or resumes play; outside a run nothing happens.
void set_play_paused(game& g, bool paused);

// True while play stands still: paused, or the run is over (or no run controller exists).
bool play_halted(game& g);

// True once the tower has fallen: the summary and its chest are up, and nothing of the run
// (panels, perk choices) may open over them.
bool run_over(game& g);

}  // namespace qv
