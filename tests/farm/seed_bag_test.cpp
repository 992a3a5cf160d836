/*
 * Opens the seed bag from a tapped plot and checks its layout, its texts, the two ways to plant
 * and the ways it closes; the first-run hints are tested at the end. Opening the bag stores the
 * plot's number in current_crop and pauses play, and planting writes the seed's id and a drawn
 * number of days to that plot, takes one seed and closes the bag. The buttons refresh their counts
 * and descriptions as steps run, so tests change the record first, then step, then read. Buttons
 * go away with the bag and have to be looked up again after it reopens.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "farm/farm_fixture.h"
#include "farm/hints.h"
#include "farm/seed_bag.h"
#include "shared/crop_table.h"
#include "ui/draw_text.h"
#include "upgrades/close_menus.h"

namespace qv {
namespace {

using test::farm_fixture;

// Gives null when no button has this id, as when the bag is closed. The pointer is good only for
// the bag that is open now.
btn_seed* seed_button(farm_fixture& f, int id) {
    btn_seed* found = nullptr;
    f.g->each<btn_seed>([&](btn_seed& b) {
        if (b.myID == id) found = &b;
    });
    return found;
}

// A tilled plot tapped open: the bag for plot 6.
struct open_bag : farm_fixture {
    crop* c = nullptr;
    // The plot must be tilled before the tap, since only an empty one opens the bag. The extra
    // step lets the new buttons run once before a test reads them.
    open_bag() {
        c = &plot(6);
        s().crop_state[6] = 0;
        tap(*c);
        steps(1);
    }
    // The Cancel button stands for the whole bag here; tests that care about the seeds and the box
    // count them separately.
    bool is_open() { return g->exists<btn_seed_cancel>(); }
};

// Checks order and relative position rather than exact coordinates, so the bag can be moved or
// spaced differently as long as it still reads the same.
TEST(SeedBag, OpensTwelveSeedsInTwoRowsWithTheBoxAndCancel) {
    open_bag f;
    ASSERT_TRUE(f.is_open());
    EXPECT_EQ(f.run->current_crop, 6);
    EXPECT_EQ(f.run->play.paused, true);
    // The map sorts by y, so its first entry is the upper row and its last the lower one.
    std::map<double, std::vector<double>> rows;  // y -> ids left to right
    f.g->each<btn_seed>([&](btn_seed& b) { rows[b.y].push_back(b.myID); });
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<double> upper = {3, 4, 5, 6, 7, 8, 9}, lower = {10, 11, 12, 13, 14};
    EXPECT_EQ(rows.begin()->second, upper);
    EXPECT_EQ(rows.rbegin()->second, lower);
    // Each row reads left to right, and no two buttons overlap.
    std::vector<btn_seed*> all;
    f.g->each<btn_seed>([&](btn_seed& b) { all.push_back(&b); });
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i]->bbox().overlaps(all[j]->bbox())) << all[i]->myID << all[j]->myID;
    seed_info_box* box = f.g->first<seed_info_box>();
    btn_seed_cancel* cancel = f.g->first<btn_seed_cancel>();
    ASSERT_TRUE(box && cancel);
    // Smaller y is higher on the screen: the box comes first, then Cancel, then the upper row of
    // seeds.
    EXPECT_LT(box->y, cancel->y);
    EXPECT_LT(cancel->y, rows.begin()->first);
    EXPECT_GT(cancel->x, box->x);
    EXPECT_EQ(box->myName, "Farming Basics");
    EXPECT_EQ(box->myDesc,
              "- Tap a Seed to see its Info.\n- Double Tap or Hold a Seed to Plant it.\n- "
              "Harvesting Crops rewards XP");
    EXPECT_EQ(cancel->myName, "Cancel");
    // No second bag from a second plot while this one is open.
    crop& other = f.plot(7, 100, 100);
    f.s().crop_state[7] = 0;
    f.tap(other);
    EXPECT_EQ(f.count("btn_seed"), 12);
    EXPECT_EQ(f.run->current_crop, 6);
}

// A seed with none left can still be read: the button is greyed out, yet a single tap fills the
// box, and nothing is planted.
TEST(SeedBag, ATapReadsTheSeedIntoTheBox) {
    open_bag f;
    f.s().seed_eggplant = 0;
    btn_seed* b = seed_button(f, 7);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->greyed_out, 1);
    f.tap(*b);
    EXPECT_TRUE(f.is_open());
    seed_info_box* box = f.g->first<seed_info_box>();
    EXPECT_EQ(box->myID, 7);
    EXPECT_EQ(box->myName, "Eggplant");
    EXPECT_EQ(box->myDesc,
              "A delicacy in the Kingdom.\nReward: 1K Gold.\nHarvest: 15-18 Days.\nSeed Drop: 5%");
    EXPECT_EQ(f.sound.count("sfx_click"), 1);
    EXPECT_EQ(f.s().crop_state[6], 0);
}

struct description_case {
    int id;
    double greenthumb;
    const char* text;
};

// One bag serves all rows, so the texts must follow a perk level that changes while the bag is
// open.
TEST(SeedBag, DescriptionsFollowTheGreenthumbLevel) {
    // clang-format off
    const description_case cases[] = {
        {3,  0, "Sweet & Satiating Berry.\nReward: 50 Gold.\nHarvest: 3-4 Days.\nSeed Drop: 70%"},
        {6,  2, "Makes you stronger!\nReward: +5 Attack Damage.\nHarvest: 5-8 Days.\nSeed Drop: 20%"},
        {10, 1, "Rare & Valuable, not tasty.\nReward: 50 Gems.\nHarvest: 10 Days.\nSeed Drop: 10%"},
        {12, 0, "A Fall favorite.\nReward: 800 Gold\nHarvest: 8 Days.\nSeed Drop: 2%"},
        {13, 0, "Every bite is unique!\nReward: Random 10-1000 Gold.\nHarvest: 5-6 Days.\nSeed Drop: 5%"},
        {14, 3, "Quick growing and sweet.\nReward: 30 Gold.\nHarvest: 1-2 Days.\nSeed Drop: 20%"},
    };
    // clang-format on
    open_bag f;
    for (const description_case& dc : cases) {
        f.s().perk_lvl_greenthumb = dc.greenthumb;
        f.steps(1);  // rebuilt every step
        EXPECT_EQ(seed_button(f, dc.id)->myDesc, dc.text);
    }
}

// Follows the last carrot from the record through the button to the plot, then reopens the bag to
// see that the count has reached zero there too.
TEST(SeedBag, DoubleTapPlantsTheLastSeedAndClosesTheBag) {
    open_bag f;
    f.s().seed_carrot = 1;
    // The button copies its count from the record during a step, so without this one mySeed would
    // still hold the old value.
    f.steps(1);
    btn_seed* b = seed_button(f, 5);
    EXPECT_EQ(b->mySeed, 1);
    f.double_tap(*b);
    f.steps(1);
    EXPECT_FALSE(f.is_open());
    EXPECT_EQ(f.count("seed_info_box"), 0);
    EXPECT_EQ(f.run->play.paused, false);
    EXPECT_EQ(f.s().seed_carrot, 0);
    EXPECT_EQ(f.s().crop_state[6], 5);
    // Four to six days is the carrot's range; the draw itself is random, so only the bounds can be
    // checked.
    EXPECT_GE(f.s().crop_days[6], 4);
    EXPECT_LE(f.s().crop_days[6], 6);
    // Opened again, the carrot shows x0 and is greyed out.
    f.s().crop_state[6] = 0;
    f.tap(*f.c);
    ASSERT_TRUE(f.is_open());
    EXPECT_EQ(seed_button(f, 5)->greyed_out, 1);
    EXPECT_EQ(seed_button(f, 5)->mySeed, 0);
}

// Tries both sides of the limit: eight held steps and then eleven leave the bag open, while
// thirteen have planted and closed it.
TEST(SeedBag, HoldingTwelveStepsPlantsAndAShorterHoldDoesNot) {
    open_bag f;
    f.s().seed_strawberry = 3;
    btn_seed* b = seed_button(f, 3);
    f.hold(*b, 8);
    EXPECT_TRUE(f.is_open());
    EXPECT_EQ(f.s().seed_strawberry, 3);
    f.steps(double_tap_steps);  // so the next press is not a double tap
    f.press(b->x, b->y);
    f.steps(11);
    EXPECT_TRUE(f.is_open());
    f.steps(2);  // the twelfth held step triggers, the plant comes one step later
    EXPECT_FALSE(f.is_open());
    f.release(b->x, b->y);
    f.steps(1);
    // Down from 3 by exactly one, although the finger stayed on the button past the moment of
    // planting.
    EXPECT_EQ(f.s().seed_strawberry, 2);
    EXPECT_EQ(f.s().crop_state[6], 3);
    EXPECT_GE(f.s().crop_days[6], 3);
    EXPECT_LE(f.s().crop_days[6], 4);
}

TEST(SeedBag, NothingIsPlantedWithoutSeeds) {
    open_bag f;
    f.s().seed_pumpkin = 0;
    btn_seed* b = seed_button(f, 12);
    f.double_tap(*b);
    f.steps(2);
    EXPECT_TRUE(f.is_open());
    // Thirty steps is well beyond the twelve a hold needs, so it is the empty count that stops the
    // planting and not a short press.
    f.hold(*b, 30);
    EXPECT_TRUE(f.is_open());
    EXPECT_EQ(f.s().crop_state[6], 0);
    EXPECT_EQ(f.s().seed_pumpkin, 0);
    EXPECT_EQ(f.run->play.paused, true);
}

// Plants every crop forty times and collects the days drawn. For a range of four, such as 15 to
// 18, the chance that even draws miss a given value is 0.75 to the power of 40, about one in
// 100,000.
TEST(SeedBag, GrowthDaysComeFromTheSeedsOwnList) {
    open_bag f;
    for (const crop_row& c : crop_rows()) {
        std::set<double> seen;
        for (int i = 0; i < 40; ++i) {
            // Each planting closes the bag and fills the plot, so the plot is tilled and the bag
            // reopened before the next draw.
            if (!f.is_open()) {
                f.s().crop_state[6] = 0;
                f.tap(*f.c);
            }
            f.s().*c.count = 1;
            f.double_tap(*seed_button(f, c.id));
            f.steps(1);
            ASSERT_FALSE(f.is_open()) << c.name;
            seen.insert(f.s().crop_days[6]);
        }
        EXPECT_EQ(*seen.begin(), c.days_min) << c.name;
        EXPECT_EQ(*seen.rbegin(), c.days_max) << c.name;
        // Lowest, highest and number of different values together show that no day in between is
        // left out: 15 to 18 must give four.
        EXPECT_EQ(seen.size(), std::size_t(c.days_max - c.days_min + 1)) << c.name;
    }
}

// Each way of closing gets its own bag. Cancel must also lift the pause and leave the plot empty;
// the other two are checked for leaving no part of the bag behind.
TEST(SeedBag, CancelGameOverAndCloseMenusEachCloseIt) {
    {
        open_bag f;
        f.tap(*f.g->first<btn_seed_cancel>());
        EXPECT_FALSE(f.is_open());
        EXPECT_EQ(f.count("btn_seed") + f.count("seed_info_box"), 0);
        EXPECT_EQ(f.run->play.paused, false);
        EXPECT_EQ(f.s().crop_state[6], 0);
    }
    {
        open_bag f;
        f.run->play.over = true;
        f.steps(1);
        EXPECT_EQ(f.count("btn_seed") + f.count("seed_info_box") + f.count("btn_seed_cancel"), 0);
    }
    {
        open_bag f;
        close_menus(*f.g);
        f.steps(1);
        EXPECT_EQ(f.count("btn_seed") + f.count("seed_info_box") + f.count("btn_seed_cancel"), 0);
    }
}

TEST(SeedBag, DrawnOverTheFieldWithCountsAndTheChosenCrop) {
    open_bag f;
    f.s().seed_watermelon = 1234;
    f.tap(*seed_button(f, 4));
    recording_renderer r(f.fonts);
    f.g->draw(r);
    bool count_shown = false, box_crop = false;
    for (const draw_call& c : r.calls()) {
        if (c.k == draw_call::what::text && c.name == "x1.23K") count_shown = true;
        // The seed button draws the same crop frame, so the position is what tells the picture in
        // the box, right of x = 400, from the one on the button.
        if (c.k == draw_call::what::sprite && c.name == "spr_crops" && c.frame == 4 && c.x1 > 400)
            box_crop = true;
    }
    EXPECT_TRUE(count_shown);
    EXPECT_TRUE(box_crop);
}

// The step is counted from the creation of both hints. Seen and alive differ: a hint exists for a
// while before it starts to fade in.
struct hint_moment {
    int step;
    bool plant_seen, upgrades_seen, plant_alive, upgrades_alive;
};

TEST(FirstRunHints, FadeInStayAndGoAtTheirOwnTimes) {
    farm_fixture f;
    auto& plant = f.g->create<tut_plantseeds>(0, 0);
    auto& upgrades = f.g->create<tut_upgrades>(0, 0);
    // clang-format off
    const hint_moment moments[] = {
        {70,   false, false, true,  true},
        {100,  true,  false, true,  true},
        {830,  true,  false, true,  true},
        {860,  true,  true,  true,  true},
        {1090, false, true,  false, true},
        {1850, false, false, false, false},
    };
    // clang-format on
    int done = 0;
    for (const hint_moment& m : moments) {
        // Runs only the steps still missing, since the moments are totals: 70 first, then 30 more
        // to reach 100.
        f.steps(m.step - done);
        done = m.step;
        SCOPED_TRACE(m.step);
        EXPECT_EQ(plant.alive(), m.plant_alive);
        EXPECT_EQ(upgrades.alive(), m.upgrades_alive);
        // A hint that is gone counts as not seen, whatever its last fade value was.
        EXPECT_EQ(plant.alive() && plant.fade > 0, m.plant_seen);
        EXPECT_EQ(upgrades.alive() && upgrades.fade > 0, m.upgrades_seen);
    }
}

// Both hints are created at 0, 0 and must find their own places, so the position passed in has no
// effect on the result.
TEST(FirstRunHints, StandOverThePlotsAndOnThePanel) {
    farm_fixture f;
    auto& plant = f.g->create<tut_plantseeds>(0, 0);
    auto& upgrades = f.g->create<tut_upgrades>(0, 0);
    EXPECT_EQ(plant.x, 240);
    EXPECT_LT(plant.bbox().bottom, 330);
    EXPECT_NEAR(upgrades.bbox().bottom, 600, 4);
}

}  // namespace
}  // namespace qv
