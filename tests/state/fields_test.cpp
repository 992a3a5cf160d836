/*
 * Checks the table of record fields against the record it describes, then the functions that
 * start, reset and print that record. The tests walk field_table() and reach each field through
 * its row's member pointer, scalar or array, so a newly added row is covered without a new test.
 * Most reset tests fill the record with values no start would give, call one reset, and compare
 * the result with the row's start value or with a copy taken beforehand. A few tests spell out
 * names and numbers by hand, so an error in the table itself can't pass unnoticed.
 */
#include "state/fields.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

using sr = store_record;

// Fills every field with a value no start gives it.
store_record scrambled() {
    store_record s;
    // Counts up by one per value, giving 1001.5, 1002.5 and so on. No two fields or array elements
    // match, so a value that lands in the wrong field shows.
    double v = 1000.5;
    for (const field_row& row : field_table()) {
        if (row.array != nullptr) {
            for (double& x : s.*row.array) x = (v += 1);
        } else {
            s.*row.scalar = (v += 1);
        }
    }
    // The version has no row in the table, so the loop above doesn't reach it.
    s.version = "stale";
    return s;
}

std::string dump(const store_record& s) {
    std::ostringstream out;
    dump_store(s, out);
    return out.str();
}

// A scalar comes back as a list of one, so both shapes of row compare with a plain ==.
std::vector<double> values_of(const store_record& s, const field_row& row) {
    if (row.array == nullptr) return {s.*row.scalar};
    return {(s.*row.array).begin(), (s.*row.array).end()};
}

bool holds_start_value(const store_record& s, const field_row& row) {
    if (row.array == nullptr) return s.*row.scalar == row.start_value;
    for (double x : s.*row.array) {
        if (x != row.start_value) return false;
    }
    return true;
}

TEST(FieldTable, StartValuesAgreeWithTheRecordsInitialisers) {
    // Built without start_store, so this reads the member initialisers alone and holds them to the
    // table's start values.
    const store_record fresh;
    for (const field_row& row : field_table()) {
        EXPECT_TRUE(holds_start_value(fresh, row)) << row.name;
    }
    EXPECT_EQ(fresh.version, game_version);
}

TEST(FieldTable, NamesKeysAndMembersAreEachListedOnce) {
    std::set<std::string_view> names, keys;
    const auto rows = field_table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
        EXPECT_TRUE(keys.insert(rows[i].key).second) << rows[i].key;
        // Exactly one of the two pointers is set: the row fails if both are null or both are set.
        EXPECT_NE(rows[i].scalar == nullptr, rows[i].array == nullptr) << rows[i].name;
        // Member pointers have equality but no ordering, so they can't go into a set like the
        // names; each row is compared with the ones before it instead. A scalar row never equals
        // an array row, whose scalar pointer is null.
        for (std::size_t j = 0; j < i; ++j) {
            const bool same = rows[i].scalar != nullptr ? rows[i].scalar == rows[j].scalar
                                                        : rows[i].array == rows[j].array;
            EXPECT_FALSE(same) << rows[i].name << " and " << rows[j].name;
        }
    }
}

TEST(FieldTable, OnlyTheProgramsOwnFlagsStayOutOfTheFile) {
    std::set<std::string_view> unsaved;
    for (const field_row& row : field_table()) {
        if (!row.saved) unsaved.insert(row.name);
    }
    // A new field left out of the save must be added here too.
    EXPECT_EQ(unsaved, (std::set<std::string_view>{"show_rating", "story_scene", "limitbreak",
                                                   "devMode", "hold_dev"}));
}

TEST(GameStart, EveryFieldReturnsToItsStartValue) {
    store_record s = scrambled();
    start_store(s);
    // Comparing the printed text also covers the version, which a walk over the table would miss.
    EXPECT_EQ(dump(s), dump(store_record{}));
}

// The two resets touch disjoint sets of fields, and between them cover all but the start fields.
TEST(Resets, EachTouchesOnlyItsOwnFields) {
    const store_record before = scrambled();
    for (field_owner owner : {field_owner::progress, field_owner::run}) {
        store_record s = before;
        owner == field_owner::progress ? reset_progress(s) : reset_run(s);
        for (const field_row& row : field_table()) {
            // Rows with a copied_from take another field's value, not their start value, so they
            // are passed over here. Rows of any other owner, including those neither reset owns,
            // must come through unchanged.
            if (row.owner == owner && row.copied_from == nullptr) {
                EXPECT_TRUE(holds_start_value(s, row)) << row.name;
            } else if (row.owner != owner) {
                EXPECT_EQ(values_of(s, row), values_of(before, row)) << row.name;
            }
        }
    }
}

TEST(Resets, ProgressResetLeavesTheRunInProgress) {
    store_record s;
    s.current_stage = 14;
    s.gold = 320;
    s.attack_damage = 40;
    s.crop_state[3] = 5;
    s.perk_lvl_zen = 2;
    s.gems = 5000;
    s.card_temple = 3;
    s.total_runs = 9;
    s.challenge_a = 5;
    s.code_mulrex = 1;
    reset_progress(s);
    EXPECT_EQ(s.current_stage, 14);
    EXPECT_EQ(s.gold, 320);
    EXPECT_EQ(s.attack_damage, 40);
    EXPECT_EQ(s.crop_state[3], 5);
    EXPECT_EQ(s.perk_lvl_zen, 2);
    // Progress goes back to start values, which aren't all zero: gems return to 100 and
    // challenge_a to 1.
    EXPECT_EQ(s.gems, 100);
    EXPECT_EQ(s.card_temple, 0);
    EXPECT_EQ(s.total_runs, 0);
    EXPECT_EQ(s.challenge_a, 1);
    EXPECT_EQ(s.code_mulrex, 0);
}

