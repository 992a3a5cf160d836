/*
 * Registers the run's kinds, each under a name with a parent kind, for the run controller, the end
 * of a run, the title, the story, the resume prompt and the home menu's start. The pause menu's
 * own kinds are added separately by register_pause_menu.
 */
#include "shared/register.h"

#include "menus/nav_buttons.h"
#include "platform/language.h"
#include "run/home_start.h"
#include "run/hud.h"
#include "run/resume.h"
#include "run/rooms.h"
#include "run/run_end.h"
#include "run/story.h"
#include "run/title.h"
#include "runtime/game.h"

namespace qv {

void register_run(kind_registry& k) {
    // The group comes ahead of hud, which names it as parent.
    k.add_group<run_controller, entity>("run_controller");
    k.add<hud, run_controller>("hud");
    k.add<btn_home, def_button>("btn_home");
    k.add<btn_abandon_run, def_button>("btn_abandon_run");
    // The parent given here need not be the direct C++ base: chest_endgame derives from gem_chest.
    k.add<chest_endgame, entity>("chest_endgame");
    k.add<field_background, entity>("field_background");
    k.add<title, entity>("title");
    k.add<title_tower, entity>("title_tower");
    k.add<zandrik_logo, entity>("zandrik_logo");
    k.add<story_controller, entity>("story_controller");
    k.add<story_knight, entity>("story_knight");
    k.add<story_bonesy, entity>("story_bonesy");
    k.add<story_backdrop, entity>("story_backdrop");
    k.add<show_menu_resume, entity>("show_menu_resume");
    k.add<btn_continue, def_button>("btn_continue");
    k.add<btn_abandon, def_button>("btn_abandon");
    k.add<title_menu, entity>("title_menu");
    k.add<btn_start_run, def_button>("btn_start_run");
}

}  // namespace qv
