/*
 * Tests the buying of upgrades, first as plain rules and then on screen. Prices, caps and shown
 * values are checked by applying table rows to a bare store record. The panel tests open a tab,
 * step the game so that its buttons update, tap them and compare the record, the button fields and
 * the texts drawn. Gold, luck and stats are mostly set before the tab opens, because a button that
 * has once become Maxed stays so until its tab is opened again. The last tests cover how the
 * panel, the seed bag and the shop close.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/numbers.h"
#include "ui/floating_texts.h"
#include "upgrades/btn_item.h"
#include "upgrades/close_menus.h"
#include "upgrades/upgrade_panel.h"
#include "upgrades/upgrade_table.h"
#include "upgrades_fixture.h"

namespace qv {
namespace {

using test::upgrades_fixture;

// Buys `n` levels with plenty of gold (and no free purchases) and lists each price paid.
std::vector<double> prices_paid(int id, int n) {
    store_record s;
    const upgrade_row& u = *upgrade_row_of(id);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        // Noted before the purchase raises it, so the first entry is the price in a new record.
        out.push_back(s.*u.cost);
        // Refilled each round, so growing prices can never stop the series.
        s.gold = 1e9;
        apply_upgrade(s, u, false);
    }
    return out;
}

TEST(UpgradePrices, FirstSixPricesOfEveryUpgrade) {
    struct row {
        int id;
        std::vector<double> prices;
    };
    // Six prices are enough to show the increase itself growing: Attack Range goes up by 5 twice
    // and then by 10.
    const std::vector<row> rows = {
        {1, {5, 10, 15, 25, 35, 45}},        // Attack Range
        {2, {5, 10, 20, 30, 45, 60}},        // Knockback
        {3, {5, 15, 35, 55, 85, 115}},       // Attack Speed
        {4, {5, 10, 20, 30, 45, 60}},        // Critical Multiplier
        {5, {5, 10, 15, 20, 25, 35}},        // Attack Damage
        {6, {5, 10, 15, 25, 35, 45}},        // Critical Chance
        {7, {5, 15, 25, 45, 65, 85}},        // Daily Regen
        {8, {5, 25, 65, 105, 165, 225}},     // Reflect
        {9, {5, 15, 25, 45, 65, 85}},        // Defense
        {10, {5, 15, 35, 55, 85, 115}},      // Lifesteal Chance
        {11, {5, 8, 14, 20, 29, 38}},        // Max Health
        {12, {5, 15, 35, 55, 85, 115}},      // Lifesteal Amount
        {13, {25, 75, 175, 275, 425, 575}},  // Daily Gem Bonus
        {14, {5, 25, 65, 105, 165, 225}},    // Interest Rate
        {15, {2, 3, 5, 7, 10, 13}},          // Daily Gold Bonus
        {16, {5, 11, 20, 32, 47, 65}},       // Max Interest
        {17, {10, 60, 110, 210, 310, 410}},  // Kill Gold Bonus
        {18, {5, 30, 80, 130, 205, 280}},    // Luck
    };
    // An upgrade added to the table without its prices here fails at once.
    ASSERT_EQ(rows.size(), upgrade_rows.size());
    for (const row& r : rows) EXPECT_EQ(prices_paid(r.id, 6), r.prices) << "upgrade " << r.id;
}

TEST(UpgradeTable, RowsMatchTheirIdsAndUnknownIdsHaveNone) {
    // The ids run from 1 to 18 without a gap; 0 and 19 are the nearest values outside and must
    // give null.
    for (int id = 1; id <= 18; ++id) EXPECT_EQ(upgrade_row_of(id)->id, id);
    EXPECT_EQ(upgrade_row_of(0), nullptr);
    EXPECT_EQ(upgrade_row_of(19), nullptr);
}

// Sums of decimal steps must land on their caps, not a hair below them.
TEST(UpgradeCaps, DecimalStepsReachTheirCaps) {
    struct row {
        int id;
        double start;
        int buys;
    };
    // Each row names the purchase that must reach the cap: Attack Speed starting at 1.0 takes 24,
    // Interest Rate 30 and Critical Chance 80.
    for (const row& r : std::vector<row>{{3, 1.0, 24}, {14, 0.0, 30}, {6, 0.0, 80}}) {
        store_record s;
        const upgrade_row& u = *upgrade_row_of(r.id);
        // Set explicitly, so the number of purchases does not depend on the default value.
        s.*u.stat = r.start;
        for (int i = 0; i < r.buys - 1; ++i) apply_upgrade(s, u, true);
        // One purchase earlier the cap must not be reached yet, which keeps the comparison from
        // being too generous with rounding errors.
        EXPECT_FALSE(at_least(upgrade_shown_value(s, u), u.cap)) << u.name;
        apply_upgrade(s, u, true);
        EXPECT_TRUE(at_least(upgrade_shown_value(s, u), u.cap)) << u.name;
    }
}

struct panel : upgrades_fixture {
    btn_upgrade* button(int id) {
        // Stays null when the open tab does not hold this id; several tests use that to see which
        // tab is showing.
        btn_upgrade* found = nullptr;
        g->each<btn_upgrade>([&](btn_upgrade& b) {
            if (b.myID == id) found = &b;
        });
        return found;
    }
    // The value line: the text drawn in the tiny font just under the name, no shadow.
    std::string value_line(int id) {
        // Used without a null check, so the tab that holds this id must be open. If several texts
        // match, the last one drawn is returned.
        btn_upgrade* b = button(id);
        std::string line;
        for (const draw_call& c : frame())
            if (c.k == draw_call::what::text && c.font == font_id::stats_tiny &&
                c.colors.tl != rgba{0, 0, 0, 255} && c.y1 > b->y && c.x1 < b->x)
                line = c.name;
        return line;
    }
};

// Every upgrade's value line, its colours and its price, as a player first sees the button.
TEST(UpgradePanel, ValueLineOfEveryUpgrade) {
    const rgba cyan{0, 255, 255, 255}, magenta{255, 0, 255, 255}, purple{128, 0, 128, 255},
        yellow{255, 255, 0, 255};
    struct row {
        int id;
        // Written straight into the upgrade's stat before the tab opens; the values at the cap are
        // the ones whose line ends in Maxed.
        double value;
        const char* line;
    };
    const std::vector<row> rows = {
        {1, 120, "120ft to 123ft"},
        {2, 5, "5ft to 6ft"},
        {3, 1.6, "1.60 Maxed"},
        {4, 2, "x2 to x2.25"},
        {5, 5, "5 to 7"},
        {6, 20, "20% Maxed"},
        {7, 0, "0 to 1"},
        {8, 15, "15% Maxed"},
        {9, 3, "3% to 3.25%"},
        {10, 20, "20% Maxed"},
        {11, 100, "100 to 103"},
        {12, 0, "0 to 1"},
        {13, 100, "100 / day Maxed"},
        {14, 3, "3% Maxed"},
        {15, 0, "0 / day to 1 / day"},
        {16, 50, "50 to 75"},
        {17, 0, "0 to 1"},
        {18, 15, "15% Maxed"},
    };
    ASSERT_EQ(rows.size(), upgrade_rows.size());
    for (const row& r : rows) {
        panel f;
        const upgrade_row& u = *upgrade_row_of(r.id);
        // Enough for any first price, because a greyed-out button leaves out the next value.
        f.s().gold = 1e6;
        f.s().*u.stat = r.value;
        // Integer division gives the first id of the tab that holds this one: 8 becomes 7 / 6 * 6
        // + 1 = 7, and 18 becomes 17 / 6 * 6 + 1 = 13.
        open_upgrade_tab(*f.g, (r.id - 1) / 6 * 6 + 1);
        f.steps(1);
        const box b = f.button(r.id)->rect();
        std::vector<draw_call> lines, prices;
        for (const draw_call& c : f.frame()) {
            // Name and value use different fonts, so keeping only the tiny one leaves the value
            // line, the price and their shadows.
            if (c.k != draw_call::what::text || c.font != font_id::stats_tiny) continue;
            if (c.x1 < b.left || c.x1 > b.right || c.y1 < b.top || c.y1 > b.bottom) continue;
            // Sorts the texts by colour: yellow is the price, black is a shadow and is dropped,
            // and what remains is the value line.
            if (c.colors.tl == yellow)
                prices.push_back(c);
            else if (c.colors.tl != rgba{0, 0, 0, 255})
                lines.push_back(c);
        }
        ASSERT_EQ(lines.size(), 1u) << u.name;
        EXPECT_EQ(lines[0].name, r.line) << u.name;
        const bool maxed = std::string(r.line).ends_with(" Maxed");
        // The top and bottom colours are checked separately: a Maxed line runs from magenta to
        // purple, any other is plain cyan.
        EXPECT_EQ(lines[0].colors.tl, maxed ? magenta : cyan) << u.name;
        EXPECT_EQ(lines[0].colors.bl, maxed ? purple : cyan) << u.name;
        // The price shows, Maxed or not.
        ASSERT_EQ(prices.size(), 1u) << u.name;
        EXPECT_EQ(prices[0].name, calc_number(f.s().*u.cost)) << u.name;
    }
}

// The four stats an item raises are shown and capped with its bonus; no other is.
TEST(UpgradePanel, ShownValueCountsOnlyTheItemOfItsOwnStat) {
    store_record s;
    // All five lasting items are active at once, so a bonus added to the wrong stat would show.
    // The wisdom potion raises none of the upgrade stats.
    s.focuspill = s.vampirefang = s.luckyclover = s.mirror = s.wisdompotion = 1;
    const std::set<int> with_item = {6, 8, 10, 18};  // crit chance, reflect, lifesteal, luck
    for (const upgrade_row& u : upgrade_rows)
        EXPECT_EQ(upgrade_shown_value(s, u) - s.*u.stat, with_item.count(u.id) ? 5 : 0) << u.name;
}

TEST(UpgradePanel, FourTabsLeftToRightWithTheirLabels) {
    panel f;
    create_upgrade_tabs(*f.g);
    const std::vector<std::pair<std::string, std::string>> tabs = {
        {"btn_attack", "Attack"},
        {"btn_defense", "Defense"},
        {"btn_utility", "Utility"},
        {"btn_items", "Items"},
    };
    double last_x = -1;
    for (const auto& [kind, label] : tabs) {
        // The tabs are found by their registered names, so renaming a kind breaks this test even
        // if the panel still works.
        const kind_info* k = kinds().find(kind);
        ASSERT_NE(k, nullptr) << kind;
        ASSERT_EQ(f.g->count_of(k->id), 1) << kind;
        // The cast is unchecked and relies on all four tab kinds deriving from def_button.
        const auto* tab = static_cast<def_button*>(f.g->first_of(k->id));
        EXPECT_EQ(tab->myName, label);
        // Comparing with the previous tab's position ties the order on screen to the order of the
        // list.
        EXPECT_GT(tab->x, last_x) << kind;
        last_x = tab->x;
    }
}

TEST(UpgradePanel, TabsLayOutTheirSixIdsBottomRowFirst) {
    panel f;
    create_upgrade_tabs(*f.g);
    f.tap(*f.g->first<btn_defense>());
    ASSERT_EQ(f.g->count<btn_upgrade>(), 6);
    btn_upgrade *a = f.button(7), *b = f.button(8), *c = f.button(9), *e = f.button(11);
    ASSERT_TRUE(a && b && c && e);
    // Ids 7 and 8 share the bottom row from left to right. Since y grows downwards, the smaller y
    // of 9 and then 11 puts them in the rows above.
    EXPECT_EQ(a->y, b->y);
    EXPECT_LT(a->x, b->x);
    EXPECT_LT(c->y, a->y);
    EXPECT_LT(e->y, c->y);
    EXPECT_GE(e->bbox().top, 600);
    // Another tab replaces them; the Items tab shows the eight items instead.
    f.tap(*f.g->first<btn_attack>());
    // Buttons are looked up afresh here, because the pointers taken from the Defense tab no longer
    // refer to live buttons.
    EXPECT_NE(f.button(1), nullptr);
    EXPECT_EQ(f.button(7), nullptr);
    f.tap(*f.g->first<btn_items>());
    EXPECT_EQ(f.g->count<btn_upgrade>(), 0);
    EXPECT_EQ(f.g->count<btn_item>(), 8);
    close_menus(*f.g);
    f.steps(1);
    EXPECT_EQ(f.g->count<btn_item>(), 0);
}

TEST(UpgradePanel, ExactPriceBuysAndLeavesNoGold) {
    panel f;
    // Exactly the first price, to show that having just enough is enough.
    f.s().gold = 5;
    // A purchase is free when the draw falls below 1 + luck; that is 0 here, and no draw from 0
    // upwards is below it.
    f.s().luck = -1;  // no free purchase possible
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    btn_upgrade* range = f.button(1);
    EXPECT_EQ(range->greyed_out, 0);
    f.tap(*range);
    EXPECT_EQ(f.s().gold, 0);
    EXPECT_EQ(f.s().attack_range, 123);
    EXPECT_EQ(f.s().lvl_attack_range, 2);
    EXPECT_EQ(f.s().cost_attack_range, 10);
    // The next level costs 10 and no gold is left, so the button turns grey after its own sale.
    EXPECT_EQ(range->greyed_out, 1);
}

TEST(UpgradePanel, RefusedTapStillClicksButChangesNothing) {
    panel f;
    // One less than the first price of 5.
    f.s().gold = 4;
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    const store_record before = f.s();
    f.tap(*f.button(5));
    EXPECT_EQ(f.s().gold, before.gold);
    EXPECT_EQ(f.s().attack_damage, before.attack_damage);
    EXPECT_EQ(f.s().cost_attack_damage, before.cost_attack_damage);
    // The click and the press effect answer the tap itself, whether or not anything is sold.
    EXPECT_EQ(f.sound.count("sfx_click"), 1);
    EXPECT_EQ(f.g->count<effect_btn_press>(), 1);
}

TEST(UpgradePanel, OneStepBelowTheCapSellsPastItThenMaxed) {
    panel f;
    f.s().gold = 1000;
    f.s().luck = -1;
    // The cap is tested before a sale and does not trim its result: 249 is still below it, so a
    // full step of 3 is sold and the value ends at 252.
    f.s().attack_range = 249;
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    EXPECT_EQ(f.value_line(1), "249ft to 252ft");
    f.tap(*f.button(1));
    EXPECT_EQ(f.s().attack_range, 252);
    EXPECT_EQ(f.button(1)->capped, 1);
    EXPECT_EQ(f.value_line(1), "252ft Maxed");
    // Kept to show that a tap on a Maxed button costs nothing, although there is plenty of gold.
    const double gold = f.s().gold;
    f.tap(*f.button(1));
    EXPECT_EQ(f.s().attack_range, 252);
    EXPECT_EQ(f.s().gold, gold);
}

TEST(UpgradePanel, ActiveItemCountsTowardTheCapAndMaxedOutlastsIt) {
    panel f;
    f.s().gold = 1000;
    // 16 alone is below the cap, but the active pill adds 5, and the shown 21 is what the cap is
    // tested against.
    f.s().critical_chance = 16;
    f.s().focuspill = 1;
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    btn_upgrade* crit = f.button(6);
    EXPECT_EQ(crit->myStat, 21);
    EXPECT_EQ(crit->capped, 1);
    EXPECT_EQ(f.value_line(6), "21% Maxed");
    // The pill runs out: the open button stays Maxed and sells nothing.
    f.s().focuspill = 0;
    f.steps(1);
    EXPECT_EQ(crit->capped, 1);
    f.tap(*crit);
    // The stored stat never held the bonus, so it is still 16 and the tap has added nothing.
    EXPECT_EQ(f.s().critical_chance, 16);
    // Reopened, the tab tests the cap afresh.
    close_menus(*f.g);
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    EXPECT_EQ(f.button(6)->capped, 0);
}

TEST(UpgradePanel, ValueLineForms) {
    panel f;
    f.s().gold = 10;
    f.s().maxhp = 1500;
    f.s().attack_speed = 1.2;
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    // Only the first 11 characters are compared, which leaves the last decimals of the next value
    // out of the test.
    EXPECT_EQ(f.value_line(3).substr(0, 11), "1.20 to 1.2");  // default text: two decimals
    EXPECT_EQ(f.value_line(5), "5 to 7");                     // whole: none
    // The multiplier has its own form, with an x before both values.
    EXPECT_EQ(f.value_line(4), "x1.25 to x1.50");
    // Taking the gold away while the tab is open is enough: the button updates its grey state on
    // the next step.
    f.s().gold = 0;
    f.steps(1);
    EXPECT_EQ(f.value_line(3), "1.20");  // greyed out: no next value
    close_menus(*f.g);
    f.s().gold = 10;
    open_upgrade_tab(*f.g, 7);
    f.steps(1);
    // Large values in short text, the next value in the default text of the sum.
    EXPECT_EQ(f.value_line(11), calc_number(1500) + " to 1503");
}

TEST(UpgradePanel, ButtonsGoWhenPlayPausesAndTabsOpenNothingThen) {
    panel f;
    open_upgrade_tab(*f.g, 13);
    f.steps(1);
    EXPECT_EQ(f.g->count<btn_upgrade>(), 6);
    f.run->play.paused = true;
    f.steps(1);
    EXPECT_EQ(f.g->count<btn_upgrade>(), 0);
    // The tabs themselves can exist while play is paused, but a tap on one must not open its
    // buttons.
    create_upgrade_tabs(*f.g);
    f.tap(*f.g->first<btn_utility>());
    f.steps(1);
    EXPECT_EQ(f.g->count<btn_upgrade>(), 0);
}

// Stand-ins for the seed bag's and the wagon shop's controls, for as long as those are not in
// the game.
template <std::size_t N>
class menu_stand_in : public entity {};
// The position in this list is the index of the type registered for the name, so its length must
// match the 6 passed to make_index_sequence.
const std::vector<std::string> seed_bag_and_shop = {"btn_seed",        "seed_info_box",
                                                    "btn_seed_cancel", "btn_shop_slot",
                                                    "btn_shop_reroll", "btn_shop_done"};
int live_of(game& g, const std::string& name) {
    const kind_info* k = kinds().find(name);
    // A name that was never registered counts as having no live entities.
    return k ? g.count_of(k->id) : 0;
}
// Registers one type per name, in list order. The kind table is shared by the whole test program
// and two tests come through here, so names already present are skipped.
template <std::size_t... N>
void register_stand_ins(std::index_sequence<N...>) {
    ((kinds().find(seed_bag_and_shop[N])
          ? void()
          : void(kinds().add<menu_stand_in<N>, entity>(seed_bag_and_shop[N]))),
     ...);
}
void create_seed_bag_and_shop(game& g) {
    // Must come before create_named, which needs each name to be a known kind.
    register_stand_ins(std::make_index_sequence<6>{});
    for (const std::string& name : seed_bag_and_shop) g.create_named(name, 240, 400);
}

TEST(UpgradePanel, WhileTheShopIsOpenATabOnlyClosesThePanel) {
    panel f;
    create_upgrade_tabs(*f.g);
    f.tap(*f.g->first<btn_attack>());
    // Makes sure the panel really was open, as the zero counts below would otherwise prove
    // nothing.
    ASSERT_EQ(f.g->count<btn_upgrade>(), 6);
    create_seed_bag_and_shop(*f.g);
    // A different tab is tapped on purpose: the old buttons go, yet the Items tab must not open in
    // their place.
    f.tap(*f.g->first<btn_items>());
    EXPECT_EQ(f.g->count<btn_upgrade>(), 0);
    EXPECT_EQ(f.g->count<btn_item>(), 0);
    // The shop stays open: a tab closes the panel, not the menus around it.
    for (const std::string& name : seed_bag_and_shop) EXPECT_EQ(live_of(*f.g, name), 1) << name;
}

TEST(UpgradePanel, CloseMenusTakesThePanelTheSeedBagAndTheShop) {
    panel f;
    open_upgrade_tab(*f.g, 1);
    create_seed_bag_and_shop(*f.g);
    close_menus(*f.g);
    EXPECT_EQ(f.g->count<btn_upgrade>(), 0);
    for (const std::string& name : seed_bag_and_shop) EXPECT_EQ(live_of(*f.g, name), 0) << name;
    // The upgrade buttons and the item buttons are different kinds, so closing is checked again
    // with the Items tab open.
    open_items_tab(*f.g);
    close_menus(*f.g);
    EXPECT_EQ(f.g->count<btn_item>(), 0);
}

TEST(UpgradePanel, FreeUpgradeKeepsTheGoldAndSaysSo) {
    panel f;
    f.s().gold = 5;
    f.s().luck = 500;  // 1 + luck above anything drawn from [0, 200)
    open_upgrade_tab(*f.g, 1);
    f.steps(1);
    f.tap(*f.button(2));
    // The 5 gold would have paid for the upgrade, so an unchanged amount shows that the purchase
    // was free.
    EXPECT_EQ(f.s().gold, 5);
    EXPECT_EQ(f.s().knockback, 1);
    // A free purchase still raises the price for the next one, from 5 to 10.
    EXPECT_EQ(f.s().cost_knockback, 10);
    EXPECT_EQ(f.button(2)->freeUpgrade, 1);
    const show_get_item* note = f.g->first<show_get_item>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->myReward.text, "Free Upgrade");
}

}  // namespace
}  // namespace qv
