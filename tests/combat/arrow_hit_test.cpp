/*
 * Exercises what an arrow does on meeting an enemy or an obstacle, and how arrows and reflected
 * projectiles move on the way there. A test fills the state record first and creates the arrow
 * afterwards, because the arrow takes its damage and knockback at launch. The hit tests then
 * either call resolve_arrow_hit directly, which settles the hit without a game step, or let the
 * game step until the arrow arrives. Results are read back from the enemy, from the record and
 * from the effects left among the game's instances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/battle_fixture.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_roster.h"
#include "combat/enemy_weapons.h"
#include "combat/weapon_arrow.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::battle_fixture;

// One arrow of base damage 5 and knockback 4 against a goblin or a golem.
struct hit_case {
    const char* name;
    bool boss = false;
    // The chance is in percent: the rows use 0 for no critical and 100 for a certain one, so
    // nothing depends on the random generator.
    double crit_chance = 0, crit_multiplier = 2;
    double perk_bossslayer = 0, card_bossslayer = 0;  // card level 0: not equipped
    // The default health of 100 out of 100 keeps a row well clear of the quarter at which last
    // resort sets in.
    double card_lastresort = 0, hp = 100, maxhp = 100;
    double perk_limitbreak = 0, limitbreak = 0;
    double dealt;
    double limitbreak_after = -1;  // -1: the count stays as it was
};

// The expected figures fix the order of the sums. Against a boss the bonuses 10 and 5 join the
// base 5 before the critical doubles it, giving 40; doubling the base first would give 25. Last
// resort adds 20 at 25 health of 100, and nothing at 25.1. With limit break owned, a count of 4
// makes this the fifth hit, which deals 15 and resets the count to 0, while a count of 2 merely
// becomes 3.
const hit_case hit_cases[] = {
    {.name = "plain", .dealt = 5, .limitbreak_after = 0},
    {.name = "critical", .crit_chance = 100, .dealt = 10, .limitbreak_after = 0},
    {.name = "boss slayer perk and card on a boss, critical",
     .boss = true,
     .crit_chance = 100,
     .perk_bossslayer = 2,
     .card_bossslayer = 1,
     .dealt = (5 + 10 + 5) * 2},
    {.name = "boss slayer does nothing to an ordinary enemy",
     .perk_bossslayer = 2,
     .card_bossslayer = 1,
     .dealt = 5},
    {.name = "last resort at exactly a quarter", .card_lastresort = 2, .hp = 25, .dealt = 25},
    {.name = "last resort just above a quarter", .card_lastresort = 2, .hp = 25.1, .dealt = 5},
    {.name = "limit break on the fifth hit",
     .perk_limitbreak = 1,
     .limitbreak = 4,
     .dealt = 15,
     .limitbreak_after = 0},
    {.name = "limit break counting",
     .perk_limitbreak = 3,
     .limitbreak = 2,
     .dealt = 5,
     .limitbreak_after = 3},
    {.name = "limit break not owned leaves the count",
     .limitbreak = 4,
     .dealt = 5,
     .limitbreak_after = 4},
};

TEST(ArrowHit, BonusesAndCriticalInOrder) {
    for (const hit_case& c : hit_cases) {
        SCOPED_TRACE(c.name);
        battle_fixture f;
        store_record& s = f.s();
        s.attack_damage = 5, s.knockback = 4;
        s.critical_chance = c.crit_chance, s.critical_multiplier = c.crit_multiplier;
        // Held at zero so that whatever a fresh record starts with cannot disturb the row's
        // figures.
        s.focuspill = 0, s.lifesteal_chance = 0, s.vampirefang = 0;
        s.perk_lvl_bossslayer = c.perk_bossslayer;
        // A slot holds the number of a card and the level is stored separately, so equipping a
        // card means setting both. The two cards use different slots and can therefore be worn
        // together.
        if (c.card_bossslayer > 0) s.card_slot_1 = 2, s.card_lvl_bossslayer = c.card_bossslayer;
        if (c.card_lastresort > 0) s.card_slot_2 = 3, s.card_lvl_lastresort = c.card_lastresort;
        s.hp = c.hp, s.maxhp = c.maxhp;
        s.perk_lvl_limitbreak = c.perk_limitbreak, s.limitbreak = c.limitbreak;

        auto* e = static_cast<def_enemy*>(
            f.make_named(c.boss ? "enemy_boss_golem" : "enemy_goblin", 300, 300));
        // Far more health than the largest hit of 40, so the enemy survives and its fields can be
        // checked afterwards.
        e->hp = e->maxHP = 1000;
        // Must come after the record is filled: a later change to attack_damage or knockback would
        // not reach this arrow.
        auto& a = f.make<weapon_arrow>(300, 300);
        EXPECT_EQ(a.attack_damage, 5);  // taken at launch

        EXPECT_DOUBLE_EQ(resolve_arrow_hit(a, *e), c.dealt);
        EXPECT_DOUBLE_EQ(e->hp, 1000 - c.dealt);
        EXPECT_EQ(e->damaged, 15);
        EXPECT_EQ(e->knockback, c.boss ? 0 : 4);  // bosses are never knocked back
        EXPECT_EQ(s.limitbreak, c.limitbreak_after < 0 ? c.limitbreak : c.limitbreak_after);
        // The arrow is spent within the call itself, with no game step in between.
        EXPECT_FALSE(a.alive());
        EXPECT_EQ(f.g->count<effect_criticalhit>(), c.crit_chance >= 100 ? 1 : 0);
        auto* shown = f.g->first<effect_show_damage>();
        // The pointer is read just below, so a missing damage text has to end the test here.
        ASSERT_NE(shown, nullptr);
        EXPECT_DOUBLE_EQ(shown->myDamage, c.dealt);
        EXPECT_EQ(shown->y, e->y - 8);
        EXPECT_EQ(f.sound.count("sfx_enemy_hit"), 1);
    }
}

// Three certain criticals, each with a new arrow and a new goblin, so the rewards must add up to
// exactly three times one hit.
TEST(ArrowHit, CriticalHitPaysTheCriticalCardsAndCountsHeadshots) {
    battle_fixture f;
    store_record& s = f.s();
    s.critical_chance = 100;
    s.card_slot_1 = 6, s.card_lvl_criticalgold = 2;
    s.card_slot_2 = 7, s.card_lvl_criticalheart = 1;
    s.card_slot_3 = 8, s.card_lvl_criticalxp = 3;
    // Starts two short of the goal of 15, so the third hit shows whether the counter runs past it.
    s.challenge_a = 2, s.lvl_headshotking = 0, s.goal_headshotking = 13;
    const double gold = s.gold, hp = s.hp, xp = s.xp;
    for (int i = 0; i < 3; ++i) {
        auto* e = static_cast<def_enemy*>(f.make_named("enemy_goblin", 300, 300));
        resolve_arrow_hit(f.make<weapon_arrow>(300, 300), *e);
    }
    // With the card at level 2 a hit pays 3 * 2 + 2 = 8 gold, 24 over the three hits. Health and
    // experience each gain 5 a hit, 15 in total.
    EXPECT_EQ(s.gold, gold + 3 * (3 * 2 + 2));
    EXPECT_EQ(s.gold_earned, 3 * (3 * 2 + 2));
    EXPECT_EQ(s.hp, hp + 3 * (1 + 4));
    EXPECT_EQ(s.xp, xp + 3 * (3 + 2));
    // The goal of 15 is reached on the second hit and the counter stops there.
    EXPECT_EQ(s.goal_headshotking, 15);
    EXPECT_EQ(s.challenge_flag, 1);
}

TEST(ArrowHit, LifestealHealsPastTheMaximumAndCountsTheVampire) {
    battle_fixture f;
    store_record& s = f.s();
    s.lifesteal_chance = 100, s.lifesteal_amount = 3;
    // Starting at full health means that any healing at all goes over the maximum.
    s.hp = s.maxhp;
    s.challenge_a = 5, s.goal_vampire = 0, s.lvl_vampire = 0;
    auto* e = static_cast<def_enemy*>(f.make_named("enemy_goblin", 300, 300));
    resolve_arrow_hit(f.make<weapon_arrow>(300, 300), *e);
    EXPECT_EQ(s.hp, s.maxhp + 3);  // the run controller caps it, not the arrow
    EXPECT_EQ(f.g->count<show_lifesteal>(), 1);
    EXPECT_EQ(s.goal_vampire, 1);
    // One heal counts towards the challenge but does not complete it.
    EXPECT_EQ(s.challenge_flag, 0);
}

// The arrows carry knockback 6 and 2, since the record is changed between the two launches. The
// second hit overwrites the first, leaving 2 and not the sum of 8 or the larger 6. No step runs in
// between, so the enemy has not yet used up the first push.
TEST(ArrowHit, SeveralHitsInOneStepKnockBackByTheLastOnly) {
    battle_fixture f;
    auto* e = static_cast<def_enemy*>(f.make_named("enemy_goblin", 300, 300));
    e->hp = e->maxHP = 100;
    f.s().knockback = 6;
    auto& first = f.make<weapon_arrow>(300, 300);
    f.s().knockback = 2;
    auto& second = f.make<weapon_arrow>(300, 300);
    resolve_arrow_hit(first, *e);
    resolve_arrow_hit(second, *e);
    EXPECT_EQ(e->knockback, 2);
}

TEST(ArrowHit, ArrowFlyingIntoAnEnemyHitsItOnceAndIsGone) {
    battle_fixture f;
    f.s().attack_damage = 3;
    auto* e = static_cast<def_enemy*>(f.make_named("enemy_boneguard", 300, 300));
    e->hp = e->maxHP = 100;
    // Stands two pixels from the first, so the arrow meets both at nearly the same moment.
    auto* other = static_cast<def_enemy*>(f.make_named("enemy_boneguard", 302, 300));
    other->hp = other->maxHP = 100;
    auto& a = f.make<weapon_arrow>(250, 290);
    a.direction = 0;
    f.steps(15);
    EXPECT_FALSE(a.alive());
    // The sum leaves open which of the two is hit, but a second hit on either would bring it down
    // to 194.
    EXPECT_EQ(e->hp + other->hp, 200 - 3);  // one enemy, once
}

TEST(ArrowHit, ObstacleStopsTheArrowWithSmoke) {
    battle_fixture f;
    f.make_named("solid_rock", 300, 300);
    auto& a = f.make<weapon_arrow>(250, 290);
    a.direction = 0;
    f.steps(15);
    EXPECT_FALSE(a.alive());
    EXPECT_GE(f.g->count<effect_smoke_small>(), 1);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(ArrowFlight, TrailsStartOnceClearOfTheTowerAndMarkALimitBreakHit) {
    struct row {
        double perk, count;
        int limit_trails;
    };
    // Marked trails need both the perk and a count of 4, that is, when the coming hit is the
    // fifth. The perk alone at count 3, or count 4 without the perk, leaves plain trails.
    const row rows[] = {{0, 4, 0}, {1, 3, 0}, {1, 4, 2}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.count);
        test::battle_fixture f;
        f.s().perk_lvl_limitbreak = r.perk, f.s().limitbreak = r.count;
        tower& t = f.place_tower();
        t.focus_direction = 0;
        auto& a = f.make<weapon_arrow>(t.x, t.y);
        f.steps(3);  // the first trail tick, still inside the tower
        EXPECT_EQ(f.g->count<effect_trail_arrow>(), 0);
        f.steps(14);  // two more ticks, now clear of it
        EXPECT_EQ(f.g->count<effect_trail_arrow>(), 2);
        EXPECT_EQ(f.g->count<effect_trail_arrow_limitbreak>(), r.limit_trails);
        // Flying level, the arrow keeps its depth; its trails lie one level over it.
        for (const auto& e : f.g->instances())
            if (e->alive() && e->kind_name().starts_with("effect_trail_arrow")) {
                EXPECT_EQ(e->depth, a.depth - 1);
            }
        // Three and then fourteen steps at 7 pixels each put the arrow 119 pixels to the right of
        // the tower.
        EXPECT_NEAR(a.x, t.x + 17 * 7, 1e-9);
        EXPECT_EQ(a.image_alpha, 1);
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// However fast the game runs, an arrow does not step over an enemy: every kind, every speed
// the settings offer, from several sides and distances, is hit by the first arrow that
// reaches it.
TEST(ArrowFlight, FirstArrowThatReachesAnEnemyHitsItAtEverySpeed) {
    const double angles[] = {0, 37, 90, 145, 180, 233, 270, 321};
    const double distances[] = {40, 57, 73, 96, 118, 163, 201};
    for (const enemy_row& row : enemy_roster()) {
        // Runs from 0.25 to 3 in quarters, which a double holds exactly.
        for (int quarter = 1; quarter <= 12; ++quarter) {
            const double speed = quarter * 0.25;
            for (double angle : angles) {
                for (double dist : distances) {
                    test::battle_fixture f;
                    f.s().game_speed = speed;
                    f.s().attack_damage = 1;
                    // No tower: the enemy stands where it is put.
                    auto* e = static_cast<def_enemy*>(f.make_named(row.kind, 240, 400));
                    ASSERT_NE(e, nullptr) << row.kind;
                    e->hp = e->maxHP = 1000;
                    const double rad = angle * M_PI / 180.0;
                    // Sets the arrow back from the enemy along its own line of flight. The sine is
                    // added because y grows downwards: at 90 degrees the arrow starts below the
                    // enemy and flies up.
                    auto& a = f.make<weapon_arrow>(240 - dist * std::cos(rad),
                                                   400 + dist * std::sin(rad));
                    a.direction = angle;
                    // The limit lets an arrow that misses fail the check below instead of looping
                    // for ever.
                    for (int i = 0; i < 300 && a.alive(); ++i) f.steps(1);
                    // Damage 1 turns the health into a hit counter: 1000 would be a miss and 998 a
                    // double hit.
                    EXPECT_EQ(e->hp, 999) << row.kind << " at speed " << speed << ", angle "
                                          << angle << ", distance " << dist;
                }
            }
        }
    }
}

// A reflected projectile already inside the tower keeps its whole move at speed 3: only what
// it did not touch where it set out stops it.
TEST(MissileFlight, WhatItAlreadyTouchesDoesNotHoldItBack) {
    test::battle_fixture f;
    f.s().game_speed = 3;
    tower& t = f.place_tower();
    f.make_named("enemy_goblin", 40, 40);  // a projectile lasts only while its wave does
    // Created at the tower's own position, so the two overlap before the first move.
    auto* p = static_cast<enemy_weapon*>(f.make_named("enemy_weapon_ranged", t.x, t.y));
    ASSERT_NE(p, nullptr);
    p->reflected = 1;
    p->direction = 0;
    const double x0 = p->x;
    f.steps(1);
    // The absolute value leaves the direction open; a projectile held back by the tower would have
    // covered less than three times its speed.
    EXPECT_NEAR(std::abs(p->x - x0), 3 * p->move_speed, 1e-9);
}

}  // namespace
}  // namespace qv
