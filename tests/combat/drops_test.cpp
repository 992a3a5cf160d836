/*
 * Checks what a dying enemy pays and leaves behind, and how coins, gems, items and seeds reach the
 * player's record. Enemies are mostly killed by setting their health to zero and calling destroy,
 * which settles the rewards at once without a game step. Pick-ups need steps instead: currency
 * flies to the tower, while items and seeds wait for a touch or for their time to run out. The
 * tests compare the record before and after, and look through the game's instances for what was
 * spawned.
 */
#include <gtest/gtest.h>

#include "combat/battle_fixture.h"
#include "combat/drops.h"
#include "combat/enemy.h"
#include "items/item_pickups.h"
#include "items/item_seed.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::battle_fixture;

// Steps until the pick-up has reached the tower, at most `limit`.
template <class T>
int flight(battle_fixture& f, T& p, int limit = 200) {
    // The pick-up is followed by its serial, taken before the first step, so the search does not
    // need to touch an object that may already be gone.
    const long long serial = p.serial();
    for (int n = 1; n <= limit; ++n) {
        f.steps(1);
        bool alive = false;
        for (const auto& e : f.g->instances()) alive |= e->serial() == serial && e->alive();
        if (!alive) return n;
    }
    // Not arrived within the limit; being negative, it also fails a caller's check for a minimum
    // flight time.
    return -1;
}

TEST(Drops, CoinsAndGemsPayOnArrival) {
    struct row {
        const char* kind;
        double type;
        double gold, gems;  // paid, with the kill gold at 7 when the coin lands
    };
    const row rows[] = {{"coin", 0, 7, 0}, {"coin", 1, 1, 0}, {"gem", 0, 0, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " " + std::to_string(int(r.type)));
        battle_fixture f;
        f.run_in_play().play.paused = true;  // they fly during a pause too
        f.place_tower();
        store_record& s = f.s();
        // Differs from the 7 set in mid-flight, so a coin that fixed its worth at the start would
        // pay 3 and fail.
        s.killgold = 3;
        const double gold = s.gold, gems = s.gems;
        auto* p = static_cast<currency_pickup*>(f.make_named(r.kind, 240 + 150, 330 + 80));
        p->type = r.type;
        f.steps(5);
        EXPECT_EQ(s.gold, gold);  // nothing until it arrives
        s.killgold = 7;           // the kill gold as it is on arrival counts
        // More than ten further steps shows a real flight, not a payment on the spot.
        EXPECT_GT(flight(f, *p), 10);
        EXPECT_EQ(s.gold, gold + r.gold);
        EXPECT_EQ(s.gold_earned, r.gold);
        EXPECT_EQ(s.gems, gems + r.gems);
        EXPECT_EQ(s.gems_earned, r.gems);
        EXPECT_EQ(s.gems_earned_run, r.gems);
    }
}

// Returns an enemy with no health left but not yet destroyed. The caller's destroy() then counts
// as a kill, which it would not do with health remaining.
def_enemy& dead(battle_fixture& f, const char* kind) {
    auto* e = static_cast<def_enemy*>(f.make_named(kind, 300, 300));
    e->hp = 0;
    return *e;
}

TEST(Drops, ExperienceWithWisdomPerkAndPotion) {
    struct row {
        double perk, potion, xp;
    };
    // A kill gives 1, and the perk adds its level: 1 + 2 = 3. The potion adds 1 however many are
    // in stock, so three potions without the perk give 2, not 4.
    const row rows[] = {{0, 0, 1}, {2, 0, 3}, {2, 1, 4}, {0, 3, 2}};
    for (const row& r : rows) {
        battle_fixture f;
        f.s().xp = 0;
        f.s().perk_lvl_wisdom = r.perk;
        f.s().wisdompotion = r.potion;
        dead(f, "enemy_goblin").destroy();
        EXPECT_EQ(f.s().xp, r.xp);
    }
}

TEST(Drops, DeathLeavesBloodGoreAndSmoke) {
    battle_fixture f;
    dead(f, "enemy_goblin").destroy();
    EXPECT_GE(f.count_named("blood_splatter"), 1);
    EXPECT_EQ(f.count_named("gore"), 2);
    EXPECT_EQ(f.count_named("effect_smoke_small"), 1);
    // A second game, so that the goblin's smoke is not counted with the boss's.
    battle_fixture boss;
    dead(boss, "enemy_boss_golem").destroy();
    EXPECT_EQ(boss.count_named("effect_smoke_small"), 11);
}

// Removal with health left is no kill: no counter moves and no coin appears.
TEST(Drops, AnEnemyStillAliveIsNotPaidFor) {
    battle_fixture f;
    auto* e = static_cast<def_enemy*>(f.make_named("enemy_goblin", 300, 300));
    e->destroy();
    EXPECT_EQ(f.s().enemies_slain, 0);
    EXPECT_EQ(f.s().slain_goblin, 0);
    EXPECT_EQ(f.g->count<coin>(), 0);
}

