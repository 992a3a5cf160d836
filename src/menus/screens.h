// The menu screens between runs: the home menu and its sub-menus, the credits and the rating
// request. Each screen is a room built the same way, so a later feature fills a screen by
// registering kinds and fillers of its own without touching the rooms here (see screens.cpp).
#pragma once

#include <functional>
#include <string_view>

#include "runtime/entity.h"
#include "ui/draw_text.h"

namespace qv {

class game;
class kind_registry;
class sprite_bank;

// Where things stand on every menu screen of 480x800.
namespace menu_layout {
constexpr double title_y = 52;       // the screen's title line, centred
constexpr double content_top = 110;  // below the title
constexpr double content_bottom = 700;
// The sub-menus' way back, bottom left; the gem balance keeps to the bottom right.
constexpr double home_x = 105;
constexpr double home_y = 756;
constexpr double gems_x = 380;
constexpr double gems_y = 756;
}  // namespace menu_layout

// Adds a step to the building of a screen: it runs after the screen's own overlay has been
// made and before its Home button. Call it from a subsystem's register function.
void add_screen_filler(std::string_view room, std::function<void(game&)> fill);

// The screen title in the large font, white shading to silver, centred at the top.
void draw_menu_title(renderer& r, std::string_view text);
// The gem icon with the gem count's text beside it, centred on (x, y); white shading to
// silver unless told otherwise.
void draw_gem_balance(renderer& r, const sprite_bank& sprites, std::string_view text, double x,
                      double y, const shaded_text& look = {});

// A dark see-through panel with a gold edge, behind a screen's text.
void draw_menu_panel(renderer& r, double left, double top, double right, double bottom);

// The night over the fields behind a screen, darkened so that its contents read well.
class menu_backdrop : public entity {
  public:
    double dim = 0.6;
    void on_create() override;
    void on_draw(renderer& r) override;
};

// A screen's title line, standing in for the screen's own overlay until it exists.
class menu_title : public entity {
  public:
    std::string_view text;
    void on_create() override;
    void on_draw(renderer& r) override;
};

// The title of the settings screen; its controls come with the settings.
class show_menu_settings : public menu_title {
  public:
    void on_create() override;
};

// The decorative banner just behind the buttons of a menu screen.
class menu_banner : public entity {
  public:
    void on_create() override;
};

void register_menu_rooms();
void register_menu_screens(kind_registry& k);

}  // namespace qv
