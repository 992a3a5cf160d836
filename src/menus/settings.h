// The game's settings: music and sound effects on or off, the run's speed, the colour scheme of
// the buttons, and erasing all progress. The first four serve in the pause menu of a run, where
// they leave once play resumes, and on the settings screen, where they stay; erasing progress
// is offered on the settings screen only.
#pragma once

#include "platform/audio.h"
#include "ui/button.h"

namespace qv {

class game;
class kind_registry;
struct store_record;

// A music or sound switch glides its group's gain this long.
constexpr int sound_glide_ms = 60;
// The speeds a tap walks through: 0.25 to 3 in steps of 0.25, then round again.
constexpr double game_speed_step = 0.25, game_speed_max = 3;

// The next speed after `speed`, and the next and previous colour schemes.
double next_game_speed(double speed);
double next_color_scheme(double scheme);
double previous_color_scheme(double scheme);

// Two lines in the buttons' font centred on (x, y), the second one smaller: a control's name
// over its state.
void draw_two_lines(renderer& r, double x, double y, std::string_view first,
                    std::string_view second);

// The settings controls that also serve in a run: each leaves once a run's play resumes.
class settings_control : public def_button {
  public:
    void on_step() override;
    // Over the main game they draw on top of the world, on a menu screen with the rest.
    bool draws_late() const override;
};

// Music or sound effects on and off: the label follows the switch, which looks greyed out
// while it is off and still takes taps.
template <audio_group Group>
class sound_switch : public settings_control {
  public:
    void on_create() override;
    void refresh() override;
    void press() override;
};
using btn_bgm = sound_switch<audio_group::music>;
using btn_sfx = sound_switch<audio_group::sfx>;

class btn_gamespeed : public settings_control {
  public:
    void on_create() override;
    void press() override;
    void draw_label(renderer& r) override;
};

// A tap moves to the next scheme, a double tap to the one before; saved at once.
class btn_set_colorscheme : public settings_control {
  public:
    void on_create() override;
    void on_double_tap() override;
    void press() override;
    void draw_label(renderer& r) override;
};

// Erases all progress on a double tap; its own warning plate, no scheme behind it.
class btn_clear_progress : public def_button {
  public:
    void on_create() override;
    press_trigger trigger() const override { return press_trigger::double_tap; }
    bool draws_scheme() const override { return false; }
    void press() override;
    void draw_label(renderer& r) override { draw_plain_label(r); }
};

// The four shared controls in two rows of two: sound and music, then colour scheme and speed.
void create_settings_controls(game& g, double left_x, double right_x, double first_y,
                              double row_step);

// Where the controls stand on the settings screen: the four shared ones at the top, erasing
// progress well apart from them, clear of the promotion at the foot of the screen.
namespace settings_layout {
constexpr double left_x = 125, right_x = 355;
constexpr double first_y = 160, row_step = 72;
constexpr double erase_x = 240, erase_y = 452;
}  // namespace settings_layout

// Fills the settings screen with the five controls.
void fill_settings_screen(game& g);

// Registers the controls and the settings screen's filling.
void register_settings(kind_registry& k);

}  // namespace qv
