// The built-in player's rules inside a run, each on a record set up as the screen would show it.
#include <gtest/gtest.h>

#include <functional>

#include "autoplay/run_rules.h"
#include "runtime/store.h"
#include "upgrades/upgrade_table.h"

namespace qv {
namespace {

using namespace autoplay_rules;

// Prices the same for every gold upgrade, so only what a level adds decides.
store_record even_prices(double price) {
    store_record s;
    for (const upgrade_row& u : upgrade_rows) s.*u.cost = price;
    return s;
}

// The economy priced out of reach, the tower on day `day` with its damage and range.
void tower_only(store_record& s, double day, double damage, double range) {
    for (int id : {13, 14, 15, 16, 17}) s.*upgrade_row_of(id)->cost = 1e6;
    s.current_stage = day, s.attack_damage = damage, s.attack_range = range;
}

struct upgrade_case {
    const char* name;
    std::function<void(store_record&)> set;
    int wanted;
};

TEST(AutoplayRules, GoldUpgradeChoice) {
    const upgrade_case cases[] = {
        // A kill a day more, for the price of a few: it pays back many times on day 3.
        {"kill gold pays back first", [](store_record& s) { s.current_stage = 3; }, 17},
        // The economy is dear: the arrows' damage falls short of the day's enemies.
        {"damage to fell the enemies in one arrow",
         [](store_record& s) { tower_only(s, 30, 10, 200); }, 5},
        // Damage enough, archers on their way and the range short of theirs.
        {"range to reach the archers", [](store_record& s) { tower_only(s, 8, 100, 120); }, 1},
        // Damage and range enough: a faster bow adds most.
        {"speed once damage and range suffice", [](store_record& s) { tower_only(s, 8, 100, 200); },
         3},
        // A capped upgrade is never chosen, however good it would be.
        {"nothing past its cap",
         [](store_record& s) {
             tower_only(s, 8, 100, 200);
             s.attack_speed = 1.6;
         },
         5},
    };
    for (const upgrade_case& c : cases) {
        store_record s = even_prices(20);
        c.set(s);
        EXPECT_EQ(next_gold_upgrade(s), c.wanted) << c.name;
    }
}

TEST(AutoplayRules, AHurtTowerShoresUpItsHealthBeforeItsBow) {
    store_record s = even_prices(20);
    tower_only(s, 8, 100, 200);
    s.maxhp = 100, s.hp = 100;
    EXPECT_EQ(next_gold_upgrade(s), 3);
    s.hp = 40;
    const int wanted = next_gold_upgrade(s);
    EXPECT_TRUE(wanted == 7 || wanted == 9 || wanted == 11) << upgrade_row_of(wanted)->name;
}

TEST(AutoplayRules, TheEconomyIsJudgedOverAFewDaysOnly) {
    // After a long best run the days ahead are many, but an expensive economy upgrade still
    // waits behind the tower.
    store_record s = even_prices(20);
    tower_only(s, 8, 100, 200);
    s.best_stage = 500, s.cost_killgold = 2000;
    EXPECT_GT(days_ahead(s), 100);
    EXPECT_EQ(next_gold_upgrade(s), 3);
}

struct seed_case {
    const char* name;
    double best_day, day;
    double strawberries, eggplants, quickfruit;
    int wanted;
};

TEST(AutoplayRules, SeedChoice) {
    const seed_case cases[] = {
        {"eggplant when the run is expected to see it ripe", 40, 2, 5, 5, 0, 7},
        {"strawberry when the eggplant would not ripen in time", 8, 2, 5, 5, 0, 3},
        {"the eggplant also late in a long run", 40, 20, 5, 5, 0, 7},
        {"nothing owned, nothing planted", 40, 2, 0, 0, 0, 0},
        // Quick Fruit pays little for a seed that rarely comes back, but a plot is better
        // planted than bare.
        {"quick fruit rather than a bare plot", 1, 1, 0, 0, 3, 14},
    };
    for (const seed_case& c : cases) {
        store_record s;
        for (double store_record::*f :
             {&store_record::seed_strawberry, &store_record::seed_watermelon,
              &store_record::seed_carrot, &store_record::seed_broccoli})
            s.*f = 0;
        s.best_stage = c.best_day, s.current_stage = c.day;
        s.seed_strawberry = c.strawberries, s.seed_eggplant = c.eggplants;
        s.seed_quickfruit = c.quickfruit;
        EXPECT_EQ(seed_to_plant(s), c.wanted) << c.name;
    }
}

TEST(AutoplayRules, WagonOffersAndRerolls) {
    store_record s;
    s.gems = 100, s.have_potion = 2, s.have_megapotion = 3;
    EXPECT_TRUE(wagon_offer_wanted(s, 1, 7, 8)) << "an eggplant seed";
    EXPECT_TRUE(wagon_offer_wanted(s, 0, 5, 10)) << "a potion while the stock is short";
    EXPECT_FALSE(wagon_offer_wanted(s, 0, 3, 25)) << "no mega potion with three in stock";
    EXPECT_FALSE(wagon_offer_wanted(s, 0, 2, 10)) << "a focus pill is left";
    EXPECT_FALSE(wagon_offer_wanted(s, 1, 7, 101)) << "nothing dearer than the gems held";
    EXPECT_TRUE(wagon_reroll_wanted(s, 5, 0));
    EXPECT_FALSE(wagon_reroll_wanted(s, 5, 4)) << "a few rerolls a visit";
    EXPECT_FALSE(wagon_reroll_wanted(s, 41, 0)) << "no reroll dearer than a few seeds";
    s.gems = 20;
    EXPECT_FALSE(wagon_reroll_wanted(s, 5, 0)) << "gems kept for the new offers";
    s.best_stage = 12;
    EXPECT_EQ(wagon_purse(s), 90);
    s.best_stage = 900;
    EXPECT_EQ(wagon_purse(s), 200);
}

TEST(AutoplayRules, PerksForTheBuild) {
    store_record s;
    EXPECT_GT(perk_worth(s, 3), perk_worth(s, 1)) << "Swift before Brawn";
    EXPECT_GT(perk_worth(s, 1), perk_worth(s, 17)) << "Brawn before Fungi";
    s.attack_speed = 2;
    EXPECT_LT(perk_worth(s, 3), perk_worth(s, 1)) << "no Swift once the bow shoots every step";
    EXPECT_EQ(perk_worth(s, 0), 0);
    EXPECT_EQ(perk_worth(s, 18), 0);
}

TEST(AutoplayRules, ARunIsLostOnlyWithNoWayBack) {
    struct lost_case {
        double hp, potions, megapotions, boss_share;
        bool lost;
    };
    const lost_case cases[] = {
        {10, 0, 0, 0.9, true},  {10, 1, 0, 0.9, false}, {10, 0, 1, 0.9, false},
        {10, 0, 0, 0.4, false}, {10, 0, 0, 0, false},   {20, 0, 0, 0.9, false},
    };
    for (const lost_case& c : cases) {
        store_record s;
        s.maxhp = 100, s.hp = c.hp, s.have_potion = c.potions, s.have_megapotion = c.megapotions;
        EXPECT_EQ(run_is_lost(s, c.boss_share), c.lost)
            << "hp " << c.hp << ", potions " << c.potions << "+" << c.megapotions << ", boss "
            << c.boss_share;
    }
}

}  // namespace
}  // namespace qv
