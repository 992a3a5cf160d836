/*
 * Follows the merchant's wagon from its arrival to its departure and tests the shop it opens:
 * offers, purchases, rerolls and what the open shop holds up. The wagon's shop value goes from 0
 * on the way to 1 while it stands open and 2 once Done is tapped. Six slots appear with the shop
 * but draw their offers only after offer_delay_steps, so tests that buy must wait that long. Gems
 * and stock live in the store record, and buttons grey out on the next step after the gems change.
 * Level-ups, the end of the run and close_menus each take away some or all of the controls.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "items/shop_offers.h"
#include "shop_fixture.h"
#include "state/rules.h"
#include "ui/draw_text.h"
#include "upgrades/btn_item.h"
#include "upgrades/close_menus.h"
#include "upgrades/levelup.h"
#include "upgrades/upgrade_panel.h"

namespace qv {
namespace {

using test::shop_fixture;

// Covers the buttons and the gem chest but not the wagon, which is still there when the shop
// closes and has to roll off.
bool shop_controls_gone(game& g) {
    return !g.exists<btn_shop_slot>() && !g.exists<btn_shop_reroll>() &&
           !g.exists<btn_shop_done>() && !g.exists<chest_gems>();
}

// ---- the wagon ----

TEST(MerchantWagon, RollsAtThreePixelsAStepAtAnySpeedAndWaitsWhilePaused) {
    shop_fixture f;
    f.s().game_speed = 3;
    merchant_wagon& w = f.g->create<merchant_wagon>(-160, 418);
    f.steps(10);
    // Ten steps of three pixels: -160 + 30 = -130. Scaled by a game speed of 3 it would have
    // reached -70.
    EXPECT_EQ(w.x, -130);
    f.h->play.paused = true;
    f.steps(10);
    EXPECT_EQ(w.x, -130);
    EXPECT_EQ(w.shop, 0);
    EXPECT_EQ(w.depth, -418);  // lower on the screen is drawn in front
}

// Takes one wagon through all its stages, so each block of checks relies on the one before it.
TEST(MerchantWagon, OpensItsShopPastTheTowerAndLeavesAfterDone) {
    shop_fixture f;
    create_upgrade_tabs(*f.g);
    // Opens the panel beforehand, so that its absence after the shop opens means something.
    open_upgrade_tab(*f.g, 1);
    merchant_wagon& w = f.roll_in();
    f.steps(1);
    // The fixture starts the wagon two pixels short of the tower, and one step of three carries it
    // one pixel past, which is what opens the shop.
    EXPECT_GT(w.x, layout::tower_x);
    EXPECT_EQ(w.shop, 1);
    EXPECT_EQ(w.in_shop, 1);
    EXPECT_FALSE(f.g->exists<btn_upgrade>());  // the shop opens over a closed panel
    EXPECT_TRUE(shop_open(*f.g));
    f.steps(btn_shop_slot::offer_delay_steps);
    // Three items over three seeds, each from its own table.
    std::vector<btn_shop_slot*> slots = f.slots();
    ASSERT_EQ(slots.size(), 6u);
    for (btn_shop_slot* b : slots) {
        // The slot's type decides both the row it stands in and the table its id is looked up in;
        // an id alone does not name an offer.
        const auto type = static_cast<shop_slot_type>(b->myType);
        const double row_y =
            type == shop_slot_type::item ? shop_layout::item_row_y : shop_layout::seed_row_y;
        EXPECT_EQ(b->y, row_y);
        const shop_offer_row* row = shop_offer_of(type, b->myID);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(b->myName, row->name);
        EXPECT_EQ(b->myCost, row->price);
    }
    EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](auto* b) { return b->myType == 0; }), 3);
    ASSERT_TRUE(f.g->exists<btn_shop_reroll>());
    btn_shop_done* done = f.g->first<btn_shop_done>();
    ASSERT_NE(done, nullptr);
    chest_gems* chest = f.g->first<chest_gems>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->x, canvas_w / 2);
    EXPECT_EQ(chest->y, done->y);

    // The wagon stands while the shop is open.
    const double at = w.x;
    f.steps(50);
    EXPECT_EQ(w.x, at);

    f.tap(*done);
    EXPECT_TRUE(shop_controls_gone(*f.g));
    EXPECT_FALSE(shop_open(*f.g));
    EXPECT_EQ(w.shop, 2);
    EXPECT_EQ(w.in_shop, 2);
    // The wagon already moves within the steps of the tap on Done, so no extra step is needed
    // before this check.
    EXPECT_GT(w.x, at);
    f.steps(200);
    EXPECT_FALSE(w.alive());  // past the right edge
}

TEST(MerchantWagon, TheCoverAndTitleShowOnlyWhileTheShopIsOpen) {
    shop_fixture f;
    // Draws the whole game anew at each call and looks for the title by its words and its colours,
    // so it always answers for the present moment.
    auto title_drawn = [&] {
        recording_renderer r(f.fonts);
        f.g->draw(r);
        for (const draw_call& c : r.calls())
            if (c.k == draw_call::what::text && c.name == "Wagon Shop" &&
                c.colors.tl == colours::yellow && c.colors.bl == colours::orange)
                return true;
        return false;
    };
    merchant_wagon& w = f.g->create<merchant_wagon>(100, 418);
    f.steps(1);
    EXPECT_FALSE(title_drawn());
    // Sixty steps give the wagon up to 180 pixels of travel, enough to reach the tower, where it
    // stops and opens.
    f.steps(60);
    ASSERT_EQ(w.in_shop, 1);
    EXPECT_TRUE(title_drawn());
    f.tap(*f.g->first<btn_shop_done>());
    EXPECT_FALSE(title_drawn());
}

// ---- offers and rerolls ----

TEST(ShopSlot, BuysOnceWhatTheGemsCover) {
    // The gems are given relative to the price, because the offer is drawn at random and its price
    // is not known in advance.
    struct row {
        const char* what;
        double gems_over_price;
        bool bought;
    };
    const row cases[] = {
        {"exactly the price", 0, true},
        {"one gem short", -1, false},
        {"plenty to spare", 50, true},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        shop_fixture f;
        f.open_shop();
        // Goes through both kinds of slot in the same shop, since seeds and items have separate
        // tables and separate stock.
        for (int type : {0, 1}) {
            btn_shop_slot* slot = nullptr;
            for (btn_shop_slot* b : f.slots())
                if (b->myType == type && !slot) slot = b;
            ASSERT_NE(slot, nullptr);
            const shop_offer_row& offer =
                *shop_offer_of(static_cast<shop_slot_type>(type), slot->myID);
            // Sets the gems before the step below, which is when the slot compares them with its
            // price and greys out or not.
            f.s().gems = offer.price + c.gems_over_price;
            const double stock = f.s().*offer.stock;
            f.steps(1);
            EXPECT_EQ(slot->greyed_out, c.bought ? 0 : 1);
            f.tap(*slot);
            // A sale leaves just the surplus, 50 in the last case; a refusal leaves the price less
            // one untouched.
            EXPECT_EQ(f.s().gems, c.bought ? c.gems_over_price : offer.price - 1);
            EXPECT_EQ(f.s().*offer.stock, stock + (c.bought ? 1 : 0));
            EXPECT_EQ(slot->alive(), !c.bought);  // each offer sells once
        }
    }
}

// The gems must stay as they were and the slot must survive, so that the offer can still be bought
// once it has been drawn.
TEST(ShopSlot, ATapBeforeTheOfferIsDrawnBuysNothing) {
    shop_fixture f;
    f.roll_in();
    f.steps(1);
    // An item slot: before its draw its id is that of the first item, so only the wait guards it.
    btn_shop_slot* slot = f.slots().back();
    ASSERT_EQ(slot->myType, 0);
    ASSERT_FALSE(slot->offered());
    const double gems = f.s().gems;
    f.tap(*slot);  // pressed and released within the two steps
    EXPECT_EQ(f.s().gems, gems);
    EXPECT_TRUE(slot->alive());
    f.steps(1);
    EXPECT_TRUE(slot->offered());
}

// The first price is 1 + day / 5, so day 5 starts at 2 and day 50 at 11; each reroll then adds 3,
// giving 2, 5, 8.
TEST(ShopReroll, StartsAtOnePlusTheDayOverFiveAndRisesByThreeInAVisit) {
    struct row {
        double day;
        std::vector<double> prices;
    };
    const row cases[] = {
        {5, {2, 5, 8}},
        {10, {3, 6}},
        {50, {11}},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.day);
        shop_fixture f(c.day);
        f.open_shop();
        btn_shop_reroll* reroll = f.g->first<btn_shop_reroll>();
        ASSERT_NE(reroll, nullptr);
        // Exactly enough for every reroll of the list: the last leaves no gem.
        f.s().gems = std::accumulate(c.prices.begin(), c.prices.end(), 0.0);
        for (double price : c.prices) {
            EXPECT_EQ(reroll->reroll_cost, price);
            const double gems = f.s().gems;
            // The button needs a step to see the gems left by the last reroll before its greyed
            // state is read.
            f.steps(1);
            EXPECT_EQ(reroll->greyed_out, 0);
            f.tap(*reroll);
            EXPECT_EQ(f.s().gems, gems - price);
        }
        EXPECT_EQ(f.s().gems, 0);
        f.steps(1);
        EXPECT_EQ(reroll->greyed_out, 1);
        // A tap on the greyed button must not push the gems below zero.
        f.tap(*reroll);
        EXPECT_EQ(f.s().gems, 0);
    }
}

// An empty shop stays open: the wagon does not leave by itself, and a reroll fills all six places
// again, not just those still standing.
TEST(ShopReroll, BuyingAllSixLeavesRerollAndDoneAndARerollBringsSixNew) {
    shop_fixture f;
    f.open_shop();
    f.s().gems = 1000;
    // Runs over a list collected beforehand, so slots that vanish when bought do not disturb the
    // loop.
    for (btn_shop_slot* b : f.slots()) f.tap(*b);
    EXPECT_EQ(f.slots().size(), 0u);
    ASSERT_TRUE(f.g->exists<btn_shop_reroll>());
    ASSERT_TRUE(f.g->exists<btn_shop_done>());
    f.tap(*f.g->first<btn_shop_reroll>());
    // The new slots are there right after the tap but have no offers yet; they wait out the same
    // delay as the first six.
    ASSERT_EQ(f.slots().size(), 6u);
    f.steps(btn_shop_slot::offer_delay_steps);
    for (btn_shop_slot* b : f.slots()) EXPECT_TRUE(b->offered());
}

// Buys three different slots from one list: the first purchase reaches the target, the second must
// not pass it, and the third comes after the challenge was replaced.
TEST(ShopSlot, BuyingMovesTheTraderChallengeOnlyWhileItRuns) {
    shop_fixture f;
    f.open_shop();
    store_record& s = f.s();
    s.gems = 1000;
    s.challenge_a = challenge_id::trader;
    s.lvl_trader = 1;  // target 5
    s.goal_trader = 4;
    std::vector<btn_shop_slot*> slots = f.slots();
    f.tap(*slots[0]);
    EXPECT_EQ(s.goal_trader, 5);
    EXPECT_EQ(s.challenge_flag, 1);
    f.tap(*slots[1]);
    EXPECT_EQ(s.goal_trader, 5);  // it stops at its target
    s.challenge_a = challenge_id::survivor;
    // Back to 0, because a counter already at its target would stand still in any case and hide a
    // mistake.
    s.goal_trader = 0;
    f.tap(*slots[2]);
    EXPECT_EQ(s.goal_trader, 0);
}

// ---- what the open shop blocks ----

TEST(ShopOpen, TheTabsLayOutNothingAndTheDayWaitsForTheWagon) {
    shop_fixture f;
    create_upgrade_tabs(*f.g);
    f.open_shop();
    for (const upgrade_tab_row& t : upgrade_tab_rows) {
        // Tabs are found through the kind named in their table row, so a tab added to the table is
        // tested as well.
        f.g->for_each_of(kinds().find(t.kind)->id, [&](entity& tab) { f.tap(tab); });
        EXPECT_FALSE(f.g->exists<btn_upgrade>());
        EXPECT_FALSE(f.g->exists<btn_item>());
    }
    // Long past a whole dusk, the day still waits.
    f.steps(600);
    EXPECT_EQ(f.s().current_stage, 5);
    // Darkness may not build up beyond a single step, which shows that dusk is held back and not
    // merely slow.
    EXPECT_LE(f.h->show_dark, hud::dark_step);
    f.tap(*f.g->first<btn_shop_done>());
    // Leaves time for the wagon to roll off and for a whole dusk, after which the day moves from 5
    // to 6.
    f.steps(1200);
    EXPECT_EQ(f.s().current_stage, 6);
}

TEST(ShopOpen, ALevelUpLeavesOnlyDoneAndNothingComesBack) {
    shop_fixture f;
    f.open_shop();
    // Reaching next_level is what triggers the level-up; the steps after it let the screen appear
    // and clear the shop.
    f.s().xp = f.s().next_level;
    f.steps(2);
    ASSERT_EQ(f.h->play.paused, true);
    ASSERT_TRUE(f.g->exists<show_levelup>());
    EXPECT_TRUE(f.slots().empty());
    EXPECT_FALSE(f.g->exists<btn_shop_reroll>());
    EXPECT_TRUE(f.g->exists<btn_shop_done>());
    const double at = f.wagon->x;
    // The perk is chosen: play resumes with only Done left, and Done still works.
    f.h->play.paused = false;
    f.steps(5);
    EXPECT_TRUE(f.slots().empty());
    EXPECT_FALSE(f.g->exists<btn_shop_reroll>());
    // With Done still there the shop counts as open, so the wagon must not drive off when play
    // resumes.
    EXPECT_EQ(f.wagon->x, at);
    f.tap(*f.g->first<btn_shop_done>());
    EXPECT_GT(f.wagon->x, at);
}

TEST(ShopOpen, TheRunsEndClosesTheShopAndAWagonThenOpensNone) {
    shop_fixture f;
    f.open_shop();
    // No health left ends the run on the next step, and the shop's controls are gone one step
    // later, hence the two separate steps.
    f.s().hp = 0;
    f.steps(1);
    ASSERT_EQ(f.h->play.over, true);
    f.steps(1);
    EXPECT_TRUE(shop_controls_gone(*f.g));

    // A second game where the run is over before the wagon arrives: it passes the tower, but its
    // shop value stays 0.
    shop_fixture later;
    later.h->play.over = true;
    merchant_wagon& w = later.roll_in();
    later.steps(5);
    EXPECT_EQ(w.shop, 0);
    EXPECT_FALSE(later.g->exists<btn_shop_done>());
}

TEST(CloseMenus, TakesTheShopAndThePanelTogether) {
    shop_fixture f;
    f.open_shop();
    // Called directly because tapping a tab does nothing while the shop is open; this is how both
    // menus come to stand at once.
    open_items_tab(*f.g);
    close_menus(*f.g);
    EXPECT_FALSE(f.g->exists<btn_shop_slot>());
    EXPECT_FALSE(f.g->exists<btn_shop_reroll>());
    EXPECT_FALSE(f.g->exists<btn_shop_done>());
    EXPECT_FALSE(f.g->exists<btn_item>());
}

}  // namespace
}  // namespace qv
