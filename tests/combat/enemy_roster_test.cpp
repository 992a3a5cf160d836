#include <gtest/gtest.h>

#include "combat/battle_fixture.h"
#include "combat/drops.h"
#include "combat/enemy.h"

namespace qv {
namespace {

using test::battle_fixture;

TEST(EnemyScaling, HealthAndDamageByDay) {
    struct row {
        const char* kind;
        double day;
        double health, damage;
    };
    const row rows[] = {
        {"enemy_goblin", 1, 2, 1.2},
        {"enemy_goblin", 120, 361, 26},
        // Health marks are inclusive, damage marks strict.
        {"enemy_goblin", 100, 101, 21},
        {"enemy_goblin", 101, 203, 22.2},
        {"enemy_boss_golem", 110, 16940, 55 + 22 + 1},
        // Bosses: 12 x D on top of the base by day 500, 22 x D by day 900.
        {"enemy_boss_hamelot", 500, 45 * 500 + 12 * 500, 167 + 100 + 1},
        {"enemy_boss_skullbat", 900, 36 * 900 + 22 * 900, 300 + 180 + 3},
        {"enemy_boss_boneheads", 49, 90 * 49 + 49, 16 + 49.0 / 5},
        {"enemy_boss_boneheads", 50, 90 * 50 + 100, 17 + 10},
        // Base values that use the day themselves, rounded halves to even.
        {"enemy_boss_slimequeen", 10, 500 + 10, 2 + 2},
        {"enemy_boss_slimequeen", 30, 1500 + 30, 8 + 6},
        {"enemy_ghoul", 5, 13 + 5, 1 + 1},
        {"enemy_ghoul", 15, 15 + 15, 1 + 3},
        {"enemy_carbuncle", 51, 60 + 25.5 + 51, 1 + 10.2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " day " + std::to_string(int(r.day)));
        battle_fixture f;
        f.s().current_stage = r.day;
        auto* e = static_cast<def_enemy*>(f.make_named(r.kind, 0, 0));
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->maxHP, r.health, 1e-9);
        EXPECT_EQ(e->hp, e->maxHP);
        EXPECT_NEAR(e->attack_damage, r.damage, 1e-9);
        EXPECT_EQ(e->mySpeed, 0);
        EXPECT_EQ(e->reload, 0);
        EXPECT_EQ(e->image_alpha, 0);
    }
}

// Every kind as the rest of the game knows it: label, bestiary counter, boss and flying.
struct kind_case {
    const char* kind;
    const char* label;
    double store_record::*slain;
    bool boss, flying;
};
using s = store_record;
const kind_case all_kinds[] = {
    {"enemy_bonearcher", "Bone Archer", &s::slain_bonearcher, false, false},
    {"enemy_boneguard", "Bone Guard", &s::slain_boneguard, false, false},
    {"enemy_carbuncle", "Carbuncle", &s::slain_carbuncle, false, true},
    {"enemy_elfarcher", "Elf Archer", &s::slain_elfarcher, false, false},
    {"enemy_ghoul", "Ghoul", &s::slain_ghoul, false, true},
    {"enemy_goblin", "Gobline", &s::slain_goblin, false, false},
    {"enemy_mushkin", "Mushkin", &s::slain_mushkin, false, false},
    {"enemy_oakder", "Oakder", &s::slain_oakder, false, false},
    {"enemy_slime", "Slime", &s::slain_slime, false, false},
    {"enemy_slime_small", "Small Slime", &s::slain_slimesmall, false, false},
    {"enemy_sludger", "Sludger", &s::slain_sludger, false, false},
    {"enemy_boss_boneheads", "Boss Boneheads", &s::slain_boneheads, true, false},
    {"enemy_boss_darkapprentice", "Boss Dark Apprentice", &s::slain_darkapprentice, true, true},
    {"enemy_boss_darkone", "Boss Dark One", &s::slain_darkone, true, false},
    {"enemy_boss_dragoon", "Boss Dragoon", &s::slain_dragoon, true, true},
    {"enemy_boss_eyemon", "Boss Eyemon", &s::slain_eyemon, true, true},
    {"enemy_boss_golem", "Boss Golem", &s::slain_golem, true, false},
    {"enemy_boss_hamelot", "Boss Hamelot", &s::slain_hamelot, true, false},
    {"enemy_boss_skullbat", "Boss Skullbat", &s::slain_skullbat, true, true},
    {"enemy_boss_slimequeen", "Boss Slime Queen", &s::slain_slimequeen, true, false},
    {"enemy_boss_spworm", "Boss Spworm", &s::slain_spworm, true, true},
};

TEST(EnemyRoster, EveryKindDiesIntoItsOwnBestiaryCounter) {
    for (const kind_case& k : all_kinds) {
        SCOPED_TRACE(k.kind);
        battle_fixture f;
        auto* e = static_cast<def_enemy*>(f.make_named(k.kind, 100, 100));
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->is<def_enemy>());
        EXPECT_EQ(e->type, k.label);
        EXPECT_EQ(e->boss, k.boss ? 1 : 0);
        EXPECT_EQ(e->flying, k.flying ? 1 : 0);
        EXPECT_EQ(e->xp_drop, 1);
        const double before = f.s().*k.slain;
        e->hp = 0;
        e->destroy();
        EXPECT_EQ(f.s().*k.slain, before + 1);
        EXPECT_EQ(f.s().enemies_slain, 1);
        EXPECT_EQ(f.s().enemies_slain_run, 1);
        EXPECT_EQ(f.s().bosses_slain, k.boss ? 1 : 0);
        EXPECT_EQ(f.sound.count(k.boss ? "sfx_boss_destroy" : "sfx_enemy_die"), 1);
        EXPECT_EQ(f.g->count<coin>(), 1);
        EXPECT_EQ(f.count_named("show_big_hit"), k.boss ? 8 : 0);
    }
}

TEST(EnemyRoster, GroundBossesAloneIgnoreObstacles) {
    for (const kind_case& k : all_kinds) {
        SCOPED_TRACE(k.kind);
        battle_fixture f;
        entity* e = f.make_named(k.kind, 100, 100);
        bool with_solids = false;
        for (kind_id id : e->collision_kinds()) with_solids |= id == id_of<def_solid>();
        EXPECT_EQ(with_solids, !(k.boss && !k.flying));
    }
}

}  // namespace
}  // namespace qv
