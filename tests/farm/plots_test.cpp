/*
 * Drives farm plots with simulated touches and day ticks, then checks the store record, the drawn
 * frame, the texts, the sounds and the effects. Plot n keeps its life in crop_state[n] and
 * crop_days[n]: state 0 is tilled and empty, 1 is overgrown, 3 to 14 is a crop, and a crop is ripe
 * once its days are down to 0. Tests write those two values directly to put a plot where they need
 * it, then act through the fixture and read the same record back. An open seed bag pauses play and
 * blocks the plots, so a test that opens one has to close it before touching another plot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/drops.h"
#include "farm/farm_fixture.h"
#include "farm/plots.h"
#include "farm/seed_bag.h"
#include "shared/crop_table.h"
#include "state/rules.h"
#include "upgrades/levelup.h"

namespace qv {
namespace {

using test::farm_fixture;

// What a player does to a plot, one step of its life at a time.
enum class act { plant_quick_2, daily_tick, tap, hold };

// The three numbers are what the plot must show after the action and one further step, not values
// the test writes. The next row starts from whatever this one left behind, so the order of rows
// matters.
struct cycle_step {
    act what;
    double state, days, frame;
    const char* why;
};

// One plot goes through ten actions without a reset, so a wrong transition early on also fails the
// rows after it; the row's text names the first that broke.
TEST(Plots, WholeCycleFromTilledToTilledAgain) {
    farm_fixture f;
    crop& c = f.plot(5);
    // A double tap on a seed with a count of zero plants nothing, so the record needs this one
    // seed for the planting row.
    f.s().seed_quickfruit = 1;
    // clang-format off
    const cycle_step cycle[] = {
        {act::daily_tick,    1,  0, 1,  "left empty over a night, it grows over"},
        {act::hold,          0,  0, 0,  "a held finger tills it"},
        {act::plant_quick_2, 14, 2, 2,  "planted: a sprout"},
        {act::daily_tick,    14, 1, 2,  "one day closer"},
        {act::tap,           14, 1, 2,  "a growing crop only says its name"},
        {act::daily_tick,    14, 0, 14, "ripe: the fruit itself"},
        {act::daily_tick,    14, 0, 14, "a ripe crop waits"},
        {act::tap,           0,  0, 0,  "harvested: tilled and empty"},
        {act::daily_tick,    1,  0, 1,  "not replanted: overgrown again"},
        {act::hold,          0,  0, 0,  "and tilled again"},
    };
    // clang-format on
    for (const cycle_step& st : cycle) {
        switch (st.what) {
            case act::plant_quick_2:
                f.tap(c);  // opens the bag
                ASSERT_TRUE(f.g->exists<btn_seed_cancel>()) << st.why;
                // Picks the button by seed id rather than by position, so the layout of the bag
                // can change without touching this test.
                f.g->each<btn_seed>([&](btn_seed& b) {
                    if (b.myID == 14) f.double_tap(b);
                });
                f.s().crop_days[5] = 2;  // the draw was 1 or 2: take the longer
                break;
            case act::daily_tick:
                f.daily_tick(c);
                break;
            case act::tap:
                f.tap(c);
                break;
            case act::hold:
                f.hold(c, 3);
                break;
        }
        // Gives the plot one step to bring its frame in line with the record. State 14 shows frame
        // 2 while days remain and frame 14 once they reach 0.
        f.steps(1);
        EXPECT_EQ(f.s().crop_state[5], st.state) << st.why;
        EXPECT_EQ(f.s().crop_days[5], st.days) << st.why;
        EXPECT_EQ(c.image_index, st.frame) << st.why;
    }
    // The cycle taps the crop twice, once growing and once ripe; only the ripe tap may count as a
    // harvest.
    EXPECT_EQ(f.s().crops_harvested, 1);
}

// The four things a touch on a plot can do, and what stops each.
enum class blocker { none, seed_bag, shop, levelup, pause_menu, paused, run_over };

// Each flag belongs to one of four plots in the test: overgrown, empty, growing and ripe, in that
// order.
struct touch_case {
    blocker b;
    bool tills, opens_bag, names_crop, harvests;
};

// Puts the game into the blocked state by creating the button or setting the flag that marks it,
// without playing through the menus that would lead there.
void set_up(farm_fixture& f, blocker b) {
    switch (b) {
        case blocker::none:
            break;
        case blocker::seed_bag:
            f.g->create<btn_seed_cancel>(460, 780);
            break;
        case blocker::shop:
            f.make("btn_shop_done", 460, 780);
            break;
        case blocker::levelup:
            f.g->create<test::quiet_levelup>(0, 0);
            break;
        case blocker::pause_menu:
            f.make("btn_abandon_run", 460, 780);
            // The pause menu is a pause plus its button. The flag alone is the separate case
            // blocker::paused, where a ripe crop can still be picked, so it is the button that
            // makes the difference here.
            f.run->play.paused = true;
            break;
        case blocker::paused:
            f.run->play.paused = true;
            break;
        case blocker::run_over:
            f.run->play.over = true;
            break;
    }
}

// All four touches run against one fixture per case, so each touch must leave the game as blocked
// as it found it, or the next one tests the wrong condition.
TEST(Plots, TouchRulesAgainstEachBlockingCondition) {
    // clang-format off
    const touch_case cases[] = {
        //  blocker              tills  opens  names  harvests
        {blocker::none,          true,  true,  true,  true},
        {blocker::seed_bag,      false, false, false, false},
        {blocker::shop,          false, false, false, false},
        {blocker::levelup,       false, false, false, false},
        {blocker::pause_menu,    false, false, false, false},
        {blocker::paused,        false, false, false, true},   // paused otherwise: still picks
        {blocker::run_over,      true,  false, true,  true},   // the run-end screen still picks
    };
    // clang-format on
    for (const touch_case& tc : cases) {
        // Turns the row's address into a one-based number for the failure message: the paused row
        // is at index 5 and reports as 6.
        const int id = int(&tc - cases) + 1;
        SCOPED_TRACE(id);
        farm_fixture f;
        crop& overgrown = f.plot(1, 60, 100);
        crop& empty = f.plot(2, 160, 100);
        crop& growing = f.plot(3, 260, 100);
        crop& ripe = f.plot(4, 360, 100);
        // Clears all the plots to 0 first, which leaves plot 2 tilled and empty; the lines below
        // then set the other three.
        f.s().crop_state = {};
        f.s().crop_state[1] = 1;
        f.s().crop_state[3] = 5, f.s().crop_days[3] = 2;
        f.s().crop_state[4] = 3;
        // Comes after the plots are ready, so that nothing but the touches themselves happens
        // under the blocker.
        set_up(f, tc.b);
        f.hold(overgrown, 2);
        EXPECT_EQ(f.s().crop_state[1] == 0, tc.tills);
        const int bags_before = f.count("btn_seed");
        f.tap(empty);
        EXPECT_EQ(f.count("btn_seed") > bags_before, tc.opens_bag);
        if (tc.opens_bag) {
            EXPECT_EQ(f.run->current_crop, 2);
            EXPECT_EQ(f.run->play.paused, true);
            // The opened bag has paused play and would block the two touches still to come. It is
            // closed and the case's own condition is set up again.
            close_seed_bag(*f.g);
            set_up(f, tc.b == blocker::paused ? blocker::paused : blocker::none);
        }
        const std::size_t texts_before = f.texts().size();
        f.tap(growing);
        const auto texts = f.texts();
        // The text must be new as well as right, since the fixture's list could already end with a
        // matching one. State 5 with two days left is the growing carrot.
        const bool named = texts.size() > texts_before && texts.back() == "Carrot";
        EXPECT_EQ(named, tc.names_crop);
        const double gold = f.s().gold;
        f.tap(ripe);
        EXPECT_EQ(f.s().crop_state[4] == 0, tc.harvests);
        // The emptied plot and the gold are checked separately: crop 3 pays 50 gold, so a plot
        // cleared without its reward would fail here.
        EXPECT_EQ(f.s().gold > gold, tc.harvests);
    }
}

// Tilling happens while the finger is still down and leaves the plot empty. Without a guard,
// lifting the same finger would count as a tap on an empty plot and open the bag.
TEST(Plots, TheTouchThatTillsNeverOpensTheBagOnItsRelease) {
    farm_fixture f;
    crop& c = f.plot(7);
    f.s().crop_state[7] = 1;
    f.hold(c, 5);
    EXPECT_EQ(f.s().crop_state[7], 0);
    EXPECT_FALSE(f.g->exists<btn_seed_cancel>());
    EXPECT_EQ(f.sound.count("sfx_harvest"), 1);
    // Tilling leaves two of these effects where a harvest leaves one, though both play the same
    // sound once.
    EXPECT_EQ(f.count("effect_harvest"), 2);
    f.tap(c);
    EXPECT_TRUE(f.g->exists<btn_seed_cancel>());
}

// The guard against the tilling touch's own release must not outlast that touch. If it were
// cleared only by a release on the plot, lifting the finger elsewhere would swallow the next tap.
TEST(Plots, ATillingTouchThatSlidesOffStillLeavesTheNextTapToOpenTheBag) {
    farm_fixture f;
    crop& c = f.plot(7, 240, 400);
    f.s().crop_state[7] = 1;
    f.press(c.x, c.y);
    f.steps(3);
    f.release(100, 100);  // lifted over bare grass
    f.steps(1);
    EXPECT_EQ(f.s().crop_state[7], 0);
    f.tap(c);
    EXPECT_TRUE(f.g->exists<btn_seed_cancel>());
}

// The fixed seed makes the draws repeatable, and on_held is called directly so that 4000 tillings
// need no simulated touches. At that many tries the standard deviation is about 0.006 for coins
// and 0.0025 for gems, so both tolerances are a little over three deviations wide.
TEST(Plots, TillingTurnsUpAFieldCoinOrSometimesAGem) {
    farm_fixture f(11);
    crop& c = f.plot(1);
    int coins = 0, gems = 0;
    constexpr int tries = 4000;
    for (int i = 0; i < tries; ++i) {
        f.s().crop_state[1] = 1;
        c.on_held();
        f.g->each<coin>([&](coin& k) {
            EXPECT_EQ(k.type, 1);  // worth one gold, not the kill gold
            ++coins;
            // Removed at once, so that the next pass counts only what its own tilling turned up.
            k.destroy();
        });
        f.g->each<gem>([&](gem& k) {
            ++gems;
            k.destroy();
        });
        // No step runs inside the loop, so the effects would never fade by themselves and
        // thousands would pile up.
        f.g->each<effect_harvest>([](effect_harvest& e) { e.destroy(); });
    }
    // 18 % coins; gems 82 % x 3 % = about 2.5 %.
    EXPECT_NEAR(coins / double(tries), 0.18, 0.02);
    // A gem is drawn only when the coin was missed: 0.82 x 0.03 = 0.0246.
    EXPECT_NEAR(gems / double(tries), 0.0246, 0.008);

    f.s().luck = 90;  // luck above 82: a coin every time
    f.s().crop_state[1] = 1;
    c.on_held();
    // The loop destroyed its coins, so this one comes from the last tilling. Luck adds to the base
    // chance: 18 + 90 is over 100.
    EXPECT_EQ(f.g->count<coin>(), 1);
}

// The pointer to member lets one loop compare gold, gems, health or damage without a branch for
// each crop; a crop that changes two fields gets two rows.
struct harvest_case {
    int id;
    double store_record::*field;
    double gain;
    const char* text;
};

// Each row gets a fresh fixture and compares the difference, not the total, so starting values do
// not matter.
TEST(Plots, EachCropPaysItsRewardAndSaysSo) {
    using s = store_record;
    // clang-format off
    const harvest_case cases[] = {
        {3,  &s::gold,             50,   "+50 Gold"},
        {4,  &s::gold_earned,      200,  "+200 Gold"},
        {5,  &s::gold,             125,  "+125 Gold"},
        {6,  &s::attack_damage,    5,    "+5 Attack Damage"},
        {7,  &s::gold,             1000, "+1000 Gold"},
        {8,  &s::have_vampirefang, 1,    "+1 Vampire Fange"},
        {9,  &s::maxhp,            25,   "+25 Max HP"},
        {9,  &s::hp,               25,   "+25 Max HP"},  // even at full health
        {10, &s::gems,             50,   "+50 Gems"},
        {10, &s::gems_earned_run,  50,   "+50 Gems"},
        {11, &s::xp,               50 + 3, "+50 XP"},     // and the harvest's own 3
        {12, &s::gold,             800,  "+800 Gold"},
        {14, &s::gold,             30,   "+30 Gold"},
    };
    // clang-format on
    for (const harvest_case& hc : cases) {
        SCOPED_TRACE(hc.id);
        farm_fixture f;
        crop& c = f.plot(2);
        f.s().crop_state[2] = hc.id;
        const double before = f.s().*hc.field;
        f.tap(c);
        EXPECT_DOUBLE_EQ(f.s().*hc.field - before, hc.gain);
        ASSERT_FALSE(f.texts().empty());
        // The reward must be the first text, because the experience text follows it.
        EXPECT_EQ(f.texts().front(), hc.text);
        EXPECT_EQ(f.g->first<show_get_item>()->x, c.x - 35);
        EXPECT_NEAR(f.g->first<show_get_item>()->y, c.y - 10, 0.5);  // rising already
    }
}

// The widest reward, harvested at either side of the field, is read whole.
TEST(Plots, HarvestTextsAtTheFieldsEdgesStayOnScreen) {
    // The outer two plots sit ten pixels from the sides of the field, where a text at its usual
    // offset could run off; the middle one has room.
    for (const double px : {10.0, 240.0, 470.0}) {
        SCOPED_TRACE(px);
        farm_fixture f;
        crop& c = f.plot(2, px, 300);
        f.s().crop_state[2] = 6;         // "+5 Attack Damage"
        f.s().perk_lvl_greenthumb = 20;  // and "Got Seed!" for sure
        f.tap(c);
        recording_renderer r(f.fonts);
        f.g->draw(r);
        int shown = 0;
        for (const draw_call& d : r.calls()) {
            if (d.k != draw_call::what::text) continue;
            if (d.name != "+5 Attack Damage" && d.name != "Got Seed!" && d.name != "+3 XP")
                continue;
            const double w = f.fonts.text_width(d.font, d.name);
            // Works out the left edge from the alignment, since x1 is the anchor and not always
            // the start. A text 100 wide centred on 60 starts at 10 and ends at 110.
            const double left = d.h == halign::center  ? d.x1 - w / 2
                                : d.h == halign::right ? d.x1 - w
                                                       : d.x1;
            EXPECT_GE(left, 0) << d.name;
            EXPECT_LE(left + w, canvas_w) << d.name;
            ++shown;
        }
        EXPECT_EQ(shown, 6);  // the reward, the seed and the experience, each with its shadow
        // With room on both sides the text must keep its usual place 35 left of the plot, so the
        // correction at the edges may not shift it here.
        if (px == 240.0) {
            EXPECT_EQ(f.g->first<show_get_item>()->x, c.x - 35);
        }
    }
}

// The prize is random, so sixty harvests check its bounds, that it is a whole number, and that the
// text names the very amount paid.
TEST(Plots, LottoBerryPaysBetweenTenAndAThousand) {
    farm_fixture f;
    crop& c = f.plot(2);
    for (int i = 0; i < 60; ++i) {
        f.s().crop_state[2] = 13;
        const double before = f.s().gold;
        // Clears the last harvest's texts, so that front() below is this one's reward.
        f.g->each<show_get_item>([](show_get_item& e) { e.destroy(); });
        f.tap(c);
        const double won = f.s().gold - before;
        EXPECT_GE(won, 10);
        EXPECT_LE(won, 1000);
        EXPECT_EQ(won, double(int(won)));
        std::string shown = "+";
        shown.append(std::to_string(int(won))).append(" Gold");
        EXPECT_EQ(f.texts().front(), shown);
    }
}

// One harvest sets off every extra at once, which shows that they add up and in which order their
// texts appear.
TEST(Plots, HarvestCountsPaysXpAdvancesFarmerAndPaysTheForager) {
    farm_fixture f;
    crop& c = f.plot(3);
    store_record& s = f.s();
    s.perk_lvl_zen = 2;
    s.perk_lvl_greenthumb = 20;  // 70 + 100: the seed always comes back
    s.challenge_a = challenge_id::farmer, s.goal_farmer = 11, s.lvl_farmer = 1;  // target 12
    s.card_slot_3 = card_id::forager, s.card_lvl_forager = 2;
    s.crop_state[3] = 3;
    const double seeds = s.seed_strawberry;
    f.tap(c);
    EXPECT_EQ(s.crops_harvested, 1);
    // The harvest's own 3 plus 2 from the zen perk at level 2.
    EXPECT_EQ(s.xp, 5);
    EXPECT_EQ(s.goal_farmer, 12);
    EXPECT_EQ(s.challenge_flag, 1);
    // 50 is the strawberry's reward and 8 the forager card's; the card raises no text, as the list
    // below shows.
    EXPECT_EQ(s.gold, 50 + 8);
    EXPECT_EQ(s.seed_strawberry, seeds + 1);
    const std::vector<std::string> want = {"+50 Gold", "Got Seed!", "+5 XP"};
    EXPECT_EQ(f.texts(), want);
    EXPECT_EQ(f.sound.count("sfx_harvest"), 1);
    EXPECT_EQ(f.count("effect_harvest"), 1);

    // The counter stops at its target; an inactive challenge does not move at all.
    s.crop_state[3] = 3;
    f.tap(c);
    EXPECT_EQ(s.goal_farmer, 12);
    // All three slots get other challenges, so that farmer is in none of them. The counter goes
    // back to 0 because at its target it would stand still anyway and prove nothing.
    s.challenge_a = challenge_id::survivor, s.challenge_b = challenge_id::healer;
    s.challenge_c = challenge_id::tinkerer;
    s.goal_farmer = 0, s.crop_state[3] = 3;
    f.tap(c);
    EXPECT_EQ(s.goal_farmer, 0);
}

// Valid states are 0, 1 and 3 to 14. The test tries the gap at 2 and a value beyond the end, and
// expects one step to repair both, negative days included.
TEST(Plots, AStateNoPlotCanBeInBecomesWeeds) {
    farm_fixture f;
    crop& c = f.plot(9);
    f.s().crop_state[9] = 2;
    f.s().crop_days[9] = -3;
    f.steps(1);
    EXPECT_EQ(f.s().crop_state[9], 1);
    EXPECT_EQ(f.s().crop_days[9], 0);
    EXPECT_EQ(c.image_index, 1);
    f.s().crop_state[9] = 57;
    f.steps(1);
    EXPECT_EQ(f.s().crop_state[9], 1);
}

TEST(Plots, EffectHarvestFadesOverAboutThirtySteps) {
    farm_fixture f;
    auto& e = f.g->create<effect_harvest>(100, 100);
    EXPECT_EQ(e.depth, -100005);
    f.steps(20);
    EXPECT_TRUE(e.alive());
    // Still fully opaque after twenty steps, so the whole fade falls into the last eleven or so.
    EXPECT_NEAR(e.image_alpha, 1, 1e-9);
    EXPECT_NEAR(e.y, 100 - 0.2, 1e-9);
    f.steps(11);
    EXPECT_FALSE(e.alive());
}

}  // namespace
}  // namespace qv
