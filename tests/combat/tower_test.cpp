#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/battle_fixture.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_weapons.h"
#include "combat/weapon_arrow.h"
#include "run/wave_gen.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::battle_fixture;

TEST(Tower, LookFollowsTheHealthLeft) {
    struct row {
        double hp;
        int look;
    };
    // A mark reached by sums of tenths counts as reached.
    const row rows[] = {{100, 0}, {45, 0},         {45 - 1e-12, 0}, {44.9, 1},
                        {25, 1},  {25 - 1e-12, 1}, {24.9, 2},       {0, 2}};
    for (const row& r : rows) EXPECT_EQ(tower::look_for(r.hp, 100), r.look) << r.hp;
}

// A projectile that stays where it is put, so the contact lasts as long as the test wants.
enemy_weapon_melee& still_blow(battle_fixture& f, tower& t, double damage, double reflected) {
    auto& w = f.make<enemy_weapon_melee>(t.x, t.y - 20);
    w.move_speed = 0;
    w.attack_damage = damage;
    w.reflected = reflected;
    return w;
}

struct hurt_fixture : battle_fixture {
    hud& h = run_in_play();
    tower& t = place_tower();
    // Projectiles vanish once no enemy is left; one stands far off, held by a pause.
    def_enemy* far_enemy = static_cast<def_enemy*>(make_named("enemy_boneguard", -2000, 330));
    hurt_fixture() { s().hp = s().maxhp = 100; }
};

TEST(Tower, DefenseTakesItsShareAndTheRedNumberIsRounded) {
    struct row {
        double damage, defense, loss;
        double shown;
    };
    const row rows[] = {{4, 25, 3, 3}, {1.2, 0, 1.2, 1}, {10, 50, 5, 5}, {2.5, 0, 2.5, 2}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.damage);
        hurt_fixture f;
        f.s().defense = r.defense;
        f.h.play.paused = true;
        auto& w = still_blow(f, f.t, r.damage, 0);
        f.steps(1);
        EXPECT_NEAR(f.s().hp, 100 - r.loss, 1e-9);
        EXPECT_FALSE(w.alive());
        auto* shown = f.g->first<effect_show_damage_player>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->myDamage, r.shown);
        EXPECT_EQ(f.h.damaged_daily, 1);
        EXPECT_EQ(f.sound.count("sfx_tower_hit"), 1);
    }
}

TEST(Tower, BlowDuringTheCooldownWaitsInsideAndHurtsWhenItEnds) {
    hurt_fixture f;
    f.h.play.paused = true;
    still_blow(f, f.t, 10, 0);
    f.steps(1);
    EXPECT_EQ(f.s().hp, 90);
    auto& second = still_blow(f, f.t, 10, 0);
    int hurt_at = 0;
    for (int i = 1; i <= 20 && !hurt_at; ++i) {
        f.steps(1);
        if (f.s().hp < 90) hurt_at = i;
        if (!hurt_at) {
            EXPECT_TRUE(second.alive());
        }
    }
    EXPECT_EQ(f.s().hp, 80);
    EXPECT_GE(hurt_at, 9);
    EXPECT_LE(hurt_at, 10);
}

TEST(Tower, ReflectedProjectileNeverHurtsAndZigzagsThrough) {
    hurt_fixture f;
    f.h.play.paused = true;
    auto& w = still_blow(f, f.t, 50, 1);
    w.direction = 30;
    f.steps(1);
    EXPECT_EQ(w.direction, 330);
    f.steps(1);
    EXPECT_EQ(w.direction, 30);
    f.steps(3);
    EXPECT_EQ(f.s().hp, 100);
    EXPECT_TRUE(w.alive());
    EXPECT_EQ(f.g->count<effect_reflect>(), 5);    // one for every step of contact
    EXPECT_EQ(f.g->count<effect_blueburst>(), 1);  // the burst only the first time
    EXPECT_EQ(f.h.damaged_daily, 0);
}

TEST(Tower, FlatShotStaysFlatWhenReflected) {
    for (double heading : {0.0, 180.0}) {
        hurt_fixture f;
        f.h.play.paused = true;
        auto& w = still_blow(f, f.t, 5, 1);
        w.direction = heading;
        f.steps(3);
        EXPECT_EQ(w.direction, heading);
    }
}

