// The button family: every touchable control of the game derives from def_button. The base
// gives the shared look (scheme gradient, greyed-out fill, shadowed label) and the shared
// touch response (click, press flash, action); a kind overrides only where it differs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/language.h"
#include "platform/render.h"
#include "runtime/entity.h"

namespace qv {

// Drawing order of buttons: in front of the world and the screen's other entities.
constexpr double button_depth = -10000;
// Game-over and resume-prompt buttons sit in front of everything else.
constexpr double button_depth_front = -1000000;

struct colour_scheme {
    const char* name;
    gradient corners;
};

// The 21 colour schemes of the buttons, by `color_scheme`; 20 is "Night".
extern const std::array<colour_scheme, 21> colour_schemes;
// The scheme for a `color_scheme` value; anything outside 0 to 19 is "Night".
const colour_scheme& scheme_of(double color_scheme);

// What sets a button off.
enum class press_trigger { tap, release, double_tap, held };

class def_button : public entity {
  public:
    std::string myName;
    double greyed_out = 0;
    // Steps of the current hold, for kinds that act while held; 0 when not held.
    double hold = 0;
    // Size of the button's rectangle when it has no image of its own.
    double btn_w = 0, btn_h = 0;

    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;
    void on_late_draw(renderer& r) override;
    void on_tap() override;
    void on_held() override;
    void on_release() override;
    void on_double_tap() override;
    void on_release_anywhere(double px, double py) override;

    // A rectangle of w x h centred on the position, used for touches and drawing.
    void set_size(double w, double h);
    // The button's rectangle: its image's, centred on the position, or its own size.
    box rect() const;
    double rect_w() const;
    double rect_h() const;

    // The scheme gradient over the rectangle, then dark grey when greyed out.
    void draw_btn_color(renderer& r, double alpha = 1) const;
    // The press flash in front of the button.
    void effect_btn();
    // Sets the button off as a tap would: click, flash, action.
    void activate();

    // ---- how a kind differs from the common pattern ----
    virtual press_trigger trigger() const { return press_trigger::tap; }
    virtual bool clicks() const { return true; }
    virtual bool flashes() const { return true; }
    virtual bool draws_scheme() const { return true; }
    // Kinds over the main game draw in the late pass, on top of the world.
    virtual bool draws_late() const { return false; }
    // A held kind acts on the first step of a hold and on every step whose count is a
    // multiple of the period, up to the limit (0 for none).
    virtual int hold_period() const { return 15; }
    virtual int hold_limit() const { return 0; }
    // False when a press should do nothing at all, not even click (an empty item stock).
    virtual bool can_press() const { return true; }
    // The kind's rule for greyed_out (and the label where it shows a state), every step.
    virtual void refresh() {}
    // The action.
    virtual void press() {}
    // The whole look; kinds with extra lines of text extend it.
    virtual void draw_button(renderer& r);
    virtual void draw_label(renderer& r);
    // The label in the buttons' font, white to silver over a black shadow, at an opacity.
    void draw_shadowed_label(renderer& r, double alpha = 1) const;
    // The label in plain white without a shadow, for kinds that draw it so.
    void draw_plain_label(renderer& r, double alpha = 1) const;
};

// The short white outline flash of a pressed button.
class effect_btn_press : public entity {
  public:
    int counter = 8;
    double w = 0, h = 0;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;
};

class kind_registry;
void register_buttons(kind_registry& k);

}  // namespace qv
