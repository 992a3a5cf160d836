// The built-in player's watch on whether play goes on.
#include "autoplay/liveness.h"

#include <gtest/gtest.h>

#include <limits>

#include "combat/battle_fixture.h"
#include "combat/groups.h"

namespace qv {
namespace {

struct watched : test::battle_fixture {
    liveness_watch watch;
    hud& h = run_in_play();
    tower& t = place_tower();
    // Steps as the player does: a look, then the step.
    void play(
        int n, const std::function<void()>& each = [] {}) {
        for (int i = 0; i < n; ++i) {
            each();
            watch.look(*g);
            g->step();
        }
    }
};

TEST(Liveness, AnEnemyInRangeWhoseHealthNeverFallsIsTold) {
    for (bool hurt : {true, false}) {
        SCOPED_TRACE(hurt);
        watched f;
        f.h.spawn = 40;  // a day long enough that only the enemy can be told
        f.s().attack_damage = 5, f.s().attack_range = 150;
        auto* e = static_cast<def_enemy*>(f.make_named("enemy_goblin", f.t.x + 60, f.t.y));
        e->hp = e->maxHP = 20;
        // Untouched by the tower's arrows, as when they passed through it.
        // Four arrows a second apart are its due, four times over with the flight: 1104 steps.
        f.play(1300, [&] {
            f.s().hp = f.s().maxhp;
            if (!hurt && e->alive()) e->hp = e->maxHP;
        });
        EXPECT_EQ(f.watch.faults(), hurt ? 0 : 1);
        EXPECT_EQ(e->alive(), !hurt);
    }
}

TEST(Liveness, ANumberThatBecomesNoNumberIsToldOnce) {
    watched f;
    // An edited save may bring an infinity in: that is what it holds, not play going wrong.
    f.s().gems = std::numeric_limits<double>::infinity();
    f.play(5);
    EXPECT_EQ(f.watch.faults(), 0);
    f.s().gold = std::numeric_limits<double>::quiet_NaN();
    f.s().xp = std::numeric_limits<double>::infinity();
    f.play(5);
    EXPECT_EQ(f.watch.faults(), 2);
}

TEST(Liveness, APauseWithNothingToEndItIsTold) {
    for (bool resumable : {true, false}) {
        SCOPED_TRACE(resumable);
        watched f;
        f.h.play.paused = true;
        if (resumable) f.make_named("btn_resume", 240, 400);
        f.play(liveness_watch::stuck_steps + 5);
        EXPECT_EQ(f.watch.faults(), resumable ? 0 : 1);
    }
}

TEST(Liveness, ADayThatDoesNotEndIsToldOnce) {
    watched f;
    // Nothing left to come and the field clear, but the day cycle held still: the day never
    // turns.
    f.play(2000);
    EXPECT_EQ(f.watch.faults(), 1);
}

}  // namespace
}  // namespace qv