TEST(Drops, BossSlayerChallengeCountsUpToItsGoal) {
    battle_fixture f;
    store_record& s = f.s();
    s.challenge_b = 0;
    s.lvl_bossslayer = 1;
    s.goal_bossslayer = 0;
    for (int i = 0; i < 2; ++i) dead(f, "enemy_boss_hamelot").destroy();
    EXPECT_EQ(s.goal_bossslayer, 2);
    EXPECT_EQ(s.challenge_flag, 0);
    dead(f, "enemy_boss_hamelot").destroy();
    EXPECT_EQ(s.challenge_flag, 1);
    // A kill beyond the goal of 3 still raises the total of bosses slain, but the challenge
    // counter stays where it is.
    dead(f, "enemy_boss_hamelot").destroy();
    EXPECT_EQ(s.goal_bossslayer, 3);
    EXPECT_EQ(s.bosses_slain, 4);
}

TEST(Drops, ItemDropChanceGrowsWithLuck) {
    // The chance is in percent and gains half a point per point of luck: 2.5 + 10 * 0.5 = 7.5.
    EXPECT_DOUBLE_EQ(item_drop_chance(0), 2.5);
    EXPECT_DOUBLE_EQ(item_drop_chance(10), 7.5);
    // Over many kills with luck 0 about one in forty leaves an item.
    battle_fixture f;
    f.s().luck = 0, f.s().luckyclover = 0;
    for (int i = 0; i < 4000; ++i) dead(f, "enemy_goblin").destroy();
    int items = 0;
    for (const auto& e : f.g->instances())
        items += e->alive() && e->kind_name().starts_with("item_");
    // About 100 items are expected from 4000 kills at 2.5 percent. The bounds lie some four
    // standard deviations away on either side, wide enough for chance but too narrow for a doubled
    // or halved rate.
    EXPECT_GT(items, 60);
    EXPECT_LT(items, 145);
}

TEST(Drops, EveryDropIsAPickUpThatExists) {
    battle_fixture f;
    // Any entity will do here, as it merely lends its position to the drop.
    entity& at = *f.make_named("solid_rock", 50, 60);
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int before = int(f.g->instances().size());
        spawn_item(at);
        // Exactly one new instance per call is also what makes back() below the item just dropped.
        ASSERT_EQ(int(f.g->instances().size()), before + 1);
        const entity& made = *f.g->instances().back();
        EXPECT_EQ(made.x, 50);
        ++seen[std::string(made.kind_name())];
    }
    EXPECT_EQ(seen.size(), 9u);
    // The potion stands twice in the list.
    EXPECT_GT(seen["item_potion"], 2 * seen["item_mirror"] - 120);
}

TEST(Pickups, EachItemGoesIntoItsStockByTouchOrByItself) {
    for (const item_pickup_row& row : item_pickup_rows()) {
        SCOPED_TRACE(row.kind);
        for (bool touched : {false, true}) {
            battle_fixture f;
            // The row names its stock as a pointer to a member of the record, so one loop serves
            // every kind of item.
            const double before = f.s().*row.stock;
            auto* p = f.make_named(row.kind, 200, 200);
            ASSERT_NE(p, nullptr);
            if (touched) {
                f.g->queue_input({raw_input::kind::press, 200, 200, {}, {}});
                f.steps(1);
            } else {
                // One step short of the item's own time of 300, to show that it is not collected
                // early.
                f.steps(299);
                EXPECT_EQ(f.s().*row.stock, before);
                f.steps(1);
            }
            EXPECT_EQ(f.s().*row.stock, before + 1);
            auto* text = f.g->first<show_get_item>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->myReward.text, row.got_text);
            EXPECT_EQ(f.sound.count("sfx_click"), 1);
            // The collected item is looked for one step later, after its text and sound have been
            // checked.
            f.steps(1);
            EXPECT_EQ(f.count_named(row.kind), 0);
        }
    }
}

TEST(Pickups, SeedWaitsWhileHeldAndIsCollectedJustAfter) {
    battle_fixture f;
    auto* p = static_cast<item_seed*>(f.make_named("item_seed", 200, 200));
    // The seed entry supplies both the counter and the name used below, so the test cannot go on
    // without it.
    ASSERT_NE(p->seed, nullptr);
    const double before = f.s().*(p->seed->count);
    const std::string name(p->seed->name);
    f.g->queue_input({raw_input::kind::press, 200, 200, {}, {}});
    // An untouched seed would have been collected at step 300, so it is the held press that keeps
    // the count unchanged here.
    f.steps(320);  // held well past its own time
    EXPECT_EQ(f.s().*(p->seed->count), before);
    f.g->queue_input({raw_input::kind::release, 200, 200, {}, {}});
    f.steps(4);
    EXPECT_EQ(f.s().*(p->seed->count), before + 1);
    auto* text = f.g->first<show_get_item>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->myReward.text, "+1 " + name + " Seed");
    EXPECT_EQ(text->x, 200 - 42);
}

TEST(Pickups, UntouchedSeedIsCollectedAfterItsTime) {
    battle_fixture f;
    auto* p = static_cast<item_seed*>(f.make_named("item_seed", 200, 200));
    const double before = f.s().*(p->seed->count);
    f.steps(300);
    EXPECT_EQ(f.s().*(p->seed->count), before + 1);
}

}  // namespace
}  // namespace qv
