/*
 * Reveals a card that was paid for on the way in and adds it to the collection. card_open waits on
 * its timer, then opens once, draws an id, raises that card's copy count and saves; the burst of
 * light is a separate entity. Another purchase goes through card_buy_button::press, which spends
 * the gems and asks for this room again.
 */
#include "meta/card_shop.h"

#include <cmath>

#include "menus/screens.h"
#include "meta/card_table.h"
#include "meta/draw_card.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/rng.h"
#include "shared/game_save.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
constexpr double card_x = 240, card_y = 340, card_scale = 1.8;
constexpr double buttons_y = 620, buy_x = 150, back_x = 330;
constexpr int closed_frame = 0, open_frame = 1;  // of spr_card_open
}  // namespace

int draw_card_id(rng& random) {
    // The floor gives 0 to 11: a draw of 0.4 gives id 2, 7.6 gives 9 and 11.5 gives 13. An upper
    // end above 12 could yield 14, which has no card.
    return static_cast<int>(std::floor(random.real(0, 11.99))) + first_card_id;
}

// ---- show_menu_cardshop ----

void show_menu_cardshop::on_create() {
    depth = -100;
}

void show_menu_cardshop::on_draw(renderer& r) {
    draw_text_shadowed(r, canvas_w / 2.0, menu_layout::title_y, tr("Card Shop"), yellow_heading());
    draw_gem_balance(r, g().sprites(), calc_number(store().gems), menu_layout::gems_x,
                     menu_layout::gems_y);
}

// ---- card_open ----

void card_open::on_create() {
    set_sprite("spr_card_open");
    image_speed = 0;
    image_index = closed_frame;
    image_xscale = image_yscale = card_scale;
    opened = 0;
    my_id = 0;
    timer[0] = reveal_steps;
}

void card_open::on_timer(int n) {
    // Once opened is 1 a further timer 0 does nothing, so one card_open adds one copy at most.
    if (n != 0 || opened == 1) return;
    opened = 1;
    image_index = open_frame;
    // A depth far below the card's own puts the burst in front of it.
    g().create<show_open_card>(x, y).depth = depth - 1000;
    store_record& s = store();
    my_id = draw_card_id(g().random());
    if (const card_row* c = card_row_of(my_id)) s.*c->copies += 1;
    // Saved after the copy is counted, so the save holds the spent gems and the new card together.
    save_game(g());
}

void card_open::on_draw(renderer& r) {
    draw_self(r);
    if (opened == 1) draw_card(r, *this, my_id, card_scale);
}

// ---- show_open_card ----

void show_open_card::on_create() {
    set_sprite("spr_show_open_card");
    image_xscale = image_yscale = 2;
    g().sound().play("sfx_upgrade", false);
}

// ---- the buttons ----

void btn_buy_cards_more::on_create() {
    set_up("spr_btn_buy_cards_more", tr("Buy Again"));
}

void btn_cards_back::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_cards_back");
    myName = tr("Back");
}

void btn_cards_back::press() {
    g().goto_room("rm_menu_cards_one");
}

void fill_menu_cardshop(game& g) {
    g.create<card_open>(card_x, card_y);
    g.create<btn_buy_cards_more>(buy_x, buttons_y);
    g.create<btn_cards_back>(back_x, buttons_y);
}

void register_card_shop(kind_registry& k) {
    k.add<show_menu_cardshop, entity>("show_menu_cardshop");
    k.add<card_open, entity>("card_open");
    k.add<show_open_card, entity>("show_open_card");
    k.add<btn_buy_cards_more, def_button>("btn_buy_cards_more");
    k.add<btn_cards_back, def_button>("btn_cards_back");
    add_screen_filler("rm_menu_cardshop", fill_menu_cardshop);
}

}  // namespace qv
