/*
 * Sells permanent upgrades for gems from one table whose rows point at the value, price and level
 * fields of the store. The store keeps the lasting figures; a button copies its row's figures into
 * its own fields in refresh, and draw_label shows those copies. A press therefore refreshes, buys
 * through buy_perm_upgrade and refreshes again. The screen filler creates the buttons and gives
 * each its id, without which a button finds no row and does nothing. The registration function
 * must run before the screen can be filled.
 */
#include "meta/perm_upgrades.h"

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
using S = store_record;
constexpr auto sh = number_form::short_text;
constexpr auto df = number_form::default_text;

// Two columns of nine between the title and the way home.
constexpr double left_x = 120, right_x = 360;
// Nine rows put the last one at y = 116 + 8 x 69 = 668.
constexpr double first_row_y = 116, row_step = 69;
}  // namespace

// Price growth after a purchase, with L the new level: ceil(L x num / den) x by.
// clang-format off
const std::array<upgrade_row, 18> perm_upgrade_rows{{
//   id  label                  value                         shown    form prefix suffix     step  cap                  price                             level                            num den by
    {1,  N_("Attack Range"),        &S::perm_attack_range,        nullptr, sh,  "",    N_("ft"),      3,    200,                 &S::cost_perm_attack_range,        &S::lvl_perm_attack_range,        1, 3, 50},
    {2,  N_("Knockback"),           &S::perm_knockback,           nullptr, sh,  "",    N_("ft"),      1,    50,                  &S::cost_perm_knockback,           &S::lvl_perm_knockback,           1, 2, 50},
    {3,  N_("Attack Speed"),        &S::perm_attack_speed,        nullptr, df,  "",    "",        0.01, 1.5,                 &S::cost_perm_attack_speed,        &S::lvl_perm_attack_speed,        1, 2, 100},
    {4,  N_("Critical Multiplier"), &S::perm_critical_multiplier, nullptr, df,  "x",   "",        0.25, 999999999,           &S::cost_perm_critical_multiplier, &S::lvl_perm_critical_multiplier, 1, 2, 50},
    {5,  N_("Attack Damage"),       &S::perm_attack_damage,       nullptr, df,  "",    "",        2,    9999999999.0,        &S::cost_perm_attack_damage,       &S::lvl_perm_attack_damage,       1, 5, 50},
    {6,  N_("Critical Chance"),     &S::perm_critical_chance,     nullptr, df,  "",    "%",       0.25, 20,                  &S::cost_perm_critical_chance,     &S::lvl_perm_critical_chance,     1, 3, 50},
    {7,  N_("Daily Regen"),         &S::perm_regen,               nullptr, sh,  "",    "",        1,    9999,                &S::cost_perm_regen,               &S::lvl_perm_regen,               1, 3, 100},
    {8,  N_("Reflect"),             &S::perm_reflect,             nullptr, df,  "",    "%",       0.25, 15,                  &S::cost_perm_reflect,             &S::lvl_perm_reflect,             1, 2, 200},
    {9,  N_("Defense"),             &S::perm_defense,             nullptr, df,  "",    "%",       0.25, 20,                  &S::cost_perm_defense,             &S::lvl_perm_defense,             1, 3, 100},
    {10, N_("Lifesteal Chance"),    &S::perm_lifesteal_chance,    nullptr, df,  "",    "%",       0.25, 20,                  &S::cost_perm_lifesteal_chance,    &S::lvl_perm_lifesteal_chance,    1, 2, 100},
    {11, N_("Max Health"),          &S::perm_maxhp,               nullptr, df,  "",    "",        3,    99999999999999.0,    &S::cost_perm_max_health,          &S::lvl_perm_max_health,          1, 2, 50},
    {12, N_("Lifesteal Amount"),    &S::perm_lifesteal_amount,    nullptr, df,  "",    "",        1,    99999999999999999.0, &S::cost_perm_lifesteal_amount,    &S::lvl_perm_lifesteal_amount,    1, 2, 100},
    {13, N_("Daily Gem Bonus"),     &S::perm_dailygem,            nullptr, sh,  "",    N_(" / day"),  1,    100,                 &S::cost_perm_dailygem,            &S::lvl_perm_dailygem,            1, 2, 200},
    {14, N_("Interest Rate"),       &S::perm_interestrate,        nullptr, sh,  "",    "%",       0.1,  3,                   &S::cost_perm_interestrate,        &S::lvl_perm_interestrate,        1, 2, 200},
    {15, N_("Daily Gold Bonus"),    &S::perm_dailygold,           nullptr, sh,  "",    N_(" / day"),  1,    9999999999.0,        &S::cost_perm_dailygold,           &S::lvl_perm_dailygold,           1, 1, 100},
    {16, N_("Max Interest"),        &S::perm_maxinterest,         nullptr, sh,  "",    "",        25,   9999,                &S::cost_perm_maxinterest,         &S::lvl_perm_maxinterest,         1, 1, 30},
    {17, N_("Kill Gold Bonus"),     &S::perm_killgold,            nullptr, df,  "",    "",        1,    999999999999.0,      &S::cost_perm_killgold,            &S::lvl_perm_killgold,            1, 3, 200},
    {18, N_("Luck"),                &S::perm_luck,                nullptr, df,  "",    "%",       0.25, 15,                  &S::cost_perm_luck,                &S::lvl_perm_luck,                1, 2, 200},
}};
// clang-format on

