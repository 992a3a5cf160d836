// The button that points players to the maker's other game, from their fifth run on. It is
// only its own picture: no scheme behind it, no label and no press flash.
#pragma once

#include "ui/button.h"

namespace qv {

class btn_brackmoor_ad : public def_button {
  public:
    // Runs a player has begun before the button shows.
    static constexpr double runs_before_shown = 5;
    // At the foot of the settings screen, above its Home button; the home menu has no room
    // left for a picture of its size.
    static constexpr double place_x = 240, place_y = 646;

    void on_create() override;
    bool draws_scheme() const override { return false; }
    bool flashes() const override { return false; }
    bool draws_late() const override { return true; }
    void press() override;
};

}  // namespace qv
