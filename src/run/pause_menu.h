// The pause button of the main game screen and the pause menu it opens: the challenges, the
// settings, the card slots, and the ways back into play or out of the run. Every entity of
// the menu leaves in the first step in which play runs again, whoever resumed it.
#pragma once

#include "runtime/entity.h"
#include "shared/pause_menu_base.h"
#include "ui/button.h"

namespace qv {

class game;
class kind_registry;

// Where the pause button and the menu's entities stand on the 480x800 screen.
namespace pause_layout {
constexpr double pause_x = 450, pause_y = 64;
constexpr double challenge_x = 240, challenge_first_y = 160, challenge_step = 80;
constexpr double heading_y = 104;
constexpr double left_x = 125, right_x = 355;
constexpr double settings_first_y = 455, settings_step = 72;
constexpr double cards_y = 626, cards_first_x = 90, cards_step = 100, cards_scale = 0.88;
constexpr double bottom_y = 722;  // clear of the upgrade tabs along the bottom
// The run controller is drawn at its own depth; the pause button lies this much above it.
constexpr double pause_above_hud = 5000;
}  // namespace pause_layout

// Opens the pause menu while play runs; while anything else has paused play, resumes it. It
// does nothing once the run is over or while the merchant's shop is open.
class btn_pause : public def_button {
  public:
    void on_create() override;
    bool draws_late() const override { return true; }
    bool can_press() const override;
    void press() override;
    void draw_button(renderer& r) override;
};

class btn_resume : public def_button {
  public:
    static constexpr double opacity = 0.8;
    void on_create() override;
    void on_step() override;
    press_trigger trigger() const override { return press_trigger::release; }
    bool clicks() const override { return false; }
    bool draws_late() const override { return true; }
    void press() override;
    void draw_button(renderer& r) override;
};

// Creates the menu's entities, each just above the pause button in drawing order.
void open_pause_menu(game& g, const entity& pause_button);

void register_pause_menu(kind_registry& k);

}  // namespace qv
