// The end of a run: the bonus in gems, the game-over summary's Home button and the advert
// chest that pays half the bonus again, and the pause menu's abandon button.
#pragma once

#include <string>

#include "platform/entity.h"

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

// A plain labelled plate until the shared button look takes these over.
class run_button : public entity {
  public:
    std::string myName;
    double greyed_out = 0;
    void on_draw(renderer& r) override {}
    void on_late_draw(renderer& r) override;

  protected:
    void set_up(const char* plate, const char* label, double draw_depth);
    void click();
};

class btn_home : public run_button {
  public:
    void on_create() override;
    void on_tap() override;
};

class btn_abandon_run : public run_button {
  public:
    void on_create() override;
    void on_step() override;
    void on_double_tap() override;
};

class chest_endgame : public entity {
  public:
    double myReward = 0;
    void on_create() override;
    void on_step() override;
    void on_tap() override;
    void on_draw(renderer& r) override {}
    void on_late_draw(renderer& r) override;
};

}  // namespace qv
