/*
 * Runs the trade of gems for goods in the wagon's shop. A slot draws its offer when its timer
 * fires, then sells it once by moving gems out of the store and an item or seed in. Reroll charges
 * its own price and replaces the slots, while Done clears the shop and releases the wagon. Prices
 * are held by the buttons, but the gems are read from the store at each check.
 */
#include "items/shop_buttons.h"

#include "items/merchant_wagon.h"
#include "items/shop_offers.h"
#include "menus/ad_chests.h"
#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "state/rules.h"
#include "ui/draw_text.h"
#include "upgrades/close_menus.h"

namespace qv {

namespace {

// A gem icon at three quarters size with the price beside it, yellow shading to orange.
void draw_gem_price(renderer& r, game& g, double cx, double cy, double price) {
    const std::string text = calc_number(price);
    const double w = r.metrics().text_width(font_id::stats_tiny, text);
    const double icon_w = 14;
    // Centres icon, gap and number as one group. A number 20 wide makes 14 + 4 + 20 = 38, so the
    // group starts 19 left of cx and the text 1 left of it.
    const double left = cx - (icon_w + 4 + w) / 2;
    if (const sprite_def* gem = g.sprites().find("spr_show_gem"))
        r.sprite(*gem, {0, left + icon_w / 2, cy, 0.75, 0.75, 0, colours::white, 1});
    shaded_text t;
    t.font = font_id::stats_tiny;
    t.v = valign::middle;
    t.top = colours::yellow;
    t.bottom = colours::orange;
    draw_text_shadowed(r, left + icon_w + 4, cy, text, t);
}

}  // namespace

// ---- offer slot ----

void btn_shop_slot::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_shop_slot");
    timer[offer_timer] = offer_delay_steps;
}

void btn_shop_slot::on_timer(int n) {
    if (n != offer_timer || offered_) return;
    const auto type = static_cast<shop_slot_type>(myType);
    const auto offers = shop_offers(type);
    // Each slot draws on its own, so two slots may offer the same goods.
    const shop_offer_row& row = offers[g().random().choose(offers.size())];
    myID = row.id;
    myName = tr(row.name);
    myCost = row.price;
    offered_ = true;
    // Greys the slot by its real price at once; until now myCost was 0.
    refresh();
}

void btn_shop_slot::refresh() {
    greyed_out = myCost > store().gems ? 1 : 0;
    if (play_halted(g())) destroy();
}

void btn_shop_slot::press() {
    store_record& s = store();
    const shop_offer_row* row = shop_offer_of(static_cast<shop_slot_type>(myType), myID);
    // Tests the gems themselves, since greyed_out may date from before another purchase. Having
    // exactly the price is enough.
    if (!offered_ || !row || s.gems < myCost) return;
    spend_gems(s, myCost);
    s.*row->stock += 1;
    advance_challenge(s, challenge_id::trader);
    destroy();  // each offer sells once
}

void btn_shop_slot::draw_label(renderer& r) {
    if (!offered_) return;
    const box b = rect();
    const bool item = static_cast<shop_slot_type>(myType) == shop_slot_type::item;
    if (const sprite_def* pic = g().sprites().find(item ? "spr_items" : "spr_crops")) {
        const double scale = item ? 2 : 1.25;
        r.sprite(*pic, {static_cast<int>(myID), x, item ? y + 2 : y + 14, scale, scale, 0,
                        colours::white, 1});
    }
    shaded_text name;
    name.font = font_id::stats_tiny;
    name.h = halign::center;
    draw_text_shadowed(r, x, b.top + 5, myName, name);
    draw_gem_price(r, g(), x, b.bottom - 14, myCost);
}

// ---- reroll ----

void btn_shop_reroll::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_shop_reroll");
    myName = tr("Reroll");
    // Set once for each button, so the rises of one visit do not carry into the next. On day 10
    // the rerolls cost 3, 6, then 9.
    reroll_cost = first_reroll_price(store().current_stage);
}

void btn_shop_reroll::refresh() {
    if (play_halted(g())) {
        destroy();
        return;
    }
    greyed_out = store().gems < reroll_cost ? 1 : 0;
}

void btn_shop_reroll::press() {
    // Brings greyed_out up to date before it is trusted, and may destroy the button, hence the
    // alive() test after it.
    refresh();
    if (!alive() || greyed_out > 0) return;
    spend_gems(store(), reroll_cost);
    reroll_cost += reroll_price_step;
    // Bought-out places fill again too.
    g().each<btn_shop_slot>([](btn_shop_slot& s) { s.destroy(); });
    // Comes after the clearing above, which would otherwise remove the new slots too.
    create_shop_slots(g());
}

void btn_shop_reroll::draw_label(renderer& r) {
    shaded_text t;
    t.font = font_id::buttons;
    t.h = halign::center;
    t.v = valign::middle;
    draw_text_shadowed(r, x + 10, y - 10, myName, t);
    draw_gem_price(r, g(), x + 10, y + 15, reroll_cost);
}

// ---- Done ----

void btn_shop_done::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_shop_done");
    myName = tr("Done");
    g().create<chest_gems>(shop_layout::chest_x, y);
}

// Unlike the other buttons it stays through a pause: the wagon stands at the tower until Done is
// pressed, so losing the button would strand it.
void btn_shop_done::refresh() {
    if (run_over(g())) destroy();
}

void btn_shop_done::press() {
    close_menus(g());  // this button goes with the rest of the shop
    g().each<merchant_wagon>([](merchant_wagon& w) { w.close_shop(); });
    g().each<chest_gems>([](chest_gems& c) { c.destroy(); });
}

}  // namespace qv
