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

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_late_draw(renderer& r) override;
    void on_back_key() override;
    void on_key_pressed(std::string_view key) override;
    void on_key_held(std::string_view key) override;
    void dump_fields(std::ostream& out) const override;
};

// The run controller of the room, or null outside the main game.
inline hud* the_hud(game& g);

}  // namespace qv

#include "platform/game.h"

namespace qv {
inline hud* the_hud(game& g) { return g.first<hud>(); }

// True while play stands still: paused, or the run is over (or no run controller exists).
inline bool play_halted(game& g) {
    hud* h = the_hud(g);
    return !h || h->game_paused == 1 || h->game_over == 1;
}
}  // namespace qv
