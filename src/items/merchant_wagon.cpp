/*
 * Rolls the wagon across the field and runs its shop visit as a one-way sequence: shop goes from 0
 * to 1 when the wagon passes the tower, and to 2 when the Done button calls close_shop(). While it
 * is 1 the wagon stands still and on_late_draw() lays the cover and title over the field.
 */
#include "items/merchant_wagon.h"

#include "items/shop_buttons.h"
#include "items/shop_offers.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "shared/run_controller.h"
#include "shared/run_rules.h"
#include "ui/captions.h"
#include "ui/draw_text.h"
#include "upgrades/close_menus.h"

namespace qv {

namespace sl = shop_layout;

void merchant_wagon::on_create() {
    set_sprite("spr_merchant_wagon");
    depth = -y;
    show_sound_caption(g(), tr("The wagon arrives"));
}

void merchant_wagon::on_step() {
    depth = -y;
    // It waits while play stands still, and stands at the tower while its shop is open.
    const bool rolls = shop != 1 && !play_halted(g());
    image_speed = rolls ? 0.15 : 0;
    if (rolls) x += roll_speed;
    // Leaves before the shop test below, so a wagon just destroyed cannot open a shop.
    if (x > gone_x) {
        destroy();
        return;
    }
    // shop never returns to 0, so a wagon opens once even though it stays right of the tower
    // afterwards.
    if (shop == 0 && !play_halted(g()) && x > run::tower_position(g()).x) open_shop();
}

void merchant_wagon::open_shop() {
    shop = 1;
    in_shop = 1;
    // Has to come before the shop's buttons are made, since close_menus() removes those as well.
    close_menus(g());
    create_shop_slots(g());
    g().create<btn_shop_done>(sl::done_x, sl::buttons_y);
    g().create<btn_shop_reroll>(sl::reroll_x, sl::buttons_y);
}

void merchant_wagon::close_shop() {
    shop = 2;
    in_shop = 2;
}

void create_shop_slots(game& g) {
    for (const auto& [type, row_y] : {std::pair{shop_slot_type::seed, sl::seed_row_y},
                                      std::pair{shop_slot_type::item, sl::item_row_y}}) {
        // The type is set only after on_create() has run, which is why a slot waits for its timer
        // before choosing goods.
        for (double slot_x : sl::slot_x)
            g.create<btn_shop_slot>(slot_x, row_y).myType = double(type);
    }
}

void merchant_wagon::on_late_draw(renderer& r) {
    // The summary of an ended run is not read through the shop's cover.
    if (in_shop != 1 || run_over(g())) return;
    r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::navy), 0.7, false);
    const char* title = tr("Wagon Shop");
    draw_text_shadowed(r, canvas_w / 2.0, sl::title_y, title, yellow_heading());
    // The underline reaches 20 pixels past the title on both sides: a title 160 wide gives a line
    // from 140 to 340.
    const double half = r.metrics().text_width(font_id::title, title) / 2 + 20;
    const double under = sl::title_y + r.metrics().text_height(font_id::title, title) / 2 + 6;
    const double left = canvas_w / 2.0 - half, right = canvas_w / 2.0 + half;
    r.rect(left, under, right, under + 3,
           {colours::yellow, colours::orange, colours::orange, colours::yellow}, 1, false);
    r.rect(left, under + 3, right, under + 5, gradient::solid(colours::black), 1, false);
}

}  // namespace qv
