/*
 * Pins the numbers of the enemy kinds: growth of health and damage by day, speed and reach,
 * bestiary counters, name placement and collision with obstacles. Enemies are created by name on a
 * fresh record and inspected without running a step, so the checks see the state that creation,
 * death or drawing leaves. The day must be set before creation, since health and damage are worked
 * out then. The all_kinds table drives four of the tests, so a change to an enemy's numbers has to
 * be matched in its row.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/battle_fixture.h"
#include "combat/drops.h"
#include "combat/enemy.h"

namespace qv {
namespace {

using test::battle_fixture;

// Damage adds D / 5 to the base and a further one just past day 100: the goblin has 1 + 20 = 21 on
// day 100 and 1 + 20.2 + 1 = 22.2 on day 101. Its health goes from 1 + 100 to 1 + 2 x 101 = 203
// between the same two days. Bosses pass health marks earlier: Boneheads add 49 on day 49 but 2 x
// 50 on day 50.
TEST(EnemyScaling, HealthAndDamageByDay) {
    struct row {
        const char* kind;
        double day;
        double health, damage;
    };
    // The slime queen's base damage is D / 4 rounded: 2.5 gives 2 on day 10 and 7.5 gives 8 on day
    // 30. The carbuncle's extra health of D / 2 is not rounded, so day 51 adds 25.5.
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
        // A new enemy starts at rest and invisible; it gets its walking speed and fades in only as
        // steps run.
        EXPECT_EQ(e->mySpeed, 0);
        EXPECT_EQ(e->reload, 0);
        EXPECT_EQ(e->image_alpha, 0);
    }
}

// Every kind as the rest of the game knows it: label, bestiary counter, boss and flying, and
// its fighting numbers. Health and damage are worked out by hand for day 30, where D / 2,
// D / 3 and D / 4 all differ, 7.5 rounds to 8 and no extra health or damage mark is passed:
// base health + 30, base damage + 6.
struct kind_case {
    const char* kind;
    const char* label;
    double store_record::*slain;
    bool boss, flying;
    // Compared with baseSpeed, attack_range and attack_speed; the last is the value reload is set
    // to after an attack.
    double speed, range, every;
    const char* attack;
    double health30, damage30;
};
using s = store_record;
// Health reads as a fixed base, then a part that grows with the day, then the day itself: the
// carbuncle has 60 + 30 / 2 + 30 = 105, the mushkin 6 + 8 + 30 = 44 with 7.5 rounded up. Boss
// bases are multiples of the day, such as 90 * 30.
const kind_case all_kinds[] = {
    {"enemy_bonearcher", "Bone Archer", &s::slain_bonearcher, false, false, 0.55, 120, 170,
     "ranged", 1 + 30, 1 + 6},
    {"enemy_boneguard", "Bone Guard", &s::slain_boneguard, false, false, 0.8, 32, 180, "melee",
     1 + 30, 1 + 6},
    {"enemy_carbuncle", "Carbuncle", &s::slain_carbuncle, false, true, 0.42, 140, 220, "ranged",
     60 + 15 + 30, 1 + 6},
    {"enemy_elfarcher", "Elf Archer", &s::slain_elfarcher, false, false, 0.45, 160, 210, "ranged",
     30 + 30, 1 + 6},
    {"enemy_ghoul", "Ghoul", &s::slain_ghoul, false, true, 0.4, 44, 160, "ranged", 13 + 3 + 30,
     1 + 6},
    {"enemy_goblin", "Gobline", &s::slain_goblin, false, false, 1.7, 24, 100, "melee", 1 + 30,
     1 + 6},
    {"enemy_mushkin", "Mushkin", &s::slain_mushkin, false, false, 0.5, 20, 150, "melee", 6 + 8 + 30,
     1 + 6},
    {"enemy_oakder", "Oakder", &s::slain_oakder, false, false, 0.3, 50, 150, "melee", 16 + 30,
     3 + 6},
    {"enemy_slime", "Slime", &s::slain_slime, false, false, 0.4, 20, 170, "melee", 7 + 8 + 30,
     1 + 6},
    {"enemy_slime_small", "Small Slime", &s::slain_slimesmall, false, false, 0.36, 20, 200, "melee",
     3 + 6 + 30, 1 + 6},
    {"enemy_sludger", "Sludger", &s::slain_sludger, false, false, 0.45, 28, 160, "melee",
     28 + 10 + 30, 1 + 6},
    {"enemy_boss_boneheads", "Boss Boneheads", &s::slain_boneheads, true, false, 0.3, 45, 280,
     "melee", 90 * 30 + 30, 10 + 6},
    {"enemy_boss_darkapprentice", "Boss Dark Apprentice", &s::slain_darkapprentice, true, true, 0.3,
     110, 240, "ranged", 100 * 30 + 30, 10 + 6},
    {"enemy_boss_darkone", "Boss Dark One", &s::slain_darkone, true, false, 0.25, 96, 250, "melee",
     300 * 30 + 30, 15 + 6},
    {"enemy_boss_dragoon", "Boss Dragoon", &s::slain_dragoon, true, true, 0.3, 120, 200, "ranged",
     32 * 30 + 30, 10 + 6},
    {"enemy_boss_eyemon", "Boss Eyemon", &s::slain_eyemon, true, true, 0.33, 90, 220, "ranged",
     60 * 30 + 30, 10 + 6},
    {"enemy_boss_golem", "Boss Golem", &s::slain_golem, true, false, 0.2, 50, 300, "melee",
     150 * 30 + 30, 15 + 6},
    {"enemy_boss_hamelot", "Boss Hamelot", &s::slain_hamelot, true, false, 0.25, 40, 220, "melee",
     45 * 30 + 30, 10 + 6},
    {"enemy_boss_skullbat", "Boss Skullbat", &s::slain_skullbat, true, true, 0.35, 90, 190,
     "ranged", 36 * 30 + 30, 10 + 6},
    {"enemy_boss_slimequeen", "Boss Slime Queen", &s::slain_slimequeen, true, false, 0.24, 48, 250,
     "melee", 50 * 30 + 30, 8 + 6},
    {"enemy_boss_spworm", "Boss Spworm", &s::slain_spworm, true, true, 1, 115, 240, "ranged",
     50 * 30 + 30, 10 + 6},
};

TEST(EnemyRoster, EveryKindHasItsFightingNumbers) {
    for (const kind_case& k : all_kinds) {
        SCOPED_TRACE(k.kind);
        battle_fixture f;
        // The last two columns hold for day 30 alone, so the day is set before the enemy is
        // created.
        f.s().current_stage = 30;
        auto* e = static_cast<def_enemy*>(f.make_named(k.kind, 100, 100));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->baseSpeed, k.speed);
        EXPECT_EQ(e->attack_range, k.range);
        EXPECT_EQ(e->attack_speed, k.every);
        EXPECT_EQ(e->attack_type, k.attack);
        EXPECT_NEAR(e->maxHP, k.health30, 1e-9);
        EXPECT_NEAR(e->attack_damage, k.damage30, 1e-9);
    }
}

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
        // With hp at zero destroy() pays out at once. The fixture is new for each kind, so the
        // totals below must be exactly one.
        e->destroy();
        EXPECT_EQ(f.s().*k.slain, before + 1);
        EXPECT_EQ(f.s().enemies_slain, 1);
        EXPECT_EQ(f.s().enemies_slain_run, 1);
        EXPECT_EQ(f.s().bosses_slain, k.boss ? 1 : 0);
        EXPECT_EQ(f.sound.count(k.boss ? "sfx_boss_destroy" : "sfx_enemy_die"), 1);
        // A boss leaves one coin just like a common kind; what sets its death apart here is the
        // sound and the eight big hits.
        EXPECT_EQ(f.g->count<coin>(), 1);
        EXPECT_EQ(f.count_named("show_big_hit"), k.boss ? 8 : 0);
    }
}

// Every name over a health bar is read whole, even for a boss standing at the field's edge.
TEST(EnemyRoster, NamesAtTheFieldsEdgesStayInsideIt) {
    for (const kind_case& k : all_kinds) {
        for (const double px : {0.0, 240.0, 480.0}) {
            SCOPED_TRACE(std::string(k.kind) + " at " + std::to_string(px));
            battle_fixture f;
            auto* e = static_cast<def_enemy*>(f.make_named(k.kind, px, 300));
            ASSERT_NE(e, nullptr);
            e->hp = e->maxHP / 2;  // the bar and its name show
            recording_renderer r(f.fonts);
            f.g->draw(r);
            int shown = 0;
            for (const draw_call& d : r.calls()) {
                if (d.k != draw_call::what::text || d.name != k.label) continue;
                // The width is measured with the same metrics the game was given. At px 0 a name
                // left at px - 28 would start outside the field and fail the first check.
                const double w = f.fonts.text_width(d.font, d.name);
                EXPECT_GE(d.x1, 0);
                EXPECT_LE(d.x1 + w, canvas_w);
                ++shown;
            }
            // Without this count the bounds above would also pass when no name was drawn at all.
            EXPECT_EQ(shown, 2);  // the name and its shadow
            if (px == 240.0) {
                // In the middle of the field it stands where it always did.
                for (const draw_call& d : r.calls())
                    if (d.k == draw_call::what::text && d.name == k.label) {
                        EXPECT_TRUE(d.x1 == px - 28 || d.x1 == px - 26) << d.x1;
                    }
            }
        }
    }
}

TEST(EnemyRoster, GroundBossesAloneIgnoreObstacles) {
    for (const kind_case& k : all_kinds) {
        SCOPED_TRACE(k.kind);
        battle_fixture f;
        entity* e = f.make_named(k.kind, 100, 100);
        bool with_solids = false;
        for (kind_id id : e->collision_kinds()) with_solids |= id == id_of<def_solid>();
        // False just for a boss that does not fly: the golem must lack def_solid, while the goblin
        // and the flying dragoon must have it.
        EXPECT_EQ(with_solids, !(k.boss && !k.flying));
    }
}

}  // namespace
}  // namespace qv
