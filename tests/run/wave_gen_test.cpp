#include "run/wave_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "run_fixture.h"
#include "shared/layout.h"

namespace qv {
namespace {

using test::run_fixture;

std::set<std::string> kinds_allowed_on(double day) {
    std::set<std::string> out;
    for (const wave_rule& r : wave_rules())
        if (r.allowed(day)) out.insert(r.kind);
    return out;
}

TEST(WaveGen, DayConditions) {
    struct row {
        double day;
        std::set<std::string> kinds;
    } rows[] = {
        {1, {"enemy_boneguard"}},
        {3, {"enemy_oakder", "enemy_boneguard"}},
        {5, {"enemy_boneguard"}},
        {4, {"enemy_boneguard", "enemy_mushkin"}},
        {6, {"enemy_oakder", "enemy_boneguard", "enemy_mushkin", "enemy_bonearcher"}},
        {10, {"enemy_boneguard", "enemy_mushkin", "enemy_bonearcher"}},
        {11, {"enemy_boneguard", "enemy_goblin"}},
        {14,
         {"enemy_boneguard", "enemy_mushkin", "enemy_bonearcher", "enemy_slime", "enemy_goblin"}},
        {15, {"enemy_oakder", "enemy_boneguard", "enemy_goblin"}},
        {16,
         {"enemy_boneguard", "enemy_mushkin", "enemy_bonearcher", "enemy_ghoul", "enemy_goblin"}},
        {40,
         {"enemy_boneguard", "enemy_mushkin", "enemy_bonearcher", "enemy_ghoul", "enemy_goblin"}},
        {44,
         {"enemy_boneguard", "enemy_mushkin", "enemy_bonearcher", "enemy_ghoul", "enemy_goblin",
          "enemy_sludger"}},
        {51, {"enemy_oakder", "enemy_boneguard", "enemy_ghoul", "enemy_goblin", "enemy_carbuncle"}},
        {60,
         {"enemy_oakder", "enemy_boneguard", "enemy_mushkin", "enemy_bonearcher", "enemy_ghoul",
          "enemy_goblin", "enemy_sludger", "enemy_carbuncle"}},
        {63,
         {"enemy_oakder", "enemy_boneguard", "enemy_slime", "enemy_ghoul", "enemy_goblin",
          "enemy_carbuncle", "enemy_elfarcher"}},
    };
    for (const row& r : rows) EXPECT_EQ(kinds_allowed_on(r.day), r.kinds) << "day " << r.day;
}

struct spawned {
    std::string kind;
    double x, y;
};

std::vector<spawned> enemies_in(game& g) {
    std::vector<spawned> out;
    g.each<def_enemy>([&](def_enemy& e) {
        out.push_back({std::string(e.kind_name()), e.x, e.y});
        e.destroy();
    });
    return out;
}

const wave_rule& rule_of(const std::string& kind) {
    for (const wave_rule& r : wave_rules())
        if (kind == r.kind) return r;
    throw std::runtime_error("no rule for " + kind);
}

TEST(WaveGen, EnemiesComeOnTheirRingAllFromTheCallsDirection) {
    run_fixture f(7);
    hud& h = f.make_hud();
    h.play.paused = true;  // only these calls bring enemies, not the controller's own ticks
    f.s().current_stage = 14;
    int made = 0, several = 0;
    for (int call = 0; call < 3000; ++call) {
        h.spawn = 1;
        wave_gen(h);
        std::vector<spawned> got = enemies_in(*f.g);
        // Every rule rolls even once the count is used up.
        EXPECT_EQ(h.spawn, 1 - double(got.size()));
        made += int(got.size());
        if (got.size() > 1) ++several;
        for (const spawned& e : got) {
            const wave_rule& r = rule_of(e.kind);
            double dx = e.x - layout::tower_x, dy = layout::tower_y - e.y;
            // Inside the outer ellipse of the ring, outside the inner one.
            EXPECT_LE(std::pow(dx / r.x_max, 2) + std::pow(dy / r.y_max, 2), 1 + 1e-9);
            EXPECT_GE(std::pow(dx / r.x_min, 2) + std::pow(dy / r.y_min, 2), 1 - 1e-9);
            // One direction per call: every enemy of the call is on the same side.
            EXPECT_EQ(std::signbit(dx), std::signbit(got[0].x - layout::tower_x));
            EXPECT_EQ(std::signbit(dy), std::signbit(layout::tower_y - got[0].y));
        }
        f.steps(1);
    }
    EXPECT_GT(made, 0);
    EXPECT_GT(several, 0);  // about one call in ninety brings two or more
}

TEST(WaveGen, NothingWhenTheWaveIsDone) {
    run_fixture f;
    hud& h = f.make_hud();
    for (double left : {0.0, -2.0}) {
        h.spawn = left, h.spawnBoss = 0;
        for (int i = 0; i < 200; ++i) wave_gen(h);
        EXPECT_FALSE(f.g->exists<def_enemy>());
        EXPECT_EQ(h.spawn, left);
    }
}

TEST(WaveGen, TheBossComesOnTheFirstCall) {
    struct row {
        double day;
        const char* boss;  // null: any of the rolled bosses
    } rows[] = {{90, "enemy_boss_darkapprentice"},
                {100, "enemy_boss_darkone"},
                {200, "enemy_boss_darkone"},
                {300, "enemy_boss_darkone"},
                {20, nullptr},
                {190, nullptr}};
    for (const row& r : rows) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            run_fixture f(seed);
            hud& h = f.make_hud();
            f.s().current_stage = r.day;
            h.spawn = 0, h.spawnBoss = 1;
            wave_gen(h);
            EXPECT_EQ(h.spawnBoss, 0);
            std::vector<spawned> got = enemies_in(*f.g);
            ASSERT_EQ(got.size(), 1u) << "day " << r.day;
            if (r.boss) {
                EXPECT_EQ(got[0].kind, r.boss) << "day " << r.day;
            }
            EXPECT_TRUE(got[0].kind.starts_with("enemy_boss_"));
            EXPECT_LT(got[0].x, layout::tower_x);  // every boss comes from the left
        }
    }
}

