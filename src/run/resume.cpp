#include "run/resume.h"

#include "menus/draw_text.h"
#include "menus/screens.h"
#include "platform/game.h"
#include "run/game_save.h"
#include "state/fields.h"
#include "state/store.h"

namespace qv {

namespace {

constexpr double question_y = 300;
constexpr double continue_y = 430, abandon_y = 520;

void build_resume(game& g) {
    g.create<menu_backdrop>(0, 0);
    g.create<show_menu_resume>(canvas_w / 2.0, question_y);
    g.create<btn_continue>(canvas_w / 2.0, continue_y);
    g.create<btn_abandon>(canvas_w / 2.0, abandon_y);
}

}  // namespace

void show_menu_resume::on_create() {
    depth = -100;
}

void show_menu_resume::on_draw(renderer& r) {
    shaded_text t;
    t.font = font_id::title;
    t.h = halign::center;
    t.v = valign::middle;
    draw_text_shadowed(r, x, y, "Resume previous run?", t);
}

void btn_continue::on_create() {
    def_button::on_create();
    depth = button_depth_front;
    set_sprite("spr_btn_continue");
    myName = "Continue";
}

void btn_continue::press() {
    g().goto_room("rm_maingame");
}

void btn_abandon::on_create() {
    def_button::on_create();
    depth = button_depth_front;
    set_sprite("spr_btn_abandon");
    myName = "Abandon";
}

void btn_abandon::press() {
    reset_run(store());
    save_game(g());
    g().goto_room("rm_menu_home");
}

void register_resume_room() {
    room_def def;
    def.name = "rm_resume";
    def.background = {12, 10, 24, 255};
    def.build = build_resume;
    game::add_room(def);
}

}  // namespace qv