const upgrade_row* perm_upgrade_row_of(int id) {
    // Row `id` sits at index id - 1, so the table must stay in id order without gaps. An id
    // outside 1 to 18, such as a new button's 0, gives null, which the buttons' methods test for.
    if (id < 1 || id > static_cast<int>(perm_upgrade_rows.size())) return nullptr;
    return &perm_upgrade_rows[static_cast<std::size_t>(id - 1)];
}

// A price equal to the balance is still affordable. With Attack Range at 199, a step of 3 and a
// cap of 200, one more purchase is open.
bool perm_upgrade_open(const store_record& s, const upgrade_row& u) {
    return s.*u.cost <= s.gems && !at_least(s.*u.stat, u.cap);
}

// Tests the store itself rather than a button's copies, so it is right for a caller whose figures
// are stale.
bool buy_perm_upgrade(store_record& s, const upgrade_row& u) {
    if (!perm_upgrade_open(s, u)) return false;
    // The price is paid before apply_upgrade raises it; the other way round, the player would be
    // charged for the next level. For Attack Range reaching level 4 the growth is ceil(4 x 1 / 3)
    // x 50 = 100 gems.
    spend_gems(s, s.*u.cost);
    apply_upgrade(s, u, true);  // paid in gems above, so no gold changes hands
    return true;
}

// ---- btn_perm_upgrade ----

void btn_perm_upgrade::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_perm_upgrade");
}

// Needs myID set first; an id without a row leaves the fields as they were. Nothing here writes to
// the store, so it may be called as often as wanted.
void btn_perm_upgrade::refresh() {
    const upgrade_row* u = perm_upgrade_row_of(static_cast<int>(myID));
    if (!u) return;
    const store_record& s = store();
    myName = tr(u->name);
    myStat = s.*u->stat;
    preStat = u->prefix;
    postStat = u->suffix;
    nextStat = u->increment;
    myCost = s.*u->cost;
    myCap = u->cap;
    // Greying concerns the price alone; reaching the cap is kept apart in `capped`, and either one
    // stops a press.
    greyed_out = myCost > s.gems ? 1 : 0;
    // Raised here but not lowered, so a button that has met its cap stays capped for as long as it
    // exists.
    if (at_least(myStat, myCap)) capped = 1;
    // The value after one more purchase, not held to the cap: Critical Chance at 5 gives 5.25.
    showNextStat = myStat + nextStat;
}