TEST(WaveGen, BossPositions) {
    for (const boss_try& b : boss_tries()) {
        EXPECT_LT(b.dx, 0) << b.kind;
        EXPECT_EQ(b.dy, std::string(b.kind) == "enemy_boss_golem" ? -44 : 0) << b.kind;
    }
    run_fixture f;
    hud& h = f.make_hud();
    f.s().current_stage = 100;
    h.spawnBoss = 1, h.spawn = 0;
    wave_gen(h);
    std::vector<spawned> got = enemies_in(*f.g);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].x, layout::tower_x - 1000);
    EXPECT_EQ(got[0].y, layout::tower_y);
}

// The share of each boss on ordinary boss days: the first try to succeed in a round wins, and
// a round without a winner starts again.
std::map<std::string, double> exact_shares() {
    std::map<std::string, double> share;
    double none = 1, total = 0;
    for (const boss_try& b : boss_tries()) {
        if (!b.may_roll(20)) continue;
        share[b.kind] = none * b.chance / 100;
        total += share[b.kind];
        none *= 1 - b.chance / 100;
    }
    for (auto& [k, v] : share) v /= total;
    return share;
}

TEST(WaveGen, BossSharesOnOrdinaryBossDays) {
    // The shares a player sees over many boss days.
    const std::map<std::string, double> documented = {
        {"enemy_boss_dragoon", 0.157},    {"enemy_boss_hamelot", 0.152},
        {"enemy_boss_spworm", 0.168},     {"enemy_boss_boneheads", 0.133},
        {"enemy_boss_slimequeen", 0.122}, {"enemy_boss_eyemon", 0.104},
        {"enemy_boss_golem", 0.088},      {"enemy_boss_skullbat", 0.075}};
    std::map<std::string, double> exact = exact_shares();
    ASSERT_EQ(exact.size(), documented.size());
    for (const auto& [kind, p] : documented) EXPECT_NEAR(exact[kind], p, 0.0006) << kind;

    // Drawn the way the game draws them: with n draws each share stays within 5.5 standard
    // deviations of its value except with a chance below one in a million for all eight.
    const int n = 200000;
    run_fixture f(20261222);
    std::map<std::string, int> seen;
    for (int i = 0; i < n; ++i) {
        ++seen[pick_boss(20, f.g->random()).kind];
    }
    for (const auto& [kind, p] : exact) {
        double sd = std::sqrt(p * (1 - p) / n);
        EXPECT_NEAR(double(seen[kind]) / n, p, 5.5 * sd) << kind;
    }
}

}  // namespace
}  // namespace qv
