/*
 * Tests the usable items in two ways: through the buttons of the Items tab, driven by presses and
 * game steps, and by calling use_item directly on a table row. Each test builds its own game, sets
 * stock and stats in the store record, and then reads back the record, the sound log or the texts
 * drawn in a frame. Stock has to be set before the action under test, and a button must be looked
 * up while its tab is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/numbers.h"
#include "upgrades/btn_item.h"
#include "upgrades/items.h"
#include "upgrades/upgrade_panel.h"
#include "upgrades_fixture.h"

namespace qv {
namespace {

using test::upgrades_fixture;

struct items_tab : upgrades_fixture {
    btn_item* button(int id) {
        // Stays null when no live button has this id, so callers that dereference the result need
        // the Items tab open.
        btn_item* found = nullptr;
        g->each<btn_item>([&](btn_item& b) {
            if (b.myID == id) found = &b;
        });
        return found;
    }
    // Holds a press on the button for `n` steps and lists the hold counts at which a use
    // happened.
    std::vector<int> hold(btn_item& b, double store_record::*stock, int n) {
        std::vector<int> uses;
        press(b.x, b.y);
        for (int i = 1; i <= n; ++i) {
            // The stock is read again before each step, so a recorded i is the number of steps
            // since the press. Only a fall counts, and a step is listed once however much it
            // takes.
            const double before = s().*stock;
            steps(1);
            if (s().*stock < before) uses.push_back(i);
        }
        release(b.x, b.y);
        // Lets the button see the release, so its hold counter is back at 0 before the next press.
        steps(1);
        return uses;
    }
};

TEST(ItemButtons, HoldUsesOnTheFirstStepThenEveryFifteenth) {
    items_tab f;
    f.s().have_potion = 3;
    open_items_tab(*f.g);
    btn_item& potion = *f.button(1);
    // With 50 steps the 45th would also be due, but the three potions are gone after steps 1, 15
    // and 30.
    EXPECT_EQ(f.hold(potion, &store_record::have_potion, 50), (std::vector<int>{1, 15, 30}));
    EXPECT_EQ(f.s().have_potion, 0);
    EXPECT_EQ(potion.greyed_out, 1);
    EXPECT_EQ(potion.hold, 0);  // released
    EXPECT_EQ(f.sound.count("sfx_click"), 3);
    // An empty stock uses nothing: no click, no flash.
    f.steps(10);  // the last flash has gone
    f.hold(potion, &store_record::have_potion, 20);
    EXPECT_EQ(f.sound.count("sfx_click"), 3);
    EXPECT_EQ(f.g->count<effect_btn_press>(), 0);
}

TEST(ItemButtons, ANewHoldStartsCountingAfresh) {
    items_tab f;
    f.s().have_chicken = 5;
    open_items_tab(*f.g);
    btn_item& chicken = *f.button(3);
    // Ten steps stay short of the fifteenth. A counter carried over from the first hold would make
    // the second one use an item at its fifth step and none at its first.
    EXPECT_EQ(f.hold(chicken, &store_record::have_chicken, 10), (std::vector<int>{1}));
    EXPECT_EQ(f.hold(chicken, &store_record::have_chicken, 10), (std::vector<int>{1}));
    // Two uses at +3 each on top of the starting 5.
    EXPECT_EQ(f.s().attack_damage, 5 + 6);
}

TEST(ItemButtons, NamesDescriptionsAndStock) {
    items_tab f;
    f.s().have_wisdompotion = 12;
    open_items_tab(*f.g);
    f.steps(1);
    ASSERT_EQ(f.g->count<btn_item>(), 8);
    EXPECT_EQ(f.button(8)->myName, "Wisdom Potion");
    EXPECT_EQ(f.button(8)->myStat, "Enemies drop more XP\nFor 3 Days");
    EXPECT_EQ(f.button(8)->have, 12);
    EXPECT_EQ(f.button(4)->myStat, "+5% Critical Chance\nFor 3 Days");
    // Pausing alone removes the item buttons, within one step and without closing the tab.
    f.run->play.paused = true;
    f.steps(1);
    EXPECT_EQ(f.g->count<btn_item>(), 0);
}

// The stock count moves left each time it passes 9, 99, 999 and 9999, so it stays inside.
TEST(ItemButtons, StockCountMovesLeftAsItGrowsWider) {
    struct row {
        double stock;
        // Index into x_of: how many of the limits 9, 99, 999 and 9999 the stock exceeds. It stops
        // at 4, so 10000 and 250000 share one position.
        int widths_passed;
    };
    const std::vector<row> rows = {{0, 0},   {9, 0},    {10, 1},   {99, 1},    {100, 2},
                                   {999, 2}, {1000, 3}, {9999, 3}, {10000, 4}, {250000, 4}};
    const rgba yellow{255, 255, 0, 255};
    // -1 marks a position that no row has measured yet.
    std::vector<double> x_of(5, -1);
    for (const row& r : rows) {
        items_tab f;
        f.s().have_potion = r.stock;
        open_items_tab(*f.g);
        f.steps(1);
        // Stays -1 if the count is not found among the draw calls, which the check against the
        // button's left edge is there to catch.
        double x = -1;
        const std::string count = std::string("x").append(calc_number(r.stock));
        for (const draw_call& c : f.frame())
            if (c.k == draw_call::what::text && c.colors.tl == yellow && c.name == count &&
                c.y1 > f.button(1)->rect().top && c.y1 < f.button(1)->rect().bottom &&
                c.x1 < f.button(1)->rect().right)
                x = c.x1;
        ASSERT_GE(x, f.button(1)->rect().left) << r.stock;
        // The first row of a width sets the expected position and later rows must match it
        // exactly: 10 records x_of[1], then 99 is compared with it.
        double& seen = x_of[static_cast<std::size_t>(r.widths_passed)];
        if (seen < 0) seen = x;
        EXPECT_EQ(x, seen) << r.stock;
    }
    for (std::size_t i = 1; i < x_of.size(); ++i) EXPECT_LT(x_of[i], x_of[i - 1]) << i;
}

TEST(ItemButtons, DescriptionLinesInCyanOverTheUsualShadow) {
    items_tab f;
    open_items_tab(*f.g);
    f.steps(1);
    const auto calls = f.frame();
    // A description with a line break is drawn as one text per line, so its two halves are looked
    // for separately.
    for (const char* line : {"+5% Critical Chance", "For 3 Days", "Restore 25% Health"})
        EXPECT_TRUE(f.shadowed(calls, line, rgba{0, 255, 255, 255})) << line;
}

TEST(ItemButtons, EveryLineWithItsShadowStaysInsideItsButton) {
    items_tab f;
    open_items_tab(*f.g);
    f.steps(1);
    const auto calls = f.frame();
    for (int id = 1; id <= 8; ++id) {
        const btn_item* b = f.button(id);
        ASSERT_NE(b, nullptr);
        const box r = b->rect();
        std::vector<std::string> lines{b->myName};
        // Splits the description at its line breaks. When find returns npos, substr takes the rest
        // and the loop ends, so a text without a break gives one line.
        for (std::size_t at = 0, nl = 0; nl != std::string::npos; at = nl + 1) {
            nl = b->myStat.find('\n', at);
            lines.push_back(b->myStat.substr(at, nl == std::string::npos ? nl : nl - at));
        }
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            int drawn = 0;
            for (const draw_call& c : calls) {
                // The 5 pixels of slack above the button let a line that sticks out at the top be
                // found and fail the check below, instead of being skipped.
                if (c.k != draw_call::what::text || c.name != line || c.x1 < r.left ||
                    c.x1 > r.right || c.y1 < r.top - 5 || c.y1 > r.bottom)
                    continue;
                ++drawn;
                EXPECT_GE(c.y1, r.top);
                EXPECT_LE(c.y1 + f.fonts.text_height(c.font, line), r.bottom);
            }
            EXPECT_EQ(drawn, 2);  // the line and its shadow
        }
    }
}

TEST(ItemUses, EffectsOfEveryKind) {
    struct row {
        int id;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*check)(const store_record&);
    };
    const std::vector<row> rows = {
        {1, [](const store_record& s) { EXPECT_EQ(s.hp, 50 + 25); }},
        {2, [](const store_record& s) { EXPECT_EQ(s.hp, 100); }},
        {3, [](const store_record& s) { EXPECT_EQ(s.attack_damage, 8); }},
        {4, [](const store_record& s) { EXPECT_EQ(s.focuspill, 3); }},
        {5, [](const store_record& s) { EXPECT_EQ(s.vampirefang, 3); }},
        {6, [](const store_record& s) { EXPECT_EQ(s.luckyclover, 3); }},
        {7, [](const store_record& s) { EXPECT_EQ(s.mirror, 3); }},
        {8, [](const store_record& s) { EXPECT_EQ(s.wisdompotion, 3); }},
    };
    for (const row& r : rows) {
        upgrades_fixture f;
        // From 50, item 1 must give 75 and item 2 must give 100, so the two healing amounts can be
        // told apart.
        f.s().hp = 50;
        const item_row& it = *item_row_of(r.id);
        // The stock is not set here: the test relies on a new record holding some of each item,
        // since use_item returns false on an empty stock.
        const double stock = f.s().*it.stock;
        ASSERT_TRUE(use_item(*f.g, it));
        EXPECT_EQ(f.s().*it.stock, stock - 1) << it.name;
        r.check(f.s());
    }
}

TEST(ItemUses, LastingItemsAddDaysAndTheBonusDoesNotGrow) {
    upgrades_fixture f;
    f.s().have_luckyclover = 2;
    const item_row& clover = *item_row_of(6);
    use_item(*f.g, clover);
    use_item(*f.g, clover);
    // Two uses of three days each add up, while the luck bonus stays at 5 instead of becoming 10.
    EXPECT_EQ(f.s().luckyclover, 6);
    EXPECT_EQ(check_luck(f.s()), f.s().luck + 5);
    for (int day = 0; day < 6; ++day) item_days_pass(f.s());
    EXPECT_EQ(f.s().luckyclover, 0);
    // One more day than was left must stop at 0 and not go negative.
    item_days_pass(f.s());
    EXPECT_EQ(f.s().luckyclover, 0);
    EXPECT_FALSE(use_item(*f.g, clover));  // stock used up
}

TEST(ItemUses, SoundIsNotRestartedWhileStillPlaying) {
    upgrades_fixture f;
    f.s().have_potion = 2;
    f.s().have_mirror = 1;
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(f.sound.count("sfx_drink"), 1);
    // Tells the sound double that the drink sound is still running, so the second use must not
    // start it again.
    f.sound.playing.insert("sfx_drink");
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(f.sound.count("sfx_drink"), 1);
    use_item(*f.g, *item_row_of(7));  // the Mirror makes no sound of its own
    EXPECT_EQ(f.sound.log.size(), 1u);
}

TEST(ItemUses, TinkererCountsUpToItsTargetAndCrafterGivesExperience) {
    upgrades_fixture f;
    store_record& s = f.s();
    s.have_potion = 20;
    // Item uses count for the tinkerer goal only while one of the three challenge fields holds 8.
    s.challenge_b = 8;
    s.lvl_tinkerer = 1;  // target 10
    s.goal_tinkerer = 8;
    s.challenge_flag = 0;
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(s.goal_tinkerer, 9);
    EXPECT_EQ(s.challenge_flag, 0);
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(s.goal_tinkerer, 10);
    EXPECT_EQ(s.challenge_flag, 1);
    // Cleared by hand to show that a use past the target neither raises the count beyond 10 nor
    // sets the flag again.
    s.challenge_flag = 0;
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(s.goal_tinkerer, 10);
    EXPECT_EQ(s.challenge_flag, 0);
    // Not among the three challenges: no count.
    s.challenge_a = s.challenge_b = s.challenge_c = 1;
    s.goal_tinkerer = 0;
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(s.goal_tinkerer, 0);

    s.xp = 0;
    // The card acts because its id is in a slot, while its strength comes from card_lvl_crafter:
    // at level 3 one used item gives 9 XP.
    s.card_slot_4 = 12;
    s.card_lvl_crafter = 3;
    use_item(*f.g, *item_row_of(1));
    EXPECT_EQ(s.xp, 9);
}

}  // namespace
}  // namespace qv
