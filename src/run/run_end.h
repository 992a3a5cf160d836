// The end of a run: the bonus in gems, the game-over summary's Home button and the advert
// chest that pays half the bonus again, and the pause menu's abandon button.
#pragma once

#include <string>

#include "menus/ad_chests.h"
#include "runtime/entity.h"
#include "ui/button.h"

namespace qv {

// The run's bonus in gems: 10 a day reached, 10 a level, one for every two enemies slain
// (rounded up); nothing for a run that ended on its first day.
double run_bonus_gems(double day, double level, double enemies_slain);

// Ends the run: play stops for good, the bonus is paid, the summary's buttons appear.
// Called by the run controller when the tower falls and by the abandon button.
void set_gameover(game& g);

// Where the summary's controls stand.
namespace gameover_layout {
constexpr double home_x = 240;
constexpr double home_y = 610;
constexpr double chest_x = 390;
constexpr double chest_y = 610;
}  // namespace gameover_layout

// The pause menu's way out of a run: a double tap while paused ends it with its bonus.
class btn_abandon_run : public def_button {
  public:
    void on_create() override;
    void on_step() override;
    press_trigger trigger() const override { return press_trigger::double_tap; }
    bool can_press() const override;
    bool draws_late() const override { return true; }
    void press() override;
};

// The summary's advert chest: half the run's bonus again.
class chest_endgame : public gem_chest {
  public:
    void on_create() override;
};

}  // namespace qv