TEST(Tower, ProjectileReflectRollFollowsTheReflectStat) {
    battle_fixture f;
    f.make_named("enemy_boneguard", -2000, 0);
    f.s().mirror = 0;
    f.s().reflect = 100;
    EXPECT_EQ(f.make<enemy_weapon_ranged>(0, 0).reflected, 1);
    f.s().reflect = 0;
    EXPECT_EQ(f.make<enemy_weapon_ranged>(0, 0).reflected, 0);
}

TEST(Tower, ProjectilesVanishWhenTheLastEnemyIsGone) {
    battle_fixture f;
    auto* e = static_cast<def_enemy*>(f.make_named("enemy_boneguard", -2000, 0));
    auto& w = f.make<enemy_weapon_ranged>(100, 100);
    f.steps(2);
    EXPECT_TRUE(w.alive());
    e->hp = 0;
    e->destroy();
    f.steps(1);
    EXPECT_FALSE(w.alive());
}

struct firing_fixture : battle_fixture {
    hud& h = run_in_play();
    tower& t = place_tower();
};

TEST(Tower, FiresAtTheNearestEnemyInRangeOnItsReload) {
    struct row {
        double attack_speed, game_speed;
        int period;
    };
    // 1.6 as the attack speed upgrade reaches it: 24 steps of 0.025, a hair short of 1.6.
    const double upgraded = [] {
        double a = 1;
        for (int i = 0; i < 24; ++i) a += 0.025;
        return a;
    }();
    const row rows[] = {{1, 1, 60}, {1, 2, 30}, {1.6, 1, 24}, {upgraded, 1, 24}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.period);
        firing_fixture f;
        f.s().attack_range = 120;
        f.s().attack_speed = r.attack_speed;
        f.s().game_speed = r.game_speed;
        f.s().attack_damage = 0;  // the target must outlive the shots
        auto* e = static_cast<def_enemy*>(f.make_named("enemy_boneguard", 300, 330));
        e->mySpeed = e->baseSpeed = 0;
        e->timer[6] = -1;
        int shots = 0;
        long long first = -1, second = -1;
        for (int i = 0; i < 3 * r.period + 5 && second < 0; ++i) {
            f.g->step();
            int now = f.g->count<weapon_arrow>() + f.g->count<effect_show_damage>();
            if (now > shots) {
                (first < 0 ? first : second) = f.g->step_count();
                shots = now;
            }
        }
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_EQ(second - first, r.period);
        EXPECT_NEAR(f.t.focus_direction, 0, 1e-9);
    }
}

TEST(Tower, NearestOutOfReachBlocksAFartherOneInReach) {
    firing_fixture f;
    f.s().attack_range = 100;
    f.t.focus_direction = 123;
    // The nearer by position stands 130 to the right; the bigger golem further away reaches
    // within range with its box.
    auto* near = static_cast<def_enemy*>(f.make_named("enemy_goblin", 240 + 135, 330));
    auto* big = static_cast<def_enemy*>(f.make_named("enemy_boss_golem", 240, 330 + 140));
    for (def_enemy* e : {near, big}) e->timer[6] = -1;
    ASSERT_LT(f.t.box_distance_to(*big), 100);
    ASSERT_GT(f.t.box_distance_to(*near), 100);
    f.steps(5);
    EXPECT_EQ(f.g->count<weapon_arrow>(), 0);
    EXPECT_EQ(f.t.focus_direction, 123);
}

TEST(Tower, HoldsFireWhilePausedButKeepsReloading) {
    firing_fixture f;
    f.s().attack_speed = 1;
    auto* e = static_cast<def_enemy*>(f.make_named("enemy_boneguard", 300, 330));
    e->timer[6] = -1;
    f.t.reload = 40;
    f.h.play.paused = true;
    f.steps(50);
    EXPECT_EQ(f.g->count<weapon_arrow>(), 0);
    EXPECT_LE(f.t.reload, 0);
    f.h.play.paused = false;
    f.steps(1);
    EXPECT_EQ(f.g->count<weapon_arrow>(), 1);  // at once after the pause
}

