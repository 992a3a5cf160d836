/*
 * Lays out the buttons above the tabs, removes them again, and runs the sale of one upgrade level.
 * A tap on a tab clears what is there and creates a fresh set for the tab's first id. Each upgrade
 * button copies its row and the store's current numbers into its own fields in refresh, and press
 * and draw_label work from those copies. A purchase therefore refreshes, checks, applies and
 * refreshes again, with the shared store as the one place that the change is kept.
 */
#include "upgrades/upgrade_panel.h"

#include <utility>

#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/numbers.h"
#include "ui/draw_text.h"
#include "ui/floating_texts.h"
#include "upgrades/btn_item.h"
#include "upgrades/close_menus.h"
#include "upgrades/upgrade_table.h"

namespace qv {

namespace {

namespace pl = panel_layout;

// Centre of slot n (0-based) of a tab with `rows` rows: two to a row, bottom row first,
// left before right.
struct slot_place {
    double x, y, h;
};
// With a canvas 800 high the rows span 602 to 764. Three rows are (162 - 6) / 3 = 52 high, four
// are (162 - 9) / 4 = 38.25. Slot 3 of three rows is one row up on the right: its bottom is 764 -
// 55 = 709 and its centre y is 683.
slot_place slot_of(int n, int rows) {
    const double row_h = (pl::rows_bottom - pl::rows_top - (rows - 1) * pl::row_gap) / rows;
    const int row_from_bottom = n / 2;
    const double bottom = pl::rows_bottom - row_from_bottom * (row_h + pl::row_gap);
    return {n % 2 == 0 ? pl::left_x : pl::right_x, bottom - row_h / 2, row_h};
}

}  // namespace

// ---- tabs ----

void upgrade_tab::set_up(const upgrade_tab_row& row) {
    // The tab kinds override on_create, so the button's own version runs only because it is called
    // here.
    def_button::on_create();
    myName = tr(row.label);
    first_id_ = row.first_id;
    set_size(pl::tab_w - 4, pl::tab_h - 4);
}

void upgrade_tab::press() {
    // Clearing first also keeps a second tap on the same tab from stacking another set of buttons
    // over the first.
    close_upgrade_panel(g());
    // While the wagon shop is open, or once the run is over, a tab only closes the panel.
    if (shop_open(g()) || run_over(g())) return;
    if (first_id_ == 0)
        open_items_tab(g());
    else
        open_upgrade_tab(g(), first_id_);
}

namespace {
constexpr auto tab_rows = std::make_index_sequence<upgrade_tab_rows.size()>{};

// Tab centres fall at half steps of the tab width: 60, 180, 300 and 420.
template <std::size_t... Row>
void create_tabs(game& g, std::index_sequence<Row...>) {
    (g.create<upgrade_tab_kind<Row>>(pl::tab_w * (Row + 0.5), pl::tab_y), ...);
}
template <std::size_t... Row>
void register_tabs(kind_registry& k, std::index_sequence<Row...>) {
    (k.add<upgrade_tab_kind<Row>, def_button>(upgrade_tab_rows[Row].kind), ...);
}
}  // namespace

void create_upgrade_tabs(game& g) {
    create_tabs(g, tab_rows);
}

void register_upgrade_tabs(kind_registry& k) {
    register_tabs(k, tab_rows);
}

void open_upgrade_tab(game& g, int first_id) {
    for (int n = 0; n < 6; ++n) {
        const slot_place p = slot_of(n, 3);
        auto& b = g.create<btn_upgrade>(p.x, p.y);
        b.set_size(pl::button_w, p.h);
        // A new button has id 0, which has no row, so the id must be set before refresh can fill
        // in anything.
        b.myID = first_id + n;
        b.refresh();
    }
}

void open_items_tab(game& g) {
    for (int n = 0; n < 8; ++n) {
        const slot_place p = slot_of(n, 4);
        auto& b = g.create<btn_item>(p.x, p.y);
        b.set_size(pl::button_w, p.h);
        b.myID = n + 1;
        b.refresh();
    }
}

void close_upgrade_panel(game& g) {
    g.each<btn_upgrade>([](btn_upgrade& b) { b.destroy(); });
    g.each<btn_item>([](btn_item& b) { b.destroy(); });
}

// ---- btn_upgrade ----

void btn_upgrade::refresh() {
    const upgrade_row* u = upgrade_row_of(static_cast<int>(myID));
    if (!u) return;
    const store_record& s = store();
    myName = tr(u->name);
    myStat = upgrade_shown_value(s, *u);
    preStat = u->prefix;
    postStat = u->suffix;
    nextStat = u->increment;
    myCap = u->cap;
    myCost = s.*u->cost;
    mylvl = s.*u->level;
    // Gold equal to the price is enough to buy.
    greyed_out = myCost > s.gold ? 1 : 0;
    // Once Maxed, a button stays Maxed: an active item running out does not reopen the sale
    // until the tab is opened again.
    if (at_least(myStat, myCap)) capped = 1;
    if (play_paused(g())) {
        destroy();
        return;
    }
    // Counts on from the shown value, which may include an active item, not from the bare stat.
    showNextStat = myStat + nextStat;
}

void btn_upgrade::press() {
    // Gold or the pause state may have changed since the last refresh, and this one may destroy
    // the button, hence the alive test next.
    refresh();
    if (!alive() || greyed_out > 0 || capped > 0) return;
    const upgrade_row* u = upgrade_row_of(static_cast<int>(myID));
    if (!u) return;
    store_record& s = store();
    // If the draw is uniform over 0 to 200, a luck of 15 wins when it falls below 16, or 8% of the
    // time; no luck still leaves 0.5%. The greyed-out test has already passed, so even a free
    // level needs the full price in hand.
    freeUpgrade = 1 + check_luck(s) > g().random().real(0, 200) ? 1 : 0;
    if (freeUpgrade == 1) {
        const box b = rect();
        g().create<show_get_item>(b.left + rect_w() / 4, b.top).myReward = tr("Free Upgrade");
    }
    apply_upgrade(s, *u, freeUpgrade == 1);
    refresh();
}

void btn_upgrade::draw_label(renderer& r) {
    const upgrade_row* u = upgrade_row_of(static_cast<int>(myID));
    if (!u) return;
    const box b = rect();
    shaded_text name;
    name.font = font_id::buttons_small;
    draw_text_shadowed(r, b.left + 6, b.top + 4, myName, name);

    shaded_text line;
    line.font = font_id::stats_tiny;
    line.top = line.bottom = colours::aqua;
    if (capped > 0) line.top = {255, 0, 255, 255}, line.bottom = colours::purple;
    const std::string text =
        upgrade_value_line(*u, myStat, showNextStat, capped > 0, greyed_out <= 0);
    draw_text_shadowed(r, b.left + 6, b.bottom - 18, text, line);

    // The price shows even when Maxed.
    if (const sprite_def* coin = g().sprites().find("spr_show_gold"))
        r.sprite(*coin, {0, b.right - 62, b.top + 12, 0.7, 0.7, 0, colours::white, 1});
    shaded_text price;
    price.font = font_id::stats_tiny;
    price.top = price.bottom = colours::yellow;
    price.v = valign::middle;
    draw_text_shadowed(r, b.right - 52, b.top + 12, calc_number(myCost), price);
}

}  // namespace qv
