/*
 * Tests the farm field: where grass, plots and trees end up, how mushrooms pay and wither, and how
 * the chicken, bird, cloud shadows and trees move. Each test builds its own farm_fixture with a
 * fixed random seed, makes entities, steps the game so they can settle, then touches them through
 * hold or tap and reads the result from the entity, the store or the sound log. The early tests
 * call place_plots and place_trees on an otherwise bare field, while the last two enter
 * rm_maingame and check the room as a whole. Pausing is done through run->play, which the entities
 * and the test share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "farm/farm_fixture.h"
#include "farm/field_layout.h"
#include "farm/field_life.h"
#include "farm/mushrooms.h"
#include "farm/seed_bag.h"
#include "items/item_pickups.h"
#include "menus/ad_chests.h"
#include "state/rules.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::farm_fixture;

template <class T>
std::vector<T*> all_of(game& g) {
    // The game keeps ownership: the pointers serve only while their entities live, so callers
    // gather them after the steps that may remove some.
    std::vector<T*> out;
    g.each<T>([&](T& e) { out.push_back(&e); });
    return out;
}

TEST(Grass, NeverLeftOverlappingTreesPlotsOrOtherTufts) {
    farm_fixture f(3);
    // Plots and trees must stand before the grass is stepped, or the tufts would have nothing to
    // keep clear of.
    place_plots(*f.g);
    place_trees(*f.g);
    // All 400 start heaped on one point above the field, so any tuft that failed to find a place
    // would still overlap its neighbours below.
    for (int i = 0; i < 400; ++i) f.g->create<grass>(0, -100);
    f.steps(2);
    auto tufts = all_of<grass>(*f.g);
    ASSERT_EQ(tufts.size(), 400u);
    for (grass* t : tufts) {
        EXPECT_TRUE(t->placed);
        EXPECT_EQ(t->depth, 124);  // the depth of the point they were made at
        EXPECT_FALSE(t->overlaps_any(id_of<tree>()));
        EXPECT_FALSE(t->overlaps_any(id_of<dirt_patch>()));
    }
    // Each pair is compared once, 400 * 399 / 2 = 79800 checks; the ASSERT ends the test at the
    // first overlap instead of printing thousands.
    for (std::size_t i = 0; i < tufts.size(); ++i)
        for (std::size_t j = i + 1; j < tufts.size(); ++j)
            ASSERT_FALSE(tufts[i]->bbox().overlaps(tufts[j]->bbox())) << i << " " << j;
    // Placed tufts stay where they are.
    const double x = tufts[0]->x;
    f.steps(5);
    EXPECT_EQ(tufts[0]->x, x);
}

// A mushroom and a chicken touched while the seed bag holds the run paused.
TEST(FieldLife, APausedTouchCatchesTheChickenButPicksNoMushroom) {
    farm_fixture f;
    f.run->play.paused = true;
    auto& m = f.g->create<mushrooms>(0, 0);
    m.x = 100, m.y = 500;
    auto& ch = f.g->create<chicken>(0, 0);
    // The position is set after creation because a chicken chooses its own start when made,
    // whatever point it is given.
    ch.x = 300, ch.y = 500;
    f.steps(1);
    const double gold = f.s().gold;
    // Held for three steps rather than one, so a pick that merely came late would show too.
    f.hold(m.x, m.y - 6, 3);
    EXPECT_TRUE(m.alive());
    EXPECT_EQ(f.s().gold, gold);
    f.hold(ch.x, ch.y - 8, 1);
    EXPECT_FALSE(ch.alive());
    EXPECT_EQ(f.count("item_chicken"), 1);
    EXPECT_EQ(f.count("show_big_hit"), 1);
    EXPECT_EQ(f.sound.count("sfx_harvest"), 1);
    // Once play goes on the mushroom is picked.
    f.run->play.paused = false;
    f.hold(m.x, m.y - 6, 1);
    EXPECT_FALSE(m.alive());
    EXPECT_EQ(f.s().gold, gold + 10);
}

struct mushroom_case {
    const char* kind;
    double store_record::*field;
    double gain;
    // Zero for the gold mushroom, whose card bonus lands in the same field and is already counted
    // in its gain of 10 + 8.
    double forager_gold;  // with the card at level 2
    const char* text;     // of a show_get_item; empty for the gold text
};

TEST(FieldLife, EachMushroomPaysCountsAndAdvancesFungi) {
    using s = store_record;
    // clang-format off
    const mushroom_case cases[] = {
        {"mushrooms",        &s::gold, 10 + 8, 0, ""},
        {"mushroom_healing", &s::hp,   5,      8, "+5 HP"},
        {"mushroom_wisdom",  &s::xp,   3,      8, "+3 XP"},
    };
    // clang-format on
    for (const mushroom_case& mc : cases) {
        SCOPED_TRACE(mc.kind);
        farm_fixture f;
        store_record& st = f.s();
        st.card_slot_1 = card_id::forager, st.card_lvl_forager = 2;
        // One pick takes the goal from 5 to the target of 6, so the same touch must also raise
        // challenge_flag.
        st.challenge_b = challenge_id::fungi, st.lvl_fungi = 1, st.goal_fungi = 5;  // target 6
        entity* m = f.make(mc.kind);
        m->x = 200, m->y = 500;
        // Both readings come after the setup and before the touch; in the gold row they are the
        // same number.
        const double before = st.*mc.field, gold = st.gold;
        f.hold(m->x, m->y - 6, 1);
        EXPECT_FALSE(m->alive());
        EXPECT_EQ(st.*mc.field - before, mc.gain);
        // The gold row skips this check: its gold rises by 18, which the line above has already
        // compared.
        if (mc.forager_gold > 0) {
            EXPECT_EQ(st.gold - gold, mc.forager_gold);
        }
        EXPECT_EQ(st.mushrooms_harvested, 1);
        EXPECT_EQ(st.goal_fungi, 6);
        EXPECT_EQ(st.challenge_flag, 1);
        EXPECT_EQ(f.count("effect_harvest"), 1);
        if (*mc.text) {
            ASSERT_EQ(f.texts().size(), 1u);
            EXPECT_EQ(f.texts()[0], mc.text);
        } else {
            // This text reads 10 although the store gained 18: the forager's 8 is not part of it.
            auto* g = f.g->first<show_get_gold>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->myReward.text, "10");
            EXPECT_EQ(g->x, 200 - 24);
        }
    }
}

// A mushroom may sprout right at the field's side: what it pays is still read whole.
TEST(FieldLife, AMushroomPickedAtTheEdgeSaysSoOnScreen) {
    for (const char* kind : {"mushrooms", "mushroom_healing", "mushroom_wisdom"})
        for (const double mx : {32.0, 480.0}) {
            SCOPED_TRACE(std::string(kind) + " at " + std::to_string(mx));
            farm_fixture f;
            entity* m = f.make(kind);
            m->x = mx, m->y = 500;
            f.hold(m->x, m->y - 6, 1);
            ASSERT_FALSE(m->alive());
            // The recorder keeps each draw call with its font and position, so the text's extent
            // can be measured without comparing pixels.
            recording_renderer r(f.fonts);
            f.g->draw(r);
            int shown = 0;
            for (const draw_call& d : r.calls()) {
                if (d.k != draw_call::what::text) continue;
                if (d.name != "Gold +10" && d.name != "+5 HP" && d.name != "+3 XP") continue;
                const double w = f.fonts.text_width(d.font, d.name);
                // Centred text has x1 at its middle, so a text 80 wide centred at 32 would begin
                // at -8 and fail; otherwise x1 is taken as the left edge.
                const double left = d.h == halign::center ? d.x1 - w / 2 : d.x1;
                EXPECT_GE(left, 0) << d.name;
                EXPECT_LE(left + w, canvas_w) << d.name;
                ++shown;
            }
            // The count also keeps the loop honest: if no text matched, the edge checks would
            // never run.
            EXPECT_EQ(shown, 2);  // the text and its shadow
        }
}

TEST(FieldLife, MushroomsSproutOffThePlotsAndWitherNowAndThen) {
    farm_fixture f(5);
    place_plots(*f.g);
    f.steps(2);
    for (int i = 0; i < 300; ++i) f.g->create<mushroom_wisdom>(0, 0);
    // One made right on a plot hops away at once.
    auto& on_plot = f.g->create<mushrooms>(0, 0);
    on_plot.x = 50, on_plot.y = 246;
    f.steps(3);
    int left = 0;
    // Besides checking, this sets every mushroom's timer to 5, so that all of them reach their
    // chance to wither within the six steps that follow. It must therefore run once per mushroom,
    // or the count would be wrong.
    auto check = [&](field_mushroom& m) {
        EXPECT_FALSE(m.overlaps_any(id_of<dirt_patch>()));
        EXPECT_GE(m.x, 32);
        EXPECT_GE(m.y, 32);
        EXPECT_LT(m.y, 672);
        m.timer[0] = 5;
        ++left;
    };
    f.g->each<mushroom_wisdom>(check);
    f.g->each<mushrooms>(check);
    EXPECT_EQ(left, 301);
    f.steps(6);
    const int gone = left - f.g->count<mushroom_wisdom>() - f.g->count<mushrooms>();
    // The spread around 15 is about 3.8, so accepting 4 to 34 leaves roughly three spreads below
    // and five above.
    EXPECT_GT(gone, 3);  // 5 % of 301 is about 15
    EXPECT_LT(gone, 35);
}

TEST(FieldLife, ChickenWandersRightAndLeavesPastTheEdge) {
    farm_fixture f(2);
    // The point asked for is ignored: the chicken starts off the left side at a height of its own.
    auto& ch = f.g->create<chicken>(240, 400);
    EXPECT_EQ(ch.x, -100);
    EXPECT_GE(ch.y, 120);
    EXPECT_LT(ch.y, 600);
    f.run->play.paused = true;  // it walks on while play waits
    // The tolerance of 120 pixels accepts 70 to 130 hops, which puts x between 180 and 420.
    f.steps(1000);
    // About 100 hops of 4 pixels in 1000 steps.
    EXPECT_NEAR(ch.x, -100 + 400, 120);
    EXPECT_EQ(ch.depth, -ch.y);
    // Starts just short of the edge, so a single hop of 4 carries it to 1003 and past the limit of
    // 1000.
    ch.x = 999;
    while (ch.alive() && ch.x <= 1000) f.steps(1);
    f.steps(1);
    EXPECT_FALSE(ch.alive());
}

TEST(FieldLife, ABirdTouchedTwiceTurnsAwayOnceAndGoesAfter150Steps) {
    farm_fixture f(4);
    auto& b = f.g->create<bird>(100, 300);
    EXPECT_GE(b.speed, 2);
    EXPECT_LT(b.speed, 3);
    EXPECT_GE(b.direction, 0);
    EXPECT_LT(b.direction, 8);
    EXPECT_GE(b.image_xscale, 0.5);
    b.speed = 0;  // hold it still so a finger finds it twice
    f.hold(b.x, b.y, 1);
    EXPECT_EQ(b.happy, 1);
    // Taken after the first touch has turned the bird, so an equal heading later means the second
    // touch changed nothing.
    const double heading = b.direction;
    b.speed = 0;
    f.steps(30);
    f.hold(b.x, b.y, 1);
    EXPECT_EQ(b.direction, heading);
    // 150 steps from the step of the first touch, that step counted.
    f.steps(150 - 2 - 30 - 2 - 1);
    // A hold of one step runs two, so 2 + 30 + 2 + 115 = 149 steps have passed here and the next
    // is the 150th. The second touch must not have restarted the wait.
    EXPECT_TRUE(b.alive());
    f.steps(1);
    EXPECT_FALSE(b.alive());
}

TEST(FieldLife, CloudShadowsDriftRightAtTheirOwnSpeed) {
    farm_fixture f(6);
    f.s().game_speed = 2;
    // The x given is kept but the y is not: 900 lies outside the range of heights checked below.
    auto& c = f.g->create<effect_cloud_shadow>(-600, 900);
    const double height = c.y;
    EXPECT_GE(height, 0);
    EXPECT_LT(height, 700);
    EXPECT_GE(c.mySpeed, 0.25);
    EXPECT_LT(c.mySpeed, 1);
    EXPECT_GE(c.image_alpha, 0.15);
    EXPECT_EQ(c.depth, -1500);
    f.steps(10);
    // The drift scales with game speed: at a mySpeed of 0.5, ten steps at double speed move it 10
    // pixels, to -590.
    EXPECT_NEAR(c.x, -600 + 10 * 2 * c.mySpeed, 1e-6);
    EXPECT_EQ(c.y, height);
    c.x = 2001;
    f.steps(1);
    EXPECT_FALSE(c.alive());
}

TEST(FieldLife, TreesSwayGently) {
    farm_fixture f(8);
    auto& t = f.g->create<tree>(100, 200);
    EXPECT_EQ(t.depth, -200);
    EXPECT_EQ(t.image_angle, 0);
    f.steps(60);
    const double first = t.image_angle;
    EXPECT_NE(first, 0);
    EXPECT_LE(std::abs(first), 1);
    // A timer still this full means another sway is on its way, so the motion does not stop after
    // the first.
    EXPECT_GE(t.timer[0], 59);
    EXPECT_LE(t.timer[0], 90);
}

TEST(FieldLayout, PlotsAreClearOfTheTowerTheObstaclesThePanelAndEachOther) {
    farm_fixture f;
    place_plots(*f.g);
    place_trees(*f.g);
    // A patch makes its crop a step after it is placed, so without these steps there would be no
    // crops to collect.
    f.steps(2);
    auto plots = all_of<crop>(*f.g);
    ASSERT_EQ(plots.size(), 24u);
    std::vector<double> ids;
    for (crop* c : plots) ids.push_back(c->myID);
    std::sort(ids.begin(), ids.end());
    // Once sorted, the ids must match 1 to 24 place by place, which catches a duplicate as well as
    // a gap.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(ids[std::size_t(i)], i + 1);
    // No tower is made in this test, so its box is written out around (240, 330): 212 to 268
    // across, 237 to 333 down.
    const box tower{240 - 28, 330 - 93, 240 + 28, 330 + 3};
    for (crop* c : plots) {
        const box b = c->bbox();
        EXPECT_FALSE(b.overlaps(tower));
        EXPECT_LT(b.bottom, 600 - 60);  // well above the panel's buttons
        EXPECT_GT(b.top, 36 + 60);      // well below the top band
        EXPECT_FALSE(c->overlaps_any(id_of<tree>()));
        // A fingertip is about 40 pixels across: neighbours stay that far apart centre to centre.
        for (crop* o : plots)
            if (o != c) {
                EXPECT_GE(std::hypot(o->x - c->x, o->y - c->y), 40);
            }
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(FieldLayout, EnteringTheFieldBuildsTheFarmClearOfTheObstacles) {
    test::farm_fixture f;
    f.g->goto_room("rm_maingame");
    f.steps(3);
    EXPECT_EQ(f.count("dirt_patch"), 24);
    EXPECT_EQ(f.count("crop"), 24);
    EXPECT_EQ(f.count("grass"), 400);
    EXPECT_EQ(f.count("bird"), 10);
    EXPECT_EQ(f.count("effect_cloud_shadow"), 5);
    EXPECT_GT(f.count("tree"), 0);
    const kind_id solid = kinds().find("def_solid")->id;
    const kind_id tower = kinds().find("tower")->id;
    f.g->each<crop>([&](crop& c) {
        EXPECT_FALSE(c.overlaps_any(solid)) << c.myID;
        EXPECT_FALSE(c.overlaps_any(tower)) << c.myID;
    });
    // A tree's whole picture, crown and all, stays off the buttons and the gold chest's corner.
    const kind_id buttons = kinds().find("def_button")->id;
    f.g->each<tree>([&](tree& t) {
        EXPECT_FALSE(t.overlaps_any(solid));
        // Built from the sprite's size and origin instead of the collision box, which need not
        // cover the crown. Edges are inclusive, hence the -1: a picture 32 wide with its origin at
        // 16, standing at x = 100, spans 84 to 115.
        const box pic{t.x - t.sprite->xorig, t.y - t.sprite->yorig,
                      t.x - t.sprite->xorig + t.sprite->width - 1,
                      t.y - t.sprite->yorig + t.sprite->height - 1};
        std::vector<entity*> hits;
        f.g->overlapping(buttons, pic, hits);
        EXPECT_TRUE(hits.empty()) << t.x << "," << t.y;
        const double cx = gold_chest_spot::x, cy = gold_chest_spot::y;
        EXPECT_FALSE(pic.overlaps({cx - 16, cy - 15, cx + 15, cy + 14})) << t.x << "," << t.y;
    });
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The bag opened from any plot leaves every plot in sight, the one being planted among them,
// and stays above the panel's tabs, which remain on screen.
TEST(FieldLayout, TheSeedBagCoversNoPlotAndNoTab) {
    test::farm_fixture f;
    f.g->goto_room("rm_maingame");
    f.steps(3);
    // State 0 is bare soil, the state in which touching a plot opens the bag.
    f.g->each<crop>([](crop& c) { c.store().crop_state[std::size_t(c.myID)] = 0; });
    crop* lowest = nullptr;
    f.g->each<crop>([&](crop& c) {
        // y grows downward, so the largest y is the plot closest to the panel, where the bag has
        // the least room to spare.
        if (!lowest || c.y > lowest->y) lowest = &c;
    });
    ASSERT_NE(lowest, nullptr);
    f.tap(*lowest);
    ASSERT_TRUE(f.g->exists<btn_seed_cancel>());
    std::vector<entity*> parts;
    f.g->each<btn_seed>([&](btn_seed& b) { parts.push_back(&b); });
    f.g->each<btn_seed_cancel>([&](btn_seed_cancel& b) { parts.push_back(&b); });
    f.g->each<seed_info_box>([&](seed_info_box& b) { parts.push_back(&b); });
    // Guards the loops below, which would pass without checking anything if the bag had put up no
    // parts.
    ASSERT_EQ(parts.size(), 14u);
    std::vector<kind_id> tabs;
    for (const char* name : {"btn_attack", "btn_defense", "btn_utility", "btn_items"}) {
        const kind_info* k = kinds().find(name);
        ASSERT_NE(k, nullptr) << name;
        tabs.push_back(k->id);
    }
    for (entity* p : parts) {
        f.g->each<crop>([&](crop& c) { EXPECT_FALSE(p->bbox().overlaps(c.bbox())) << c.myID; });
        // The patch is an entity apart from its crop with a box of its own, so clearing one does
        // not prove the other clear.
        f.g->each<dirt_patch>([&](dirt_patch& d) { EXPECT_FALSE(p->bbox().overlaps(d.bbox())); });
        for (kind_id t : tabs) EXPECT_FALSE(p->overlaps_any(t)) << p->x << "," << p->y;
        EXPECT_LE(p->bbox().bottom, 800);
    }
}

}  // namespace
}  // namespace qv
