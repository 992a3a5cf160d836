/*
 * Lets the player unlock slots, take cards out, pick a library card and equip or merge it. The
 * selection lives twice: card_slot::selected lights the card, show_menu_cards::card_selected tells
 * the buttons which card to act on, and the two change together. Touches start timers in the
 * library cards, so a selection changes a few steps later, and the upgrade button holds off the
 * clearing through keepSelected. Slots reread the store in on_step, so an equipped card shows up
 * without any message between the entities.
 */
#include "meta/card_collection.h"

#include <string>

#include "menus/screens.h"
#include "meta/card_table.h"
#include "meta/draw_card.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "shared/game_save.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
// Where the screen's pieces stand: the slots under their heading, the library four by three
// under its own, the three buttons above the way home.
namespace cl {
constexpr double card_scale = 0.84;
constexpr double first_x = 60, col_step = 120;
constexpr double active_heading_y = 96, active_hint_y = 114, active_y = 184;
constexpr double rule_y = 252;
constexpr double library_heading_y = 268, library_hint_y = 286;
constexpr double library_y = 358, row_step = 116;
constexpr double buttons_y = 694, equip_x = 84, upgrade_x = 240, shop_x = 396;
constexpr double button_scale = 0.95;
}  // namespace cl

constexpr rgba lime{0, 255, 0, 255};

btn_card_upgrade* upgrade_button(game& g) {
    return g.first<btn_card_upgrade>();
}

void draw_heading(renderer& r, double y, const char* heading, double hint_y, const char* hint) {
    shaded_text h;
    h.h = halign::center;
    h.v = valign::middle;
    h.top = h.bottom = lime;
    draw_text_shadowed(r, canvas_w / 2.0, y, heading, h);
    shaded_text t;
    t.font = font_id::stats_tiny;
    t.h = halign::center;
    t.v = valign::middle;
    t.top = t.bottom = colours::silver;
    draw_text_shadowed(r, canvas_w / 2.0, hint_y, hint, t);
}

void card_sprite(entity& e) {
    e.set_sprite("spr_card_frame");
    e.image_speed = 0;
    e.image_xscale = e.image_yscale = cl::card_scale;
    e.touchable = true;
}
}  // namespace

double selected_card(game& g) {
    show_menu_cards* m = g.first<show_menu_cards>();
    return m ? m->card_selected : 0;
}

// ---- show_menu_cards ----

void show_menu_cards::on_create() {
    depth = -100;
    card_selected = 0;
}

void show_menu_cards::on_draw(renderer& r) {
    draw_text_shadowed(r, canvas_w / 2.0, menu_layout::title_y, tr("Card Collection"),
                       yellow_heading());
    draw_heading(r, cl::active_heading_y, tr("Active Cards"), cl::active_hint_y,
                 tr("(Tap to Unlock or Unequip)"));
    r.rect(40, cl::rule_y - 1, canvas_w - 40, cl::rule_y + 1,
           gradient::vertical(colours::white, colours::silver), 1, false);
    draw_heading(r, cl::library_heading_y, tr("Card Library"), cl::library_hint_y,
                 tr("(Tap a card to Select it)"));
    draw_gem_balance(r, g().sprites(), calc_number(store().gems), menu_layout::gems_x,
                     menu_layout::gems_y);
}

// ---- card_active ----

void card_active::on_create() {
    card_sprite(*this);
    image_index = card_frame::empty;
}

void card_active::on_step() {
    my_id = card_in_slot(store(), my_slot);
    image_index = card_has_face(my_id) ? card_frame::card : card_frame::empty;
}

// An empty slot, open or locked, goes to unlock_slot, which refuses an open slot or too few gems;
// the tap then passes without a sound.
void card_active::on_tap() {
    store_record& s = store();
    const int slot = static_cast<int>(my_slot);
    if (slot_empty(s, slot)) {
        if (unlock_slot(s, slot)) g().sound().play("sfx_upgrade", false);
        return;
    }
    unequip_slot(s, slot);
    // Cleared now and not left to the next on_step, so a draw in between shows no face for a card
    // already taken out.
    my_id = 0;
    g().sound().play("sfx_click", false);
}

