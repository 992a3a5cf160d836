/*
 * Lets pause menu entities destroy themselves in their own step once play resumes.
 */
#include "shared/pause_menu_base.h"

#include "runtime/game.h"
#include "shared/run_controller.h"

namespace qv {

bool pause_menu_closed(game& g) {
    // play_paused is also false without a run controller, hence the first test.
    return the_hud(g) && !play_paused(g);
}

void def_pause_menu::on_step() {
    if (pause_menu_closed(g())) destroy();
}

}  // namespace qv
