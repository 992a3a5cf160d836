#include "shared/pause_menu_base.h"

#include "platform/game.h"
#include "shared/run_controller.h"

namespace qv {

bool pause_menu_closed(game& g) {
    hud* h = the_hud(g);
    return h && h->game_paused == 0;
}

void def_pause_menu::on_step() {
    if (pause_menu_closed(g())) destroy();
}

}  // namespace qv