// Three looks: a card's face, a bare caption on an open empty slot, and caption, Unlock and price
// on a locked one. A locked slot with my_slot 2 reads Card Slot 3 with a price of 200.
void card_active::on_draw(renderer& r) {
    draw_self(r);
    if (card_has_face(my_id)) {
        draw_card(r, *this, my_id, cl::card_scale, true);
        return;
    }
    const int slot = static_cast<int>(my_slot);
    shaded_text t;
    t.font = font_id::stats_tiny;
    t.h = halign::center;
    t.v = valign::middle;
    t.top = t.bottom = colours::white;
    draw_text_shadowed(r, x, y - 14, fill(tr("Card Slot %s"), {std::to_string(slot + 1)}), t);
    if (slot_open(store(), slot)) return;
    draw_text_shadowed(r, x, y + 8, tr("Unlock"), t);
    shaded_text price = t;
    price.top = price.bottom = colours::yellow;
    draw_gem_balance(r, g().sprites(), default_text(slot_price(slot)), x, y + 28, price);
}

// ---- card_slot ----

void card_slot::on_create() {
    card_sprite(*this);
    selected = 0;
}

// Timer 0 is shorter than the 4 steps of timer 1, so the old selection is cleared before the
// released card is selected; with the lengths swapped, the clearing would wipe out the new choice.
void card_slot::on_tap_anywhere(double, double) {
    timer[0] = 2;
}

void card_slot::on_release() {
    timer[1] = 4;
}

void card_slot::on_timer(int n) {
    show_menu_cards* menu = g().first<show_menu_cards>();
    if (n == 0) {
        const btn_card_upgrade* up = upgrade_button(g());
        // The tap that presses Upgrade also starts this timer; while keepSelected is above 0 the
        // card stays selected, so a held button can merge it again.
        if (up && up->keepSelected > 0) return;
        selected = 0;
        if (menu) menu->card_selected = 0;
    } else if (n == 1) {
        const card_row* c = card_row_of(my_id);
        // A card without a copy cannot be selected, which keeps unowned ids away from equip_card,
        // as that does not check ownership.
        if (!c || store().*c->copies < 1) return;
        selected = 1;
        if (menu) menu->card_selected = my_id;
    }
}

void card_slot::on_draw(renderer& r) {
    const card_row* c = card_row_of(my_id);
    const bool owned = c && store().*c->copies >= 1;
    image_index = owned ? card_frame::card : card_frame::locked;
    draw_self(r);
    if (owned) draw_card(r, *this, my_id, cl::card_scale, true);
    if (selected == 1) {
        const box b = bbox();
        const gradient glow = gradient::vertical(colours::yellow, colours::white);
        r.rect(b.left - 3, b.top - 3, b.right + 3, b.bottom + 3, glow, 1, true);
        r.rect(b.left - 2, b.top - 2, b.right + 2, b.bottom + 2, glow, 1, true);
    }
}

// ---- btn_card_equip ----

void btn_card_equip::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_card_equip");
    image_xscale = image_yscale = cl::button_scale;
    myName = tr("Equip");
    save_game(g());
}

void btn_card_equip::refresh() {
    greyed_out = equip_offered(store(), selected_card(g())) ? 0 : 1;
}

void btn_card_equip::press() {
    if (greyed_out > 0) return;
    // With every empty slot still locked the button looks active but does nothing.
    if (equip_card(store(), selected_card(g())) >= 0) g().sound().play("sfx_click", false);
}

// ---- btn_card_upgrade ----

void btn_card_upgrade::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_card_upgrade");
    image_xscale = image_yscale = cl::button_scale;
    myName = tr("Upgrade");
    upgradeCost = 0;
    keepSelected = 0;
    save_game(g());
}

// upgradeCost is level + 1, so a level 2 card asks for 3 copies; with nothing selected it keeps
// the last figure. keepSelected loses 1 per call, which makes its span a count of refreshes.
void btn_card_upgrade::refresh() {
    const store_record& s = store();
    const double id = selected_card(g());
    greyed_out = card_upgradable(s, id) ? 0 : 1;
    if (const card_row* c = card_row_of(id)) upgradeCost = s.*c->level + 1;
    if (keepSelected > 0) keepSelected -= 1;
}

