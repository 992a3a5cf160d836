// The run controller of the main game screen: its flags tell every entity of the run whether
// play goes on, and its fields carry the day cycle.
#pragma once

#include "platform/entity.h"

namespace qv {

class hud : public entity {
  public:
    double game_paused = 0;
    double game_over = 0;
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

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_late_draw(renderer& r) override;
    void on_back_key() override;
    void on_key_pressed(std::string_view key) override;
    void on_key_held(std::string_view key) override;
    void dump_fields(std::ostream& out) const override;

    // One tick of the day cycle (the timer's work after re-arming itself).
    void tick();

  private:
    void apply_run_start_cards();
    void dusk_tick();
};

// The run controller of the room, or null outside the main game.
inline hud* the_hud(game& g);

}  // namespace qv

#include "platform/game.h"

namespace qv {
inline hud* the_hud(game& g) {
    return g.first<hud>();
}

// True while play stands still: paused, or the run is over (or no run controller exists).
inline bool play_halted(game& g) {
    hud* h = the_hud(g);
    return !h || h->game_paused == 1 || h->game_over == 1;
}

// True once the tower has fallen: the summary and its chest are up, and nothing of the run
// (panels, perk choices) may open over them.
inline bool run_over(game& g) {
    hud* h = the_hud(g);
    return h && h->game_over == 1;
}
}  // namespace qv
