/*
 * Builds the room that asks whether to go on with a saved run, showing its day and level from the
 * store. Continue enters the field with the store untouched, while Abandon clears the run, saves
 * and goes to the home menu.
 */
#include "run/resume.h"

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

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
    draw_text_shadowed(r, x, y, tr("Resume previous run?"), centred_text(font_id::title));
    // Which run it is, so the choice is an informed one.
    const store_record& s = store();
    // Numbered placeholders let a translation put the level before the day; the arguments stay in
    // the order day, level.
    draw_text_shadowed(
        r, x, y + 50,
        fill(tr("Day %1$s   Level %2$s"), {calc_number(s.current_stage), calc_number(s.level)}),
        centred_text(font_id::buttons, colours::yellow));
}

void btn_continue::on_create() {
    def_button::on_create();
    depth = button_depth_front;
    set_sprite("spr_btn_continue");
    myName = tr("Continue");
}

void btn_continue::press() {
    g().goto_room("rm_maingame");
}

void btn_abandon::on_create() {
    def_button::on_create();
    depth = button_depth_front;
    set_sprite("spr_btn_abandon");
    myName = tr("Abandon");
}

void btn_abandon::press() {
    // The reset must come before the save, or the file would still hold the run. set_gameover is
    // not involved, so no gem bonus is paid.
    reset_run(store());
    save_game(g());
    g().goto_room("rm_menu_home");
}

void register_resume_room() {
    game::add_room({.name = "rm_resume", .background = {12, 10, 24, 255}, .build = build_resume});
}

}  // namespace qv