void btn_card_upgrade::on_held() {
    // The base handler runs first, so whatever it changes is included in the save that follows.
    def_button::on_held();
    save_game(g());
}

void btn_card_upgrade::press() {
    // During a hold the merge before may have used up the copies, so greyed_out is worked out
    // afresh rather than taken from the last refresh.
    refresh();
    if (greyed_out > 0) return;
    if (!upgrade_card(store(), selected_card(g()))) return;
    g().sound().play("sfx_upgrade", false);
    // At one refresh a step, 5 outlasts the 2 steps of the clearing timer. A refused press returns
    // above and leaves the count alone, so such a tap can clear the selection.
    keepSelected = 5;
}

void btn_card_upgrade::draw_label(renderer& r) {
    text_style st;
    st.font = font_id::buttons;
    st.h = halign::center;
    st.v = valign::middle;
    r.text(x + 12, y - 10, myName, st);
    st.font = font_id::stats;
    r.text(x + 12, y + 12,
           fill(trn("Merge %s Cards", "Merge %s Cards", upgradeCost), {calc_number(upgradeCost)}),
           st);
}

// ---- the buttons that buy a card ----

void card_buy_button::set_up(const char* sprite, const char* label) {
    def_button::on_create();
    set_sprite(sprite);
    image_xscale = image_yscale = cl::button_scale;
    myName = label;
}

bool card_buy_button::can_press() const {
    return store().gems >= price;
}

void card_buy_button::refresh() {
    greyed_out = can_press() ? 0 : 1;
}

// Takes the gems before the room changes, because the shop draws its card without charging. The
// balance is not tested again, so can_press must hold when this is called. Buy Again uses the same
// call to ask for the shop's room from within it.
void card_buy_button::press() {
    spend_gems(store(), price);
    g().goto_room("rm_menu_cardshop");
}

void card_buy_button::draw_label(renderer& r) {
    shaded_text t;
    t.h = halign::center;
    t.v = valign::middle;
    draw_text_shadowed(r, x + 12, y - 10, myName, t);
    shaded_text p;
    p.font = font_id::stats;
    draw_gem_balance(r, g().sprites(), default_text(price), x + 12, y + 13, p);
}

void btn_buy_cards::on_create() {
    set_up("spr_btn_buy_cards", tr("Card Shop"));
}

// ---- the screen ----

void fill_menu_cards(game& g) {
    for (int slot = 0; slot < slot_count; ++slot)
        g.create<card_active>(cl::first_x + slot * cl::col_step, cl::active_y).my_slot = slot;
    for (int id = first_card_id; id <= last_card_id; ++id) {
        // Ids start at 2, so n counts from 0, four to a row: id 7 gives n = 5, column 1, row 1, at
        // x = 180, y = 474.
        const int n = id - first_card_id;
        g.create<card_slot>(cl::first_x + (n % 4) * cl::col_step,
                            cl::library_y + (n / 4) * cl::row_step)
            .my_id = id;
    }
    g.create<btn_card_equip>(cl::equip_x, cl::buttons_y);
    g.create<btn_card_upgrade>(cl::upgrade_x, cl::buttons_y);
    g.create<btn_buy_cards>(cl::shop_x, cl::buttons_y);
}

void register_card_collection(kind_registry& k) {
    k.add<show_menu_cards, entity>("show_menu_cards");
    k.add<card_active, entity>("card_active");
    k.add<card_slot, entity>("card_slot");
    k.add<btn_card_equip, def_button>("btn_card_equip");
    k.add<btn_card_upgrade, def_button>("btn_card_upgrade");
    k.add<btn_buy_cards, def_button>("btn_buy_cards");
    // The shop's Back button goes to this room by the same name, so the two strings must change
    // together.
    add_screen_filler("rm_menu_cards_one", fill_menu_cards);
}

}  // namespace qv
