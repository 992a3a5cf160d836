/*
 * Drives the two chests that pay out for an advert, the gem chest of the shop and the gold chest
 * of the main game, and the offer that puts the gold chest on the screen. Each test builds its own
 * game with an advert service that either fills requests or refuses them, then taps, steps and
 * reads the store. An advert takes some steps to arrive and is used up when shown, so a test has
 * to load, wait and then tap. Both chests draw on that one advert, so one can take it from the
 * other.
 */
#include "menus/ad_chests.h"

#include <gtest/gtest.h>

#include <string>

#include "items/shop_fixture.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::shop_fixture;

// A main game screen whose advert stand-in fills every request, or none.
struct chest_fixture : shop_fixture {
    explicit chest_fixture(bool fills, double day = 5) : shop_fixture(day) {
        ads_script script = quick_ads();
        script.ads_fill = fills;
        // The service is replaced whole, so the unit and init have to follow: set earlier, they
        // would go to the object being overwritten.
        ads = ads_service(script);
        ads.set_interstitial_unit("unit-test");
        ads.init();
    }
    // Asks for an advert and waits until the stand-in has answered.
    void advert_ready() {
        ads.load_interstitial();
        steps(10);
    }
    std::string banner() {
        show_reward* r = g->first<show_reward>();
        // An empty text means that no banner is up, so a missing reward fails the comparison
        // instead of crashing the test.
        return r ? r->myReward.text : "";
    }
};

// ---- the gem chest of the shop ----

TEST(GemChest, PaysFiftyAndOneAGemForEveryAdvertWatchedOnceAnAdvertIsLoaded) {
    chest_fixture f(true);
    // Seven adverts already watched make the reward 50 + 7 = 57.
    f.s().ads_watched = 7;
    const double gems = f.s().gems, earned = f.s().gems_earned;
    f.open_shop();
    chest_gems* chest = f.g->first<chest_gems>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->myReward, 57);
    EXPECT_EQ(chest->image_alpha, 0);  // the advert is still on its way
    // A tap before the advert arrives must neither claim the chest nor count as an advert watched.
    f.tap(*chest);
    EXPECT_TRUE(chest->alive());
    EXPECT_EQ(f.s().ads_watched, 7);
    f.steps(10);
    EXPECT_EQ(chest->image_alpha, 1);
    f.tap(*chest);
    EXPECT_FALSE(chest->alive());
    EXPECT_EQ(f.s().gems, gems + 57);
    EXPECT_EQ(f.s().gems_earned, earned + 57);
    EXPECT_EQ(f.s().ads_watched, 8);  // counted after the reward was fixed
    EXPECT_EQ(f.banner(), "Rewarded 57 Gems!");
    // With its chest claimed, the shop still closes on Done.
    f.tap(*f.g->first<btn_shop_done>());
    EXPECT_FALSE(f.g->exists<btn_shop_done>());
}

TEST(GemChest, WithoutAnAdvertItStaysInvisibleAndDeafAndGoesWithDone) {
    chest_fixture f(false);
    f.open_shop();
    chest_gems* chest = f.g->first<chest_gems>();
    ASSERT_NE(chest, nullptr);
    // Twice the ten steps in which a filled request is answered, so the chest is hidden by the
    // refusal and not by a short wait.
    f.steps(20);
    EXPECT_EQ(chest->image_alpha, 0);
    const double gems = f.s().gems;
    f.tap(*chest);
    EXPECT_TRUE(chest->alive());
    EXPECT_EQ(f.s().gems, gems);
    EXPECT_EQ(f.s().ads_watched, 0);
    f.tap(*f.g->first<btn_shop_done>());
    EXPECT_FALSE(chest->alive());
}

TEST(GemChest, AdvertTakenByTheGoldChestIsAskedForAgain) {
    chest_fixture f(true);
    // The advert has to be there before the gold chest is created, since one created without it
    // does not survive.
    f.advert_ready();
    chest_coins& coins = f.g->create<chest_coins>(gold_chest_spot::x, gold_chest_spot::y);
    f.open_shop();
    chest_gems* chest = f.g->first<chest_gems>();
    ASSERT_NE(chest, nullptr);
    f.steps(1);
    EXPECT_EQ(chest->image_alpha, 1);
    f.tap(coins);  // the gold chest shows the one advert there was
    ASSERT_FALSE(coins.alive());
    f.steps(1);
    EXPECT_EQ(chest->image_alpha, 0);
    // The test itself asks for nothing here, so the chest can only show again if the game
    // requested another advert.
    f.steps(20);
    EXPECT_EQ(chest->image_alpha, 1);
    const double gems = f.s().gems;
    f.tap(*chest);
    EXPECT_FALSE(chest->alive());
    EXPECT_EQ(f.s().gems, gems + chest->myReward);
}

