#include "run/register.h"

#include "run/hud.h"
#include "run/rooms.h"
#include "run/run_end.h"

namespace qv {

void register_run(kind_registry& k) {
    k.add<hud, entity>("hud");
    k.add<btn_home, def_button>("btn_home");
    k.add<btn_abandon_run, def_button>("btn_abandon_run");
    k.add<chest_endgame, entity>("chest_endgame");
    k.add<field_background, entity>("field_background");
}

}  // namespace qv
