#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/meta_fixture.h"
#include "meta/perm_upgrades.h"
#include "state/fields.h"
#include "state/numbers.h"

namespace qv {
namespace {

using test::meta_fixture;

// The prices paid for the first purchases of one upgrade, and the purchases it takes until
// the cap refuses the next one, with the value that leaves.
struct perm_case {
    int id;
    std::vector<double> first_prices;
    int purchases_to_cap;  // 0 for an upgrade whose cap is never reached in play
    double capped_value;
};

// clang-format off
const perm_case perm_cases[] = {
    {1,  {50, 100, 150, 250},     27,  201},    // Attack Range: 198 to 201, then Maxed
    {2,  {100, 150, 250, 350},    50,  50},     // Knockback
    {3,  {200, 300, 500, 700},    50,  1.5},    // Attack Speed: fifty steps of 0.01
    {4,  {50, 100, 200, 300},     0,   0},      // Critical Multiplier
    {5,  {50, 100, 150, 200},     0,   0},      // Attack Damage
    {6,  {100, 150, 200, 300},    80,  20},     // Critical Chance
    {7,  {150, 250, 350, 550},    9999, 9999},  // Daily Regen
    {8,  {100, 300, 700},         60,  15},     // Reflect
    {9,  {50, 150, 250, 450},     80,  20},     // Defense
    {10, {100, 200, 400, 600},    80,  20},     // Lifesteal Chance
    {11, {50, 100, 200, 300},     0,   0},      // Max Health
    {12, {50, 150, 350, 550},     0,   0},      // Lifesteal Amount
    {13, {250, 450, 850},         100, 100},    // Daily Gem Bonus
    {14, {250, 450, 850},         30,  3},      // Interest Rate: thirty steps of 0.1
    {15, {100, 300, 600, 1000},   0,   0},      // Daily Gold Bonus: 100 then 300
    {16, {100, 160, 250, 370},    399, 10000},  // Max Interest passes 9999 on its last step
    {17, {250, 450, 650},         0,   0},      // Kill Gold Bonus
    {18, {100, 300, 700},         60,  15},     // Luck
};
// clang-format on

TEST(PermUpgrades, PricesAndCapsOfAllEighteen) {
    ASSERT_EQ(std::size(perm_cases), perm_upgrade_rows.size());
    for (const perm_case& c : perm_cases) {
        SCOPED_TRACE("upgrade " + std::to_string(c.id));
        const upgrade_row& u = *perm_upgrade_row_of(c.id);
        ASSERT_EQ(u.id, c.id);
        store_record s;
        std::vector<double> paid;
        for (std::size_t i = 0; i < c.first_prices.size(); ++i) {
            s.gems = s.*u.cost;  // exactly the price: it sells and leaves nothing
            paid.push_back(s.*u.cost);
            ASSERT_TRUE(buy_perm_upgrade(s, u));
            EXPECT_EQ(s.gems, 0);
        }
        EXPECT_EQ(paid, c.first_prices);
        EXPECT_EQ(s.*u.level, 1 + double(c.first_prices.size()));
        if (c.purchases_to_cap == 0) continue;
        store_record t;
        int bought = 0;
        t.gems = 1e300;
        while (buy_perm_upgrade(t, u) && bought <= c.purchases_to_cap) ++bought;
        EXPECT_EQ(bought, c.purchases_to_cap);
        EXPECT_NEAR(t.*u.stat, c.capped_value, 1e-9);
        EXPECT_FALSE(perm_upgrade_open(t, u));
    }
}

TEST(PermUpgrades, RefusedPurchaseChangesNothing) {
    store_record s;
    const upgrade_row& u = *perm_upgrade_row_of(15);
    s.gems = 99;
    EXPECT_FALSE(buy_perm_upgrade(s, u));
    EXPECT_EQ(s.gems, 99);
    EXPECT_EQ(s.perm_dailygold, 0);
    EXPECT_EQ(s.cost_perm_dailygold, 100);
    EXPECT_EQ(s.lvl_perm_dailygold, 1);
}

// Max Health keeps its odd field names and seeds both maxhp and hp of the next run.
TEST(PermUpgrades, PurchaseSeedsTheNextRun) {
    store_record s;
    s.gems = 1000;
    ASSERT_TRUE(buy_perm_upgrade(s, *perm_upgrade_row_of(11)));
    ASSERT_TRUE(buy_perm_upgrade(s, *perm_upgrade_row_of(5)));
    EXPECT_EQ(s.lvl_perm_max_health, 2);
    EXPECT_EQ(s.cost_perm_max_health, 100);
    reset_run(s);
    EXPECT_EQ(s.maxhp, 103);
    EXPECT_EQ(s.hp, 103);
    EXPECT_EQ(s.attack_damage, 7);
}

btn_perm_upgrade* button_of(meta_fixture& f, int id) {
    for (btn_perm_upgrade* b : f.all<btn_perm_upgrade>("btn_perm_upgrade"))
        if (b->myID == id) return b;
    return nullptr;
}

TEST(PermUpgradeScreen, EighteenButtonsDownTheLeftColumnThenTheRight) {
    meta_fixture f;
    f.enter("rm_menu_upgrades");
    std::vector<int> ids;
    for (btn_perm_upgrade* b : f.all<btn_perm_upgrade>("btn_perm_upgrade"))
        ids.push_back(int(b->myID));
    EXPECT_EQ(ids,
              (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(f.count("show_menu_upgrades"), 1);
    EXPECT_EQ(f.count("btn_home"), 1);
    EXPECT_TRUE(f.draws_text("Permanent Upgrades"));
}

// The value line in its three forms, and the gem price shown in all of them.
TEST(PermUpgradeScreen, ValueLinesMaxedAndPrice) {
    meta_fixture f;
    f.s().gems = 60;
    f.s().perm_attack_range = 201;
    f.s().cost_perm_attack_range = 5000;
    f.s().perm_defense = 20;  // capped and affordable at 50
    f.enter("rm_menu_upgrades");
    EXPECT_TRUE(f.draws_text("201ft Maxed"));
    EXPECT_TRUE(f.draws_text("5K"));
    EXPECT_TRUE(f.draws_text("20% Maxed"));
    EXPECT_TRUE(f.draws_text("100 to 103"));  // Max Health, 50 gems: affordable
    EXPECT_TRUE(f.draws_text("0ft"));         // Knockback, 100 gems: only its value
    EXPECT_TRUE(f.draws_text("x1.25 to x1.50"));
    EXPECT_TRUE(f.draws_text("0 / day"));
    EXPECT_TRUE(f.draws_text("60"));  // the balance at the foot of the screen
    EXPECT_EQ(button_of(f, 9)->greyed_out, 0);
    EXPECT_EQ(button_of(f, 9)->capped, 1);
    EXPECT_EQ(button_of(f, 2)->greyed_out, 1);
}

TEST(PermUpgradeScreen, TapsBuyOnlyWhenOpenAndAlwaysClick) {
    meta_fixture f;
    f.s().gems = 50;
    f.s().perm_defense = 20;
    f.enter("rm_menu_upgrades");
    const int clicks = f.sound.count("sfx_click");
    f.tap_at(*button_of(f, 9));  // capped: a click and a flash only
    f.tap_at(*button_of(f, 2));  // 100 gems: a click and a flash only
    EXPECT_EQ(f.s().gems, 50);
    EXPECT_EQ(f.s().perm_knockback, 0);
    f.tap_at(*button_of(f, 11));  // exactly affordable
    EXPECT_EQ(f.s().gems, 0);
    EXPECT_EQ(f.s().perm_maxhp, 103);
    EXPECT_EQ(f.s().cost_perm_max_health, 100);
    EXPECT_EQ(f.sound.count("sfx_click") - clicks, 3);
    EXPECT_EQ(f.count("effect_btn_press"), 3);  // each tap flashed
    f.steps(1);
    EXPECT_EQ(button_of(f, 5)->greyed_out, 1);  // every button follows the new balance
}

}  // namespace
}  // namespace qv