// ---- the gold chest of the main game ----

TEST(GoldChest, RewardByDay) {
    struct row {
        double day, reward;
    };
    // The days sit on both sides of each change of rate: 40 a day up to 49, giving 1960, 75 from
    // day 50, giving 3750, and 150 from day 100.
    const row cases[] = {{1, 40}, {49, 49 * 40}, {50, 50 * 75}, {99, 99 * 75}, {100, 100 * 150}};
    for (const row& c : cases) EXPECT_EQ(gold_chest_reward(c.day), c.reward) << c.day;
}

TEST(GoldChest, WithoutALoadedAdvertItIsGoneAtOnce) {
    chest_fixture f(false);
    chest_coins& c = f.g->create<chest_coins>(gold_chest_spot::x, gold_chest_spot::y);
    // No step runs after the create, so the chest has to end during its own creation.
    EXPECT_FALSE(c.alive());
}

TEST(GoldChest, PaysOnlyWhilePlayRunsAndItsRewardStaysFixed) {
    chest_fixture f(true, 49);
    f.advert_ready();
    chest_coins& c = f.g->create<chest_coins>(gold_chest_spot::x, gold_chest_spot::y);
    ASSERT_TRUE(c.alive());
    EXPECT_EQ(c.myReward, 49 * 40);
    // Worked out at the tap, day 50 would pay 3750; the reward fixed at creation stays 1960.
    f.s().current_stage = 50;  // a day passing does not change it
    f.h->play.paused = true;
    const double gold = f.s().gold;
    f.tap(c);
    EXPECT_TRUE(c.alive());
    EXPECT_EQ(f.s().gold, gold);
    f.h->play.paused = false;
    f.tap(c);
    EXPECT_FALSE(c.alive());
    EXPECT_EQ(f.s().gold, gold + 1960);
    EXPECT_EQ(f.s().gold_earned, 1960);
    EXPECT_EQ(f.s().ads_watched, 1);
    EXPECT_EQ(f.banner(), "Rewarded 1960 Gold!");
}

TEST(GoldChest, ATapWhileItsAdvertIsGoneAsksForTheNext) {
    chest_fixture f(true);
    f.advert_ready();
    chest_coins& c = f.g->create<chest_coins>(gold_chest_spot::x, gold_chest_spot::y);
    // Shown straight through the service, the advert is used up while this chest stays on the
    // field.
    f.ads.show_interstitial();  // another chest took the advert
    f.steps(1);
    f.tap(c);
    EXPECT_TRUE(c.alive());
    f.steps(10);
    f.tap(c);
    EXPECT_FALSE(c.alive());
}

TEST(GoldChestOffer, OneChestAVisitOnceAnAdvertHasLoaded) {
    // Claimed or left standing, the chest of a visit is the only one: a new day brings none.
    for (bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "claimed" : "left standing");
        chest_fixture f(true);
        gold_chest_offer& offer = f.g->create<gold_chest_offer>(0, 0);
        f.steps(2);
        EXPECT_FALSE(f.g->exists<chest_coins>());  // first the advert
        f.steps(10);
        chest_coins* c = f.g->first<chest_coins>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->x, gold_chest_spot::x);
        EXPECT_TRUE(offer.offered);
        if (claim) f.tap(*c);
        f.steps(30);
        EXPECT_EQ(f.g->count<chest_coins>(), claim ? 0 : 1);
        // Sixty steps a day leave ample time for another advert to load, so a second chest would
        // have shown up by now.
        for (int day = 0; day < 3; ++day) {
            f.s().current_stage += 1;
            f.steps(60);
        }
        EXPECT_EQ(f.g->count<chest_coins>(), claim ? 0 : 1);
        EXPECT_EQ(f.s().ads_watched, claim ? 1 : 0);
    }
}

TEST(GoldChestOffer, NoneWhileTheShopIsOpenOrWithoutAdverts) {
    chest_fixture open(true);
    open.open_shop();
    open.g->create<gold_chest_offer>(0, 0);
    // Adverts do fill here and the wait is longer than the twelve steps that bring a chest in the
    // test above, so only the open shop holds it back.
    open.steps(30);
    EXPECT_FALSE(open.g->exists<chest_coins>());

    chest_fixture empty(false);
    empty.g->create<gold_chest_offer>(0, 0);
    empty.steps(300);
    EXPECT_FALSE(empty.g->exists<chest_coins>());
}

}  // namespace
}  // namespace qv