// The first refresh matters because gems may have been spent through another button since the
// figures were copied. The second takes up the new value and price, and greys or caps the button
// if that purchase was the last one possible.
void btn_perm_upgrade::press() {
    refresh();
    const upgrade_row* u = perm_upgrade_row_of(static_cast<int>(myID));
    if (!u || greyed_out > 0 || capped > 0) return;
    buy_perm_upgrade(store(), *u);
    refresh();
}

// The label along the top; beneath it the value (and what one more purchase makes of it) on
// the left and the gem price on the right, shown even once Maxed.
void btn_perm_upgrade::draw_label(renderer& r) {
    const upgrade_row* u = perm_upgrade_row_of(static_cast<int>(myID));
    if (!u) return;
    const box b = rect();
    shaded_text name;
    name.h = halign::center;
    name.v = valign::middle;
    draw_text_shadowed(r, x, b.top + 17, myName, name);

    shaded_text line;
    line.font = font_id::buttons_small;
    line.v = valign::middle;
    line.top = line.bottom = colours::aqua;
    if (capped > 0) line.top = {255, 0, 255, 255}, line.bottom = colours::purple;
    const std::string text =
        upgrade_value_line(*u, myStat, showNextStat, capped > 0, greyed_out <= 0);
    const double line_y = b.bottom - 17;
    draw_text_shadowed(r, b.left + 10, line_y, text, line);

    shaded_text price;
    price.font = font_id::buttons_small;
    price.h = halign::right;
    price.v = valign::middle;
    price.top = price.bottom = colours::yellow;
    // The price ends 10 in from the right edge, so its left end lies cost_w + 10 in. The gem is
    // placed 12 further left: a price 30 wide starts 40 from the edge and its gem stands at 52.
    const std::string cost = calc_number(myCost);
    draw_text_shadowed(r, b.right - 10, line_y, cost, price);
    const double cost_w = r.metrics().text_width(price.font, cost);
    // `find` may give null, in which case the price stands without its gem.
    if (const sprite_def* gem = g().sprites().find("spr_show_gem")) {
        sprite_draw d;
        d.x = b.right - 22 - cost_w, d.y = line_y;
        d.xscale = d.yscale = 0.8;
        r.sprite(*gem, d);
    }
}

// ---- show_menu_upgrades ----

void show_menu_upgrades::on_create() {
    // A lower depth is nearer the front, so the title and balance lie over whatever has a depth
    // above -100.
    depth = -100;
}

void show_menu_upgrades::on_draw(renderer& r) {
    draw_menu_title(r, tr("Permanent Upgrades"));
    // Read from the store at each draw, so the balance shown falls as soon as a purchase is made.
    draw_gem_balance(r, g().sprites(), default_text(store().gems), menu_layout::gems_x,
                     menu_layout::gems_y);
}

void fill_menu_upgrades(game& g) {
    // Created 1, 3, 5, ... 17, then 2, 4, ... 18: down the left column, then the right.
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 9; ++row) {
            auto& b = g.create<btn_perm_upgrade>(col == 0 ? left_x : right_x,
                                                 first_row_y + row * row_step);
            // Both buttons of a row get neighbouring ids: row 3 holds 7 on the left and 8 on the
            // right, and the last row 17 and 18.
            b.myID = 2 * row + 1 + col;
            // Has to follow the line above: until myID is set, refresh finds no row and the button
            // would have no label or price.
            b.refresh();
        }
}

// The filler is tied to its room by name, so the string must be the room's own name for the
// buttons to appear.
void register_perm_upgrades(kind_registry& k) {
    k.add<btn_perm_upgrade, def_button>("btn_perm_upgrade");
    k.add<show_menu_upgrades, entity>("show_menu_upgrades");
    add_screen_filler("rm_menu_upgrades", fill_menu_upgrades);
}

}  // namespace qv