TEST(Resets, RunStartsFromThePermanentBases) {
    store_record s;
    s.perm_maxhp = 150;
    s.perm_attack_damage = 7;
    s.maxhp = 90;
    s.hp = 12;
    reset_run(s);
    EXPECT_EQ(s.maxhp, 150);
    // Health fills to the new maximum of 150, not to the 90 the old run had.
    EXPECT_EQ(s.hp, 150);
    EXPECT_EQ(s.attack_damage, 7);
}

// Written out pair by pair, independently of the table, so a miswired row shows.
TEST(Resets, EveryRunStatCopiesItsOwnBase) {
    const struct {
        double sr::*base;
        double sr::*stat;
        const char* name;
    } pairs[] = {
        {&sr::perm_attack_speed, &sr::attack_speed, "attack_speed"},
        {&sr::perm_attack_damage, &sr::attack_damage, "attack_damage"},
        {&sr::perm_attack_range, &sr::attack_range, "attack_range"},
        {&sr::perm_knockback, &sr::knockback, "knockback"},
        {&sr::perm_maxhp, &sr::maxhp, "maxhp"},
        {&sr::perm_dodge_chance, &sr::dodge_chance, "dodge_chance"},
        {&sr::perm_regen, &sr::regen, "regen"},
        {&sr::perm_killgold, &sr::killgold, "killgold"},
        {&sr::perm_dailygem, &sr::dailygem, "dailygem"},
        {&sr::perm_dailygold, &sr::dailygold, "dailygold"},
        {&sr::perm_critical_chance, &sr::critical_chance, "critical_chance"},
        {&sr::perm_critical_multiplier, &sr::critical_multiplier, "critical_multiplier"},
        {&sr::perm_defense, &sr::defense, "defense"},
        {&sr::perm_lifesteal_chance, &sr::lifesteal_chance, "lifesteal_chance"},
        {&sr::perm_lifesteal_amount, &sr::lifesteal_amount, "lifesteal_amount"},
        {&sr::perm_interestrate, &sr::interestrate, "interestrate"},
        {&sr::perm_maxinterest, &sr::maxinterest, "maxinterest"},
        {&sr::perm_reflect, &sr::reflect, "reflect"},
        {&sr::perm_luck, &sr::luck, "luck"},
    };
    store_record s = scrambled();
    // The bases become 2.35, 3.35 and so on up to 20.35, far below the scrambled stats above 1000.
    // A stat that was skipped or took its neighbour's base therefore can't match.
    double v = 1.35;
    for (const auto& p : pairs) s.*p.base = (v += 1);
    // Taken before the reset, so a reset that altered a base would not go unnoticed by comparing
    // it with itself.
    const store_record bases = s;
    reset_run(s);
    for (const auto& p : pairs) EXPECT_EQ(s.*p.stat, bases.*p.base) << p.name;
    EXPECT_EQ(s.hp, s.maxhp);
}

TEST(Resets, RunLeavesProgressAndEmptiesBothArrays) {
    store_record s;
    s.gems = 4321;
    s.best_stage = 30;
    s.have_potion = 2;
    s.seed_pumpkin = 6;
    s.card_forager = 4;
    s.challenge_b = 7;
    s.crop_state.fill(9);
    s.crop_days.fill(3);
    s.focuspill = 2;
    s.limitbreak = 17;
    s.cost_killgold = 400;
    reset_run(s);
    EXPECT_EQ(s.gems, 4321);
    EXPECT_EQ(s.best_stage, 30);
    EXPECT_EQ(s.have_potion, 2);
    EXPECT_EQ(s.seed_pumpkin, 6);
    EXPECT_EQ(s.card_forager, 4);
    EXPECT_EQ(s.challenge_b, 7);
    EXPECT_EQ(s.crop_state, crop_array{});
    EXPECT_EQ(s.crop_days, crop_array{});
    EXPECT_EQ(s.focuspill, 0);
    // Kept out of the save file, yet still cleared with the run.
    EXPECT_EQ(s.limitbreak, 0);
    // A run's prices return to their start value, here 10, rather than to zero.
    EXPECT_EQ(s.cost_killgold, 10);
}

TEST(Dump, PrintsEveryFieldArraysByElementAndTheVersion) {
    store_record s;
    s.crop_state[3] = 7;
    s.hp = 73.5;
    const std::string text = dump(s);
    // The newline closing each entry pins the whole value: gems=1000 would not match the first
    // one.
    for (const char* line : {"gems=100\n", "crop_state[3]=7\n", "crop_days[24]=0\n", "hp=73.5\n",
                             "perm_critical_multiplier=1.25\n", "slain_elfarcher=0\n",
                             "devMode=0\n", "version=version 1.06\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    // The two array rows print one line per slot instead of one each, and the version adds the
    // last line. The total catches extra or missing lines that the searches above can't see.
    EXPECT_EQ(lines, field_table().size() - 2 + 2 * crop_slots + 1);
}

}  // namespace
}  // namespace qv
