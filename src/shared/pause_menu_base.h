// What every entity of the pause menu shares, whichever subsystem it comes from: each leaves in
// the first step in which play runs again, whoever resumed it.
#pragma once

#include "runtime/entity.h"

namespace qv {

class game;

// True while a run is on and play is not paused: the moment the pause menu's entities go.
bool pause_menu_closed(game& g);

// The base of menu entities that need no step of their own: each leaves once play resumes.
class def_pause_menu : public entity {
  public:
    void on_step() override;
};

}  // namespace qv
