// The verbs that own gold, gems, health and experience: which statistics each change counts.
#include "state/economy.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

struct ledger_case {
    const char* name;
    std::function<void(store_record&)> act;
    double gold, gold_earned, gems, gems_earned, gems_earned_run;
};

TEST(Economy, EachVerbCountsTheStatisticsOfItsKindOfChange) {
    // From gold 50, gems 100 and nothing counted yet.
    const ledger_case cases[] = {
        {"earn_gold", [](store_record& s) { earn_gold(s, 7); }, 57, 7, 100, 0, 0},
        {"gift_gold", [](store_record& s) { gift_gold(s, 1000); }, 1050, 0, 100, 0, 0},
        {"spend_gold", [](store_record& s) { spend_gold(s, 20); }, 30, 0, 100, 0, 0},
        {"earn_run_gems", [](store_record& s) { earn_run_gems(s, 3); }, 50, 0, 103, 3, 3},
        {"earn_gems", [](store_record& s) { earn_gems(s, 4); }, 50, 0, 104, 4, 0},
        {"gift_gems", [](store_record& s) { gift_gems(s, 200); }, 50, 0, 300, 0, 0},
        {"spend_gems", [](store_record& s) { spend_gems(s, 60); }, 50, 0, 40, 0, 0},
    };
    for (const ledger_case& c : cases) {
        store_record s;
        s.gold = 50;
        c.act(s);
        EXPECT_EQ(s.gold, c.gold) << c.name;
        EXPECT_EQ(s.gold_earned, c.gold_earned) << c.name;
        EXPECT_EQ(s.gems, c.gems) << c.name;
        EXPECT_EQ(s.gems_earned, c.gems_earned) << c.name;
        EXPECT_EQ(s.gems_earned_run, c.gems_earned_run) << c.name;
    }
}

// The run's bonus replaces the gems the run counted, and is paid and counted once.
TEST(Economy, TheRunBonusReplacesTheRunsCountAndIsPaidOnce) {
    store_record s;
    earn_run_gems(s, 12);
    pay_run_bonus(s, 90);
    EXPECT_EQ(s.gems_earned_run, 90);
    EXPECT_EQ(s.gems, 100 + 12 + 90);
    EXPECT_EQ(s.gems_earned, 12 + 90);
}

TEST(Economy, HealthRisesAndFallsWithinItsMaximumOnlyWhereTheVerbSaysSo) {
    store_record s;
    s.maxhp = 100;
    s.hp = 90;
    heal(s, 25);
    EXPECT_EQ(s.hp, 115);  // capped by the run controller's next step
    cap_health(s);
    EXPECT_EQ(s.hp, 100);
    hurt(s, 30.5);
    EXPECT_EQ(s.hp, 69.5);
    heal_up_to_max(s, 10);
    EXPECT_EQ(s.hp, 79.5);
    heal_up_to_max(s, 50);
    EXPECT_EQ(s.hp, 100);
    hurt(s, 60);
    heal_fully(s);
    EXPECT_EQ(s.hp, 100);
    gain_xp(s, 30);
    spend_xp(s, 25);
    EXPECT_EQ(s.xp, 5);
}

}  // namespace
}  // namespace qv
