/*
 * Checks the cards from the table up to the screens: texts and ids, the merge arithmetic, the
 * collection screen, the shop and the starter kit. The screen tests share one pattern: put gems,
 * copies and slots into the store, enter a room, tap, then compare the store, the sound counts and
 * the drawn texts. Sounds are mostly compared as differences from a count taken just before the
 * tap. Where saving matters, a second record is loaded from the disk and compared with the live
 * one. A card is known by its id, 2 to 13, and 0 stands for an empty slot or no selection.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "meta/card_collection.h"
#include "meta/card_shop.h"
#include "meta/card_table.h"
#include "meta/draw_card.h"
#include "meta/meta_fixture.h"
#include "runtime/rng.h"
#include "state/fields.h"
#include "state/rules.h"
#include "state/save.h"

namespace qv {
namespace {

using test::meta_fixture;

// ---- the catalogue ----

TEST(CardCatalogue, DescriptionsAtLevelsOneAndThree) {
    // Both texts are written out because the bonuses do not grow alike. From level 1 to 3 Boss
    // Slayer triples from 5 to 15, Temple doubles from 50 to 100, and Steel Forge keeps its
    // Knockback at 5.
    struct row {
        int id;
        const char* name;
        const char* at_1;
        const char* at_3;
    };
    // clang-format off
    const row rows[] = {
        {2,  "Boss Slayer",    "+5 Damage to Bosses.",                           "+15 Damage to Bosses."},
        {3,  "Last Resort",    "+10 Damage when HP is below 25%",                "+30 Damage when HP is below 25%"},
        {4,  "Steel Forge",    "Start run with +5 Damage, +5 Knockback",         "Start run with +15 Damage, +5 Knockback"},
        {5,  "Hearty Stew",    "Start run with +20 Max Health, +5 Regen",        "Start run with +60 Max Health, +5 Regen"},
        {6,  "Critical Gold",  "Gain 5 Gold when dealing Critical Hit",          "Gain 11 Gold when dealing Critical Hit"},
        {7,  "Critical Heart", "Heal 5 HP when dealing Critical Hit",            "Heal 7 HP when dealing Critical Hit"},
        {8,  "Critical XP",    "Gain 3 XP when dealing Critical Hit",            "Gain 5 XP when dealing Critical Hit"},
        {9,  "Inheritance",    "Start run with 25 gold, +3 Daily Gold",          "Start run with 75 gold, +5 Daily Gold"},
        {10, "Mineshaft",      "Gain 1 Gems every day survived",                 "Gain 3 Gems every day survived"},
        {11, "Temple",         "Gain 50 Gold when leveling up",                  "Gain 100 Gold when leveling up"},
        {12, "Crafter",        "Gain 5 XP when using an Item",                   "Gain 9 XP when using an Item"},
        {13, "Forager",        "Gain 5 Gold when Harvesting Crops or Mushrooms", "Gain 11 Gold when Harvesting Crops or Mushrooms"},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), card_rows.size());
    for (const row& r : rows) {
        const card_row& c = *card_row_of(r.id);
        EXPECT_EQ(c.id, r.id);
        EXPECT_STREQ(c.name, r.name);
        // The art frames count from 0 while the ids begin at 2, so card 2 uses frame 0 and card 13
        // uses frame 11.
        EXPECT_EQ(c.art_frame, r.id - 2);
        store_record s;
        EXPECT_EQ(s.*c.copies, 0);  // a fresh save owns nothing, every card at level 1
        EXPECT_EQ(card_description(s, c), r.at_1);
        s.*c.level = 3;
        EXPECT_EQ(card_description(s, c), r.at_3);
    }
    // Ids are doubles, as they are in the store, so the look-up has to refuse fractions such as
    // 2.5 as well as numbers on either side of the range. Callers that may hold a 0 must check for
    // null.
    for (double id : {0.0, 1.0, 14.0, 2.5, -3.0}) EXPECT_EQ(card_row_of(id), nullptr) << id;
}

TEST(CardCatalogue, DrawnIdsCoverEveryCardAndNothingElse) {
    // The fixed seed gives the same draws on each run. 24000 draws over 12 cards make 2000 apiece,
    // and the 12 percent margin accepts 1760 to 2240, wide enough for chance but not for a card
    // that is favoured.
    rng random(7);
    std::map<int, int> seen;
    const int draws = 24000;
    for (int i = 0; i < draws; ++i) ++seen[draw_card_id(random)];
    // Twelve different whole numbers with 2 as the smallest and 13 as the largest leave no room
    // for a gap, so these three checks together prove the full set.
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen.begin()->first, 2);
    EXPECT_EQ(seen.rbegin()->first, 13);
    for (auto [id, n] : seen) EXPECT_NEAR(n, draws / 12.0, draws / 12.0 * 0.12) << "card " << id;
}

TEST(CardMerge, ArithmeticKeepsAtLeastOneCopy) {
    // A merge asks for level plus one copies and takes them away, but leaves at least one. With 5
    // copies at level 1 it takes 2 and leaves 3; with 2 copies it would leave 0, so 1 is kept. One
    // copy at level 1 or two at level 2 are one short. A refused merge changes nothing, so 0
    // copies stay 0.
    struct row {
        double copies, level;
        bool merges;
        double copies_after, level_after;
    } rows[] = {{2, 1, true, 1, 2},  {5, 1, true, 3, 2},  {3, 2, true, 1, 3},
                {1, 1, false, 1, 1}, {2, 2, false, 2, 2}, {0, 1, false, 0, 1}};
    for (const row& r : rows) {
        store_record s;
        s.card_temple = r.copies, s.card_lvl_temple = r.level;
        EXPECT_EQ(upgrade_card(s, card_id::temple), r.merges) << r.copies << "/" << r.level;
        EXPECT_EQ(s.card_temple, r.copies_after);
        EXPECT_EQ(s.card_lvl_temple, r.level_after);
    }
}

// ---- the collection screen ----

struct collection : meta_fixture {
    // The tests fill the store before this call, because entering the screen also saves the game.
    void open() { enter("rm_menu_cards_one"); }
    std::vector<card_active*> slots() { return all<card_active>("card_active"); }
    // Gives null for an id with no card on the screen. The select method below dereferences the
    // result, so it needs an open collection screen and an id from 2 to 13.
    card_slot* library(int id) {
        for (card_slot* c : all<card_slot>("card_slot"))
            if (c->my_id == id) return c;
        return nullptr;
    }
    // This and the next method find their button anew at each call and give null before the screen
    // is open.
    btn_card_equip* equip() { return g->first<btn_card_equip>(); }
    btn_card_upgrade* upgrade() { return g->first<btn_card_upgrade>(); }
    void select(int id) {
        tap_at(*library(id));
        steps(5);
    }
};

TEST(CardCollection, ScreenHoldsItsSlotsLibraryAndButtons) {
    collection f;
    f.s().card_temple = 1;
    f.open();
    std::vector<double> slots, ids;
    for (card_active* a : f.slots()) slots.push_back(a->my_slot);
    for (card_slot* c : f.all<card_slot>("card_slot")) ids.push_back(c->my_id);
    // The order is compared too, not just the contents. Other tests rely on it when they take the
    // slot at index 1 as the second one.
    EXPECT_EQ(slots, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(ids, (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    for (const char* k :
         {"show_menu_cards", "btn_card_equip", "btn_card_upgrade", "btn_buy_cards", "btn_home"})
        EXPECT_EQ(f.count(k), 1) << k;
    // Owning a single Temple makes its name, level and count appear, while 100, 200 and 300 are
    // the prices of the three locked slots.
    for (const char* t : {"Card Collection", "Active Cards", "Card Library", "Unlock", "100", "200",
                          "300", "Card Slot 1", "Temple", "Level 1", "x1"})
        EXPECT_TRUE(f.draws_text(t)) << t;
    EXPECT_FALSE(f.draws_text("Boss Slayer"));  // not owned: the locked frame only
}

TEST(CardCollection, SlotUnlockNeedsTheWholePrice) {
    // Slots are counted from 0 here, so index 1 is the second slot at 100 gems. The pairs 99 and
    // 100, 199 and 200 sit on both sides of a price, which shows that the exact amount is enough.
    struct row {
        int slot;
        double gems;
        bool unlocks;
    } rows[] = {{1, 99, false}, {1, 100, true}, {2, 199, false}, {2, 200, true}, {3, 300, true}};
    for (const row& r : rows) {
        collection f;
        f.s().gems = r.gems;
        f.open();
        // Counted after the screen has opened, so sounds made on the way in do not matter. An
        // unlock plays the upgrade sound in place of the click, and a refusal plays neither.
        const int upgrades = f.sound.count("sfx_upgrade"), clicks = f.sound.count("sfx_click");
        f.tap_at(*f.slots()[r.slot]);
        SCOPED_TRACE("slot " + std::to_string(r.slot + 1) + ", gems " + std::to_string(r.gems));
        EXPECT_EQ(slot_open(f.s(), r.slot), r.unlocks);
        EXPECT_EQ(f.s().gems, r.unlocks ? r.gems - slot_price(r.slot) : r.gems);
        EXPECT_EQ(f.sound.count("sfx_upgrade") - upgrades, r.unlocks ? 1 : 0);
        EXPECT_EQ(f.sound.count("sfx_click"), clicks);
    }
}

TEST(CardCollection, EmptyOpenSlotIgnoresTapsAndAFilledOneUnequips) {
    collection f;
    f.s().gems = 1000;
    f.s().slot_2_unlocked = 1;
    // Card 10 is Mineshaft, placed in the first slot, while the second is open and holds nothing.
    f.s().card_mineshaft = 1, f.s().card_slot_1 = 10;
    f.open();
    const int clicks = f.sound.count("sfx_click");
    f.tap_at(*f.slots()[1]);  // open and empty: nothing, no sound
    // An open slot must not be paid for again: with 1000 gems the price of 100 could be taken, so
    // an unchanged total means no purchase was tried.
    EXPECT_EQ(f.s().gems, 1000);
    EXPECT_EQ(f.sound.count("sfx_click"), clicks);
    EXPECT_EQ(f.sound.count("sfx_upgrade"), 0);
    f.tap_at(*f.slots()[0]);
    EXPECT_EQ(f.s().card_slot_1, 0);
    EXPECT_EQ(f.sound.count("sfx_click"), clicks + 1);
}

TEST(CardCollection, TapsSelectOwnedCardsAndClearTheSelection) {
    collection f;
    f.s().card_temple = 1;
    f.open();
    f.select(11);
    // The selection shows in two places, the id for the whole screen and a flag on the library
    // card, and both have to change together.
    EXPECT_EQ(selected_card(*f.g), 11);
    EXPECT_EQ(f.library(11)->selected, 1);
    f.tap(240, 60);  // the title: clears it
    f.steps(5);
    EXPECT_EQ(selected_card(*f.g), 0);
    EXPECT_EQ(f.library(11)->selected, 0);
    f.select(11);
    f.select(2);  // not owned: only clears
    EXPECT_EQ(selected_card(*f.g), 0);
}

TEST(CardCollection, EquipFindsTheFirstEmptyOpenSlot) {
    // Temple, 11, is the card being equipped and Mineshaft, 10, is the one in the way. In the
    // second row slot 1 is taken and slot 2 locked, so 11 lands in slot 3. In the last row 11
    // already sits in slot 1, so the open slots 2 and 3 must not receive it again.
    struct row {
        const char* name;
        double slot_1, slot_2_unlocked, slot_3_unlocked;
        double greyed;
        double slot_3_after;  // where the card goes, or 0
        double slot_1_after;
    } rows[] = {
        {"slot 1 free", 0, 0, 0, 0, 0, 11},
        {"slot 2 locked, slot 3 open", 10, 0, 1, 0, 11, 10},
        {"every empty slot locked: active, does nothing", 10, 0, 0, 0, 0, 10},
        {"already equipped: greyed", 11, 1, 1, 1, 0, 11},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        collection f;
        f.s().card_temple = 1, f.s().card_mineshaft = 1;
        f.s().card_slot_1 = r.slot_1;
        f.s().slot_2_unlocked = r.slot_2_unlocked, f.s().slot_3_unlocked = r.slot_3_unlocked;
        f.open();
        f.select(11);
        f.steps(1);
        EXPECT_EQ(f.equip()->greyed_out, r.greyed);
        const int clicks = f.sound.count("sfx_click");
        f.tap_at(*f.equip());
        EXPECT_EQ(f.s().card_slot_1, r.slot_1_after);
        EXPECT_EQ(f.s().card_slot_2, 0);
        EXPECT_EQ(f.s().card_slot_3, r.slot_3_after);
        // Worked out from the expected slots: slot 1 going from 0 to 11, or slot 3 being filled,
        // counts as equipping and clicks once. The row with its empty slots locked clicks not at
        // all, though its button is not grey.
        const bool equipped = r.slot_1_after != r.slot_1 || r.slot_3_after != 0;
        EXPECT_EQ(f.sound.count("sfx_click") - clicks, equipped ? 1 : 0);
        EXPECT_EQ(f.count("effect_btn_press"), 0);
        f.steps(3);
        EXPECT_EQ(selected_card(*f.g), 0);  // a tap on Equip clears the selection
    }
}

TEST(CardCollection, EquipIsGreyedWithNothingSelectedOrEverySlotFull) {
    collection f;
    f.s().card_temple = 1;
    f.s().card_slot_1 = 2, f.s().card_slot_2 = 3, f.s().card_slot_3 = 4, f.s().card_slot_4 = 5;
    f.open();
    EXPECT_EQ(f.equip()->greyed_out, 1);
    // With an owned card selected that sits in no slot, the full slots alone keep the button grey.
    f.select(11);
    EXPECT_EQ(f.equip()->greyed_out, 1);
}

// A hold merges on its 1st, 10th, 20th ... 120th step; each merge keeps the selection.
TEST(CardCollection, HoldingUpgradeMergesAtMostThirteenTimes) {
    // With 1000 copies the hold reaches its limit of 13 merges: they cost 2 up to 14, together
    // 104, leaving 896 at level 14. With 100 copies the cards run out first: 12 merges cost 90,
    // and the 10 left are short of the 14 the next one needs.
    struct row {
        double copies;
        double level_after, copies_after;
    } rows[] = {{1000, 14, 896}, {100, 13, 10}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.copies);
        collection f;
        f.s().card_forager = r.copies;
        f.open();
        f.select(13);
        EXPECT_EQ(f.upgrade()->greyed_out, 0);
        EXPECT_EQ(f.upgrade()->upgradeCost, 2);
        // Goes on 80 steps past the last merge at step 120, so a fourteenth merge would show.
        f.hold(*f.upgrade(), 200);
        EXPECT_EQ(f.s().card_lvl_forager, r.level_after);
        EXPECT_EQ(f.s().card_forager, r.copies_after);
        // One upgrade sound per level gained, so the count is the final level less the 1 it began
        // with.
        EXPECT_EQ(f.sound.count("sfx_upgrade"), r.level_after - 1);
        EXPECT_EQ(f.sound.count("sfx_click"), 0);  // merging never clicks
        EXPECT_EQ(selected_card(*f.g), 13);
        // The test itself never saves, so finding the new level and copies on disk shows that the
        // merging was written out.
        store_record saved;
        start_store(saved);
        load_game(saved, f.disk);
        EXPECT_EQ(saved.card_lvl_forager, r.level_after);
        EXPECT_EQ(saved.card_forager, r.copies_after);
    }
}

TEST(CardCollection, ANewHoldMergesAgain) {
    collection f;
    f.s().card_forager = 1000;
    f.open();
    f.select(13);
    f.hold(*f.upgrade(), 130);
    ASSERT_EQ(f.s().card_lvl_forager, 14);
    // A new press starts the step count again, and since the first step of a hold merges, one step
    // is enough for one more level.
    f.hold(*f.upgrade(), 1);
    EXPECT_EQ(f.s().card_lvl_forager, 15);
    // The price is again level plus one: 15 gives 16.
    EXPECT_EQ(f.upgrade()->upgradeCost, 16);
    EXPECT_TRUE(f.draws_text("Merge 16 Cards"));
}

TEST(CardCollection, UpMarkerOnlyWhereMergingIsOffered) {
    auto markers = [](meta_fixture& f) {
        int n = 0;
        for (const draw_call& c : f.frame()) n += c.name == "spr_show_cardup";
        return n;
    };
    collection f;
    f.s().card_temple = 2, f.s().card_mineshaft = 1, f.s().card_slot_1 = 11;
    f.open();
    // Two Temples at level 1 just cover the price of 2, and the same card is drawn in two places,
    // hence two markers for one card.
    EXPECT_EQ(markers(f), 2);  // Temple in the library and in slot 1; Mineshaft has 1 of 1
    f.s().card_slot_1 = 0;
    f.s().current_stage = 1;
    f.enter("rm_menu_cardshop", 60);
    // Set after the shop has opened. Five copies at level 1 would be enough for a merge, yet the
    // shop offers none and so shows no marker.
    f.s().card_temple = 5;
    EXPECT_EQ(markers(f), 0);
}

TEST(CardCollection, EnteringSavesTheGame) {
    collection f;
    // Nothing is tapped after this, so the value can reach the disk only through entering the
    // screen.
    f.s().card_crafter = 4;
    f.open();
    store_record saved;
    start_store(saved);
    load_game(saved, f.disk);
    EXPECT_EQ(saved.card_crafter, 4);
}

// ---- the shop ----

TEST(CardShop, BuyingTakesTheGemsAndTheCardTurnsAfterTenSteps) {
    collection f;
    // Exactly one purchase, so the total falls to 0 and the same visit can show Buy Again
    // refusing.
    f.s().gems = 100;
    f.open();
    f.tap_at(*f.g->first<btn_buy_cards>());
    // The tap asks for the room change; one more step carries it out.
    f.steps(1);
    ASSERT_EQ(f.room(), "rm_menu_cardshop");
    EXPECT_EQ(f.s().gems, 0);
    card_open* c = f.g->first<card_open>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->opened, 0);
    const int upgrades = f.sound.count("sfx_upgrade");
    // Two steps more than the ten the card needs, so the check does not hang on the exact step.
    f.steps(12);
    EXPECT_EQ(c->opened, 1);
    // Stops the test if the id has no row in the table, because the lines below dereference the
    // look-up.
    ASSERT_TRUE(card_has_face(c->my_id));
    EXPECT_EQ(f.s().*card_row_of(c->my_id)->copies, 1);
    EXPECT_EQ(f.sound.count("sfx_upgrade") - upgrades, 1);
    EXPECT_EQ(f.count("show_open_card"), 1);
    EXPECT_TRUE(f.draws_text(card_row_of(c->my_id)->name));
    f.steps(120);
    EXPECT_EQ(f.count("show_open_card"), 0);  // the burst has played
    store_record saved;
    start_store(saved);
    load_game(saved, f.disk);
    // The payment and the card must both be in the file; a save holding just one of them would
    // lose or give away a card.
    EXPECT_EQ(saved.gems, 0);
    EXPECT_EQ(saved.*card_row_of(c->my_id)->copies, 1);
    // With no gems left Buy Again is greyed and silent; Back returns to the collection.
    const int clicks = f.sound.count("sfx_click");
    f.tap_at(*f.g->first<btn_buy_cards_more>());
    EXPECT_EQ(f.room(), "rm_menu_cardshop");
    EXPECT_EQ(f.sound.count("sfx_click"), clicks);
    EXPECT_EQ(f.count("effect_btn_press"), 0);
    f.tap_at(*f.g->first<btn_cards_back>());
    f.steps(1);
    EXPECT_EQ(f.room(), "rm_menu_cards_one");
}

TEST(CardShop, BuyAgainOpensAFreshCard) {
    meta_fixture f;
    f.s().gems = 250;
    // Entering the shop directly opens a card without charging for it, so the 100 gems missing
    // below are the price of Buy Again alone.
    f.enter("rm_menu_cardshop", 20);
    f.tap_at(*f.g->first<btn_buy_cards_more>());
    f.steps(1);
    EXPECT_EQ(f.s().gems, 150);
    ASSERT_NE(f.g->first<card_open>(), nullptr);
    EXPECT_EQ(f.g->first<card_open>()->opened, 0);
    double copies = 0;
    f.steps(11);
    // The cards are random and the two may be the same, so the copies are added up over the whole
    // table: one from entering and one bought.
    for (const card_row& c : card_rows) copies += f.s().*c.copies;
    EXPECT_EQ(copies, 2);
}

TEST(CardShop, BelowTheLastHundredGemsTheCardShopIsSilent) {
    collection f;
    f.s().gems = 99;
    f.open();
    const int clicks = f.sound.count("sfx_click");
    // One gem under the price greys the button, and the tap must then leave room, gems, sound and
    // press effect alone.
    EXPECT_EQ(f.g->first<btn_buy_cards>()->greyed_out, 1);
    f.tap_at(*f.g->first<btn_buy_cards>());
    f.steps(1);
    EXPECT_EQ(f.room(), "rm_menu_cards_one");
    EXPECT_EQ(f.s().gems, 99);
    EXPECT_EQ(f.sound.count("sfx_click"), clicks);
    EXPECT_EQ(f.count("effect_btn_press"), 0);
}

// ---- the starter kit ----

TEST(StarterPack, GivenOnceWithThreeOfEverySeedAndClosedOnlyAfterASecond) {
    meta_fixture f;
    // A copy by value, taken before the home menu hands out the seeds, so the gains are measured
    // against whatever a new game starts with.
    const store_record before = f.s();
    f.enter("rm_menu_home", 5);
    ASSERT_EQ(f.count("starter_pack"), 1);
    EXPECT_EQ(f.s().starterpack, 1);
    EXPECT_EQ(f.s().seed_strawberry, before.seed_strawberry + 3);
    EXPECT_EQ(f.s().seed_quickfruit, before.seed_quickfruit + 3);
    EXPECT_EQ(f.s().seed_wisdomfruit, before.seed_wisdomfruit + 3);
    EXPECT_TRUE(f.draws_text_with("Wisdom Fruitx3\nPumpkin x3"));
    // Early taps are ignored, and the panel keeps them from the buttons behind it.
    f.tap("btn_start_run");
    f.steps(1);
    EXPECT_EQ(f.room(), "rm_menu_home");
    EXPECT_EQ(f.count("starter_pack"), 1);
    // Waits out the time in which taps are ignored; after that a tap in the middle of the screen,
    // on no particular button, closes the panel.
    f.steps(60);
    f.tap(240, 400);
    EXPECT_EQ(f.count("starter_pack"), 0);
    EXPECT_EQ(f.room(), "rm_menu_home");
    f.enter("rm_menu_home", 5);
    EXPECT_EQ(f.count("starter_pack"), 0);
    // Still 3 above the start and not 6: the second visit gives neither panel nor seeds, as the
    // store remembers the gift.
    EXPECT_EQ(f.s().seed_strawberry, before.seed_strawberry + 3);
}

}  // namespace
}  // namespace qv
