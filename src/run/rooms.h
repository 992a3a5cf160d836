// The main game screen: the run controller first, so that everything made after it can read
// its flags, then the tower, the field's obstacles and the ground.
#pragma once

#include "runtime/entity.h"

namespace qv {

void register_run_rooms();

// The field's ground, drawn beneath everything else of the screen.
class field_background : public entity {
  public:
    void on_create() override;
};

// Where the obstacles stand: off the tower's ring and clear of the lanes the enemies walk in
// from the edges, and above the upgrade panel.
struct obstacle_place {
    const char* kind;
    double x, y;
};

}  // namespace qv
