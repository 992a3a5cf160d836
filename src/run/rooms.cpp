#include "run/rooms.h"

#include "combat/tower.h"
#include "farm/field_layout.h"
#include "menus/ad_chests.h"
#include "platform/language.h"
#include "run/hud.h"
#include "run/pause_menu.h"
#include "runtime/game.h"
#include "shared/layout.h"
#include "upgrades/upgrade_panel.h"

namespace qv {

namespace {

constexpr obstacle_place obstacles[] = {
    {"solid_rock", 70, 130},  {"solid_stump", 410, 140}, {"solid_bush", 95, 470},
    {"solid_rock", 395, 505}, {"solid_bush", 150, 560},  {"solid_stump", 330, 570},
};

constexpr double hud_y = -100;

void build_maingame(game& g) {
    // The controller stands above the screen: the grass it sows takes the depth of that
    // point, beneath the plots and the mushrooms.
    g.create<hud>(0, hud_y);
    g.create<btn_pause>(pause_layout::pause_x, pause_layout::pause_y);
    g.create<tower>(layout::tower_x, layout::tower_y);
    for (const obstacle_place& o : obstacles) g.create_named(o.kind, o.x, o.y);
    place_plots(g);
    place_trees(g);
    g.create<field_background>(0, 0);
    create_upgrade_tabs(g);  // the four tabs stay on the screen for the whole visit
    g.create<gold_chest_offer>(0, 0);
}

}  // namespace

void field_background::on_create() {
    set_sprite("spr_field_ground");
    image_speed = 0;
    depth = 1000000;
}

void register_run_rooms() {
    room_def main;
    main.name = "rm_maingame";
    main.background = {76, 146, 66, 255};
    main.build = build_maingame;
    game::add_room(main);
}

}  // namespace qv