TEST(Tower, RangeRingFadesInAndFollowsTheRange) {
    firing_fixture f;
    auto* ring = f.g->first<show_range>();
    ASSERT_NE(ring, nullptr);
    f.steps(100);
    EXPECT_LE(ring->image_alpha, 1e-9);
    f.steps(200);
    EXPECT_NEAR(ring->image_alpha, 0.15, 1e-9);
    f.s().attack_range = 150;
    recording_renderer rec(f.fonts);
    rec.begin_frame({});
    ring->on_draw(rec);
    rec.end_frame();
    std::vector<double> radii;
    for (const auto& c : rec.calls())
        if (c.k == draw_call::what::circle) radii.push_back(c.radius);
    std::sort(radii.begin(), radii.end());
    EXPECT_EQ(radii, (std::vector<double>{155, 156, 157, 158, 159, 161, 162, 163}));
}

// Where the day's waves bring each kind in: ordinary kinds on the ring around the tower, from
// every side and at both ends of their distances, the small slime where a slime may split,
// and each boss at its own spot, level with the tower.
struct placement {
    std::string kind;
    double dx, dy;
};
std::vector<placement> wave_placements() {
    std::vector<placement> out;
    for (const wave_rule& r : wave_rules())
        for (int theta = 0; theta < 360; theta += 15) {
            const double c = std::cos(theta * M_PI / 180), s = std::sin(theta * M_PI / 180);
            for (auto [dx, dy] : {std::pair{r.x_min, r.y_min}, std::pair{r.x_max, r.y_max}}) {
                out.push_back({r.kind, dx * c, -dy * s});
                if (std::string_view(r.kind) == "enemy_slime")
                    out.push_back({"enemy_slime_small", dx * c + 12, -dy * s - 12});
            }
        }
    for (const boss_try& b : boss_tries()) out.push_back({b.kind, b.dx, b.dy});
    return out;
}

// Moves the enemy straight toward the tower, a pixel at a time, as it walks in on an open
// field, until `arrived` holds.
template <class Arrived>
void walk_in(def_enemy& e, const tower& t, Arrived arrived) {
    const double d = std::hypot(t.x - e.x, t.y - e.y);
    const double ux = (t.x - e.x) / d, uy = (t.y - e.y) / d;
    for (int i = 0; i < d && !arrived(); ++i) e.x += ux, e.y += uy;
}

TEST(Tower, AnArrowFiredAtEveryKindWhereWavesPutItHitsIt) {
    constexpr double tower_range = 200;  // beyond every enemy's reach, so each is shot
    std::set<std::string> kinds_seen;
    for (const placement& p : wave_placements()) {
        kinds_seen.insert(p.kind);
        // Shot where the tower first reaches it, and again where it stops to attack.
        for (bool at_its_reach : {false, true}) {
            SCOPED_TRACE(p.kind + " from " + std::to_string(p.dx) + ", " + std::to_string(p.dy) +
                         (at_its_reach ? " at its reach" : " at the tower's range"));
            firing_fixture f;
            f.s().attack_range = tower_range;
            f.s().attack_damage = 0.001;
            f.s().current_stage = 10;
            auto* e = static_cast<def_enemy*>(f.make_named(p.kind, f.t.x + p.dx, f.t.y + p.dy));
            ASSERT_NE(e, nullptr);
            e->timer[6] = -1;  // stands where it is put
            walk_in(*e, f.t, [&] {
                return at_its_reach ? e->box_distance_to(f.t.x, f.t.y) < e->attack_range
                                    : f.t.box_distance_to(*e) <= tower_range;
            });
            f.steps(1);
            ASSERT_EQ(f.g->count<weapon_arrow>(), 1);
            f.t.reload = 1e9;  // that one arrow only
            for (int i = 0; i < 300 && f.g->count<weapon_arrow>() > 0; ++i) f.g->step();
            EXPECT_LT(e->hp, e->maxHP);
        }
    }
    EXPECT_EQ(kinds_seen.size(), 21u);
}
}  // namespace
}  // namespace qv
