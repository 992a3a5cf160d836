/*
 * Checks that the inventory screen draws its lines in order, that taps on it change nothing and
 * that its pictures exist. The fixture enters the room, and the tests read the drawn texts or the
 * store record.
 */
#include "items/inventory_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/menu_fixture.h"
#include "state/numbers.h"

namespace qv {
namespace {

using test::menu_fixture;

TEST(InventoryScreen, ListsItemsThenSeedsInOrderWithShortCounts) {
    menu_fixture f;
    f.enter("rm_menu_inventory");
    ASSERT_EQ(f.count("show_menu_inventory"), 1);
    // Only these two counts are set here; the other lines rest on the fixture's starting record.
    f.s().have_potion = 4200;
    f.s().seed_quickfruit = 7;
    const std::string lines[] = {
        "Inventory",
        "Items",
        "Chicken x1",
        "Focus Pill x1",
        "Potion x" + calc_number(4200),
        "Mega Potion x1",
        "Vampire Fang x1",
        "Lucky Clover x1",
        "Mirror x1",
        "Wisdom Potion x1",
        "Seeds",
        "Strawberry x4",
        "Watermelon x2",
        "Carrot x1",
        "Broccoli x0",
        "Eggplant x0",
        "Blood Fruit x0",
        "Heart Fruit x0",
        "Gem Fruit x0",
        "Wisdom Berry x0",
        "Pumpkin x0",
        "Lotto Berry x0",
        "Quick Fruit x7",
    };
    const auto drawn = f.drawn_texts();
    auto at = drawn.begin();
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The search goes on from the last match, so the lines must come in this order, though
        // other texts may stand between them.
        at = std::find(at, drawn.end(), line);
        ASSERT_NE(at, drawn.end());
    }
}

TEST(InventoryScreen, OnlyShows) {
    menu_fixture f;
    f.enter("rm_menu_inventory");
    const store_record before = f.s();
    // Fifteen heights from 100 to 660 in three columns make 45 taps across the list.
    for (double y = 100; y < 700; y += 40) f.tap(240, y), f.tap(120, y), f.tap(360, y);
    EXPECT_EQ(f.room(), "rm_menu_inventory");
    EXPECT_EQ(f.s().have_potion, before.have_potion);
    EXPECT_EQ(f.s().seed_strawberry, before.seed_strawberry);
    // Every picture named is in the game's art, at a frame it has.
    for (auto list : {inventory_items(), inventory_seeds()})
        for (const inventory_line& l : list) {
            const sprite_def* pic = f.g->sprites().find(l.picture);
            ASSERT_NE(pic, nullptr) << l.picture;
            // Frames count from 0, so the index must stay below the number of frames.
            EXPECT_LT(l.frame, int(pic->frames.size())) << l.label;
        }
}

}  // namespace
}  // namespace qv
