#include <gtest/gtest.h>

#include <cmath>

#include "combat/battle_fixture.h"
#include "combat/enemy.h"
#include "combat/enemy_weapons.h"

namespace qv {
namespace {

using test::battle_fixture;

struct field_fixture : battle_fixture {
    hud& h = run_in_play();
    tower& t = place_tower();
    template <class T = def_enemy>
    T& enemy(std::string_view kind, double x, double y) {
        return *static_cast<T*>(make_named(kind, x, y));
    }
};

TEST(EnemyBehaviour, StandsStillForThirtyStepsAndFadesInThenWalksIn) {
    field_fixture f;
    auto& e = f.enemy("enemy_boneguard", 240, 330 + 400);
    const double y0 = e.y;
    f.steps(20);
    EXPECT_EQ(e.image_alpha, 1);
    EXPECT_EQ(e.image_xscale, 1);  // faces right until it first turns
    f.steps(9);
    EXPECT_EQ(e.y, y0);
    f.steps(5);
    EXPECT_EQ(e.mySpeed, e.baseSpeed);
    EXPECT_LT(e.y, y0);
}

TEST(EnemyBehaviour, FarAwayItComesInAtTripleSpeed) {
    field_fixture f;
    auto& far = f.enemy("enemy_goblin", 240 - 1500, 330);
    auto& near = f.enemy("enemy_goblin", 240 + 400, 330);
    f.steps(31);  // both may walk now
    const double fx = far.x, nx = near.x;
    f.steps(10);
    EXPECT_NEAR(far.x - fx, 10 * 3 * 1.7, 1e-6);
    EXPECT_NEAR(nx - near.x, 10 * 1.7, 1e-6);
    EXPECT_EQ(far.image_xscale, 1);
    EXPECT_EQ(near.image_xscale, -1);  // walking left, mirrored
}

TEST(EnemyBehaviour, StopsAtItsReachAndStrikesFromALittleBeyond) {
    field_fixture f;
    f.s().attack_range = -1;  // the tower holds fire
    auto& e = f.enemy("enemy_goblin", 240 + 200, 330);
    f.steps(200);
    const double reach = e.box_distance_to(f.t.x, f.t.y);
    EXPECT_LE(reach, e.attack_range);
    EXPECT_GT(reach, e.attack_range - 2);
    EXPECT_EQ(e.image_speed, 0);  // a ground kind stands on its first frame
    EXPECT_EQ(e.image_index, 0);
    EXPECT_GE(f.g->count<enemy_weapon_melee>() + int(f.s().hp < f.s().maxhp), 1);
}

TEST(EnemyBehaviour, PauseFreezesItEvenWithNoHealthLeft) {
    field_fixture f;
    auto& e = f.enemy("enemy_boneguard", 240 + 300, 330);
    f.steps(40);
    f.h.play.paused = true;
    e.hp = 0;
    e.damaged = 15;
    const double x0 = e.x;
    f.steps(30);
    EXPECT_TRUE(e.alive());
    EXPECT_EQ(e.x, x0);
    EXPECT_EQ(e.damaged, 15);
    f.h.play.paused = false;
    f.steps(1);
    EXPECT_EQ(f.count_named("enemy_boneguard"), 0);
    EXPECT_EQ(f.s().slain_boneguard, 1);
}

TEST(EnemyBehaviour, KnockbackPushesAwayFromTheTowerOnce) {
    field_fixture f;
    auto& e = f.enemy("enemy_boneguard", 240 + 300, 330);
    e.timer[6] = -1;  // keeps standing, so only the push moves it
    e.knockback = 12;
    f.steps(1);
    EXPECT_NEAR(e.x, 240 + 312, 1e-9);
    EXPECT_EQ(e.knockback, 0);
    f.steps(1);
    EXPECT_NEAR(e.x, 240 + 312, 1e-9);
}

TEST(EnemyBehaviour, OverlappingEnemiesMoveApartEvenOnTheSameSpot) {
    field_fixture f;
    f.h.play.paused = true;  // separation goes on during a pause
    auto& a = f.enemy("enemy_boneguard", 400, 600);
    auto& b = f.enemy("enemy_boneguard", 400, 600);
    f.steps(30);
    EXPECT_GT(std::abs(a.x - b.x), 10);
    EXPECT_NEAR(a.x + b.x, 800, 1);  // each one pixel a step, to opposite sides
}

TEST(EnemyBehaviour, GroundKindsAreHeldOffObstaclesAndFlyersPassOver) {
    field_fixture f;
    f.make_named("solid_rock", 100, 330);
    auto& walker = f.enemy("enemy_boneguard", 105, 330);
    auto& flyer = f.enemy("enemy_ghoul", 100, 330);
    f.h.play.paused = true;
    f.steps(1);
    EXPECT_EQ(walker.x, 107);  // back where it was, then off to the side it came from
    EXPECT_EQ(flyer.y, 330);
}

TEST(EnemyBehaviour, OneStartingOnAnObstacleWorksItsWayOffAndWalksIn) {
    // Every way out of an obstacle touches it at first; none may hold the enemy for good.
    // A ground kind pushed off, a flyer that steers around, a ground boss with no push and a
    // flying boss; on each obstacle, from each side of it, and right on top of it.
    const char* walkers[] = {"enemy_goblin", "enemy_ghoul", "enemy_boss_golem",
                             "enemy_boss_dragoon"};
    const char* obstacles[] = {"solid_rock", "solid_stump", "solid_bush"};
    const double sides[][2] = {{0, 250}, {0, -250}, {250, 0}, {-250, 0}};
    for (const char* kind : walkers)
        for (const char* solid : obstacles)
            for (const auto& side : sides)
                for (int place = 0; place < 5; ++place) {
                    SCOPED_TRACE(std::string(kind) + " on " + solid + " placed " +
                                 std::to_string(place) + " from " + std::to_string(side[0]) + ", " +
                                 std::to_string(side[1]));
                    field_fixture f;
                    f.s().attack_range = -1;  // the tower holds fire
                    entity& o = *f.make_named(solid, f.t.x + side[0], f.t.y + side[1]);
                    auto& e = f.enemy(kind, o.x, o.y);
                    // Overlapping the obstacle's edge by one pixel, or centred on it.
                    const box ob = o.bbox(), eb = e.bbox();
                    if (place == 0) e.x += ob.right - 1 - eb.left;
                    if (place == 1) e.x -= eb.right - (ob.left + 1);
                    if (place == 2) e.y += ob.bottom - 1 - eb.top;
                    if (place == 3) e.y -= eb.bottom - (ob.top + 1);
                    ASSERT_TRUE(e.overlaps_any(id_of<def_solid>()));
                    auto in_reach = [&] {
                        return e.box_distance_to(f.t.x, f.t.y) < e.attack_range;
                    };
                    for (int i = 0; i < 2000 && !in_reach(); ++i) f.g->step();
                    EXPECT_TRUE(in_reach());
                }
}

TEST(EnemyBehaviour, SlimeSplitsIntoTwoHalfSizeSmallSlimes) {
    field_fixture f;
    f.s().current_stage = 20;
    auto& slime = f.enemy("enemy_slime", 240 + 300, 330);
    slime.hp = 0;
    f.steps(1);
    EXPECT_EQ(f.s().slain_slime, 1);
    ASSERT_EQ(f.count_named("enemy_slime_small"), 2);
    auto* small = f.first_named<def_enemy>("enemy_slime_small");
    EXPECT_LE(std::abs(small->x - 540), 12);
    EXPECT_EQ(small->maxHP, 3 + 4 + 20);  // scaled by the day it is born on
    EXPECT_EQ(small->reload, 0);
    f.steps(1);
    EXPECT_EQ(small->image_xscale, 0.5);
    EXPECT_EQ(small->image_yscale, 0.5);
    const box b = small->bbox();
    const sprite_def* spr = small->sprite;
    EXPECT_NEAR(b.right - b.left, (spr->box.right - spr->box.left) * 0.5, 1e-9);
    // A small slime dies into its own counter and does not split again.
    small->hp = 0;
    f.steps(1);
    EXPECT_EQ(f.s().slain_slimesmall, 1);
    EXPECT_EQ(f.count_named("enemy_slime_small"), 1);
}

TEST(EnemyBehaviour, ASlimeTakenAwayAliveDoesNotSplit) {
    field_fixture f;
    auto& slime = f.enemy("enemy_slime", 540, 330);
    slime.destroy();
    EXPECT_EQ(f.count_named("enemy_slime_small"), 0);
    EXPECT_EQ(f.s().slain_slime, 0);
}

TEST(EnemyBehaviour, SlimeQueenBreedsAboutOneSlimeInTenBeats) {
    field_fixture f;
    f.h.play.paused = true;  // her heartbeat goes on during a pause
    f.enemy("enemy_boss_slimequeen", 240 - 600, 330);
    f.steps(60 * 200);
    const int slimes = f.count_named("enemy_slime");
    EXPECT_GT(slimes, 5);
    EXPECT_LT(slimes, 40);
}

TEST(EnemyBehaviour, MushkinHopsOnlyAtMiddleDistance) {
    struct row {
        double dx;
        bool hops;
    };
    const row rows[] = {{300, true}, {20, false}, {900, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.dx);
        field_fixture f;
        f.h.play.paused = true;
        auto& m = f.enemy("enemy_mushkin", 240 + r.dx, 330);
        const double x0 = m.x, y0 = m.y;
        f.steps(60);
        EXPECT_EQ(m.x != x0 || m.y != y0, r.hops);
        if (r.hops) {
            EXPECT_LE(std::abs(m.x - x0), 10);
            EXPECT_LE(std::abs(m.y - y0), 10);
        }
    }
}

TEST(EnemyBehaviour, AttackAimsFromItsFeetAndCarriesItsDamage) {
    field_fixture f;
    f.s().current_stage = 10;
    auto& archer = f.enemy("enemy_bonearcher", 240 - 100, 330);
    f.steps(1);
    auto* shot = f.g->first<enemy_weapon_ranged>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->y, 330 - 24);
    EXPECT_EQ(shot->direction, 0);
    EXPECT_EQ(shot->attack_damage, archer.attack_damage);
    EXPECT_EQ(archer.reload, archer.attack_speed);
}

}  // namespace
}  // namespace qv
