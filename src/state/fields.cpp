/*
 * Describes the state record's numbers and crop arrays in one table and derives the resets, the
 * save keys and the text dump from it. A row's owner decides which reset touches it, and its saved
 * flag decides whether it gets a save key. start_store runs the three resets in the order their
 * copies need. save_slots flattens the saved rows into one key per stored value, and slot_value
 * leads from such a key back to the member. The table is constant, so pointers to its rows stay
 * valid throughout, and compile-time checks tie it to the record's size and the expected number of
 * keys.
 */
#include "state/fields.h"

#include <ostream>
#include <vector>

#include "state/numbers.h"

namespace qv {
namespace {

using sr = store_record;

// Row builders; QV_FIELD spells the name once so the text and the member cannot disagree.
#define QV_FIELD(member) #member, &sr::member

// Saved under its own name and set back by reset_progress alone. The step stays 0, as only
// reset_run looks at steps.
constexpr field_row progress(std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::progress, true, 0, nullptr};
}

// A progress field whose save key differs from its name.
constexpr field_row progress_keyed(std::string_view key, std::string_view name, double sr::*m,
                                   double value) {
    // The name is what dump_store prints and the key is what the save uses, so slain_spworm is
    // dumped under that name but saved as store.slain_spworm.
    return {name, key, m, nullptr, value, field_owner::progress, true, 0, nullptr};
}

// Belongs to the progress reset like its saved siblings, but build_save_slots skips it, so it gets
// no key.
constexpr field_row progress_unsaved(std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::progress, false, 0, nullptr};
}

// The step must be 1 to 5, the range reset_run walks; a row with any other step would keep its old
// value from run to run.
constexpr field_row run(int step, std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::run, true, step, nullptr};
}

// Here the scalar pointer is null and the array pointer set, the mark by which the rest of the
// code tells the two sorts of row apart. The start value 0 goes into each element.
constexpr field_row run_array(std::string_view name, crop_array sr::*m) {
    return {name, name, nullptr, m, 0, field_owner::run, true, 4, nullptr};
}

// Starts afresh with each run as saved run rows do, but leaves no key in the save.
constexpr field_row run_unsaved(int step, std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::run, false, step, nullptr};
}

// A run stat: reset_run copies it from another field; value is what a fresh game holds.
constexpr field_row run_copy(std::string_view name, double sr::*m, double sr::*from, double value) {
    // Step 2 belongs to these rows alone. Because the source pointer is set, reset_row copies from
    // it and does not read the value: with perm_attack_damage at 8, a new run starts at 8 and not
    // at the 5 written in the row.
    return {name, name, m, nullptr, value, field_owner::run, true, 2, from};
}

// Its owner keeps it out of both the progress and the run reset, so a new run leaves developer
// mode as it is.
constexpr field_row start_only(std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::start, false, 0, nullptr};
}

// The order of rows matters in two ways. It is the order of the save slots and of the dump, and
// within one reset step it is the order of the assignments, so maxhp has to stand before hp, which
// copies it. A new double in the record needs a row here, and if that row is saved, save_key_count
// has to grow with it.
constexpr field_row rows[] = {
    // Settings and program flags
    progress(QV_FIELD(color_scheme), 4),
    progress(QV_FIELD(game_speed), 1),
    progress(QV_FIELD(sfx_volume), 1),
    progress(QV_FIELD(bgm_volume), 1),
    progress(QV_FIELD(bonus_discord), 0),
    progress(QV_FIELD(ads_watched), 0),
    progress(QV_FIELD(starterpack), 0),
    // The plots, element by element
    run_array(QV_FIELD(crop_state)),
    run_array(QV_FIELD(crop_days)),
    // Challenges
    progress(QV_FIELD(challenge_a), 1),
    progress(QV_FIELD(challenge_b), 3),
    progress(QV_FIELD(challenge_c), 8),
    progress(QV_FIELD(challenge_flag), 0),
    progress(QV_FIELD(goal_bossslayer), 0),
    progress(QV_FIELD(lvl_bossslayer), 1),
    progress(QV_FIELD(goal_survivor), 0),
    progress(QV_FIELD(lvl_survivor), 1),
    progress(QV_FIELD(goal_headshotking), 0),
    progress(QV_FIELD(lvl_headshotking), 1),
    progress(QV_FIELD(goal_farmer), 0),
    progress(QV_FIELD(lvl_farmer), 1),
    progress(QV_FIELD(goal_fungi), 0),
    progress(QV_FIELD(lvl_fungi), 1),
    progress(QV_FIELD(goal_vampire), 0),
    progress(QV_FIELD(lvl_vampire), 1),
    progress(QV_FIELD(goal_healer), 0),
    progress(QV_FIELD(lvl_healer), 1),
    progress(QV_FIELD(goal_trader), 0),
    progress(QV_FIELD(lvl_trader), 1),
    progress(QV_FIELD(goal_tinkerer), 0),
    progress(QV_FIELD(lvl_tinkerer), 1),
    // Permanent bases
    progress(QV_FIELD(perm_attack_speed), 1),
    progress(QV_FIELD(perm_attack_damage), 5),
    progress(QV_FIELD(perm_attack_range), 120),
    progress(QV_FIELD(perm_knockback), 0),
    progress(QV_FIELD(perm_maxhp), 100),
    progress(QV_FIELD(perm_dodge_chance), 0),
    progress(QV_FIELD(perm_regen), 0),
    progress(QV_FIELD(perm_killgold), 1),
    progress(QV_FIELD(perm_dailygem), 0),
    progress(QV_FIELD(perm_dailygold), 0),
    progress(QV_FIELD(perm_critical_chance), 0),
    progress(QV_FIELD(perm_critical_multiplier), 1.25),
    progress(QV_FIELD(perm_defense), 0),
    progress(QV_FIELD(perm_lifesteal_chance), 0),
    progress(QV_FIELD(perm_lifesteal_amount), 1),
    progress(QV_FIELD(perm_luck), 0),
    progress(QV_FIELD(perm_reflect), 0),
    progress(QV_FIELD(perm_interestrate), 0),
    progress(QV_FIELD(perm_maxinterest), 25),
    progress(QV_FIELD(gems), 100),
    progress(QV_FIELD(max_gamespeed), 2),
    // Permanent upgrades: price in gems, then level
    progress(QV_FIELD(cost_perm_attack_damage), 50),
    progress(QV_FIELD(lvl_perm_attack_damage), 1),
    progress(QV_FIELD(cost_perm_attack_range), 50),
    progress(QV_FIELD(lvl_perm_attack_range), 1),
    progress(QV_FIELD(cost_perm_attack_speed), 200),
    progress(QV_FIELD(lvl_perm_attack_speed), 1),
    progress(QV_FIELD(cost_perm_max_health), 50),
    progress(QV_FIELD(lvl_perm_max_health), 1),
    progress(QV_FIELD(cost_perm_defense), 50),
    progress(QV_FIELD(lvl_perm_defense), 1),
    progress(QV_FIELD(cost_perm_critical_chance), 100),
    progress(QV_FIELD(lvl_perm_critical_chance), 1),
    progress(QV_FIELD(cost_perm_critical_multiplier), 50),
    progress(QV_FIELD(lvl_perm_critical_multiplier), 1),
    progress(QV_FIELD(cost_perm_regen), 150),
    progress(QV_FIELD(lvl_perm_regen), 1),
    progress(QV_FIELD(cost_perm_dodge), 5),
    progress(QV_FIELD(lvl_perm_dodge), 1),
    progress(QV_FIELD(cost_perm_lifesteal_chance), 100),
    progress(QV_FIELD(lvl_perm_lifesteal_chance), 1),
    progress(QV_FIELD(cost_perm_lifesteal_amount), 50),
    progress(QV_FIELD(lvl_perm_lifesteal_amount), 1),
    progress(QV_FIELD(cost_perm_killgold), 250),
    progress(QV_FIELD(lvl_perm_killgold), 1),
    progress(QV_FIELD(cost_perm_dailygold), 100),
    progress(QV_FIELD(lvl_perm_dailygold), 1),
    progress(QV_FIELD(cost_perm_dailygem), 250),
    progress(QV_FIELD(lvl_perm_dailygem), 1),
    progress(QV_FIELD(cost_perm_luck), 100),
    progress(QV_FIELD(lvl_perm_luck), 1),
    progress(QV_FIELD(cost_perm_reflect), 100),
    progress(QV_FIELD(lvl_perm_reflect), 1),
    progress(QV_FIELD(cost_perm_gamespeed), 5),
    progress(QV_FIELD(lvl_perm_gamespeed), 1),
    // The interest pair and knockback are written interleaved
    progress(QV_FIELD(cost_perm_maxinterest), 100),
    progress(QV_FIELD(lvl_perm_interestrate), 1),
    progress(QV_FIELD(cost_perm_interestrate), 250),
    progress(QV_FIELD(lvl_perm_maxinterest), 1),
    progress(QV_FIELD(cost_perm_knockback), 100),
    progress(QV_FIELD(lvl_perm_knockback), 1),
    // Inventory
    progress(QV_FIELD(have_potion), 8),
    progress(QV_FIELD(have_megapotion), 1),
    progress(QV_FIELD(have_chicken), 1),
    progress(QV_FIELD(have_focuspill), 1),
    progress(QV_FIELD(have_vampirefang), 1),
    progress(QV_FIELD(have_luckyclover), 1),
    progress(QV_FIELD(have_mirror), 1),
    progress(QV_FIELD(have_wisdompotion), 1),
    // Seeds
    progress(QV_FIELD(seed_strawberry), 4),
    progress(QV_FIELD(seed_watermelon), 2),
    progress(QV_FIELD(seed_carrot), 1),
    progress(QV_FIELD(seed_broccoli), 0),
    progress(QV_FIELD(seed_eggplant), 0),
    progress(QV_FIELD(seed_bloodfruit), 0),
    progress(QV_FIELD(seed_heartfruit), 0),
    progress(QV_FIELD(seed_gemfruit), 0),
    progress(QV_FIELD(seed_wisdomfruit), 0),
    progress(QV_FIELD(seed_pumpkin), 0),
    progress(QV_FIELD(seed_lottoberry), 0),
    progress(QV_FIELD(seed_quickfruit), 0),
    // Card slots
    progress(QV_FIELD(slot_2_unlocked), 0),
    progress(QV_FIELD(slot_3_unlocked), 0),
    progress(QV_FIELD(slot_4_unlocked), 0),
    progress(QV_FIELD(card_cost), 10),
    progress(QV_FIELD(card_slot_1), 0),
    progress(QV_FIELD(card_slot_2), 0),
    progress(QV_FIELD(card_slot_3), 0),
    progress(QV_FIELD(card_slot_4), 0),
    // Cards: copies held, then level
    progress(QV_FIELD(card_bossslayer), 0),
    progress(QV_FIELD(card_lvl_bossslayer), 1),
    progress(QV_FIELD(card_lastresort), 0),
    progress(QV_FIELD(card_lvl_lastresort), 1),
    progress(QV_FIELD(card_steelforge), 0),
    progress(QV_FIELD(card_lvl_steelforge), 1),
    progress(QV_FIELD(card_heartystew), 0),
    progress(QV_FIELD(card_lvl_heartystew), 1),
    progress(QV_FIELD(card_criticalgold), 0),
    progress(QV_FIELD(card_lvl_criticalgold), 1),
    progress(QV_FIELD(card_criticalheart), 0),
    progress(QV_FIELD(card_lvl_criticalheart), 1),
    progress(QV_FIELD(card_criticalxp), 0),
    progress(QV_FIELD(card_lvl_criticalxp), 1),
    progress(QV_FIELD(card_inheritance), 0),
    progress(QV_FIELD(card_lvl_inheritance), 1),
    progress(QV_FIELD(card_mineshaft), 0),
    progress(QV_FIELD(card_lvl_mineshaft), 1),
    progress(QV_FIELD(card_temple), 0),
    progress(QV_FIELD(card_lvl_temple), 1),
    progress(QV_FIELD(card_crafter), 0),
    progress(QV_FIELD(card_lvl_crafter), 1),
    progress(QV_FIELD(card_forager), 0),
    progress(QV_FIELD(card_lvl_forager), 1),
    // Statistics
    progress(QV_FIELD(best_stage), 1),
    progress(QV_FIELD(total_runs), 0),
    progress(QV_FIELD(enemies_slain), 0),
    progress(QV_FIELD(bosses_slain), 0),
    progress(QV_FIELD(gems_earned), 0),
    progress(QV_FIELD(gold_earned), 0),
    progress(QV_FIELD(crops_harvested), 0),
    progress(QV_FIELD(mushrooms_harvested), 0),
    progress(QV_FIELD(challenges_completed), 0),
    progress(QV_FIELD(secrets), 0),
    progress(QV_FIELD(secret_creditgem), 0),
    // Bonus-code flags, in the order of the code list
    progress(QV_FIELD(code_mulrex), 0),
    progress(QV_FIELD(code_bronzewil), 0),
    progress(QV_FIELD(code_quasp), 0),
    progress(QV_FIELD(code_ferngloam), 0),
    progress(QV_FIELD(code_thimbrack), 0),
    progress(QV_FIELD(code_pewterhold), 0),
    progress(QV_FIELD(code_vostm), 0),
    progress(QV_FIELD(code_snarlpit), 0),
    progress(QV_FIELD(code_gumbrow), 0),
    progress(QV_FIELD(code_wobblequintex), 0),
    // The run in progress
    run(1, QV_FIELD(gold), 0),
    run(1, QV_FIELD(current_stage), 1),
    run(1, QV_FIELD(xp), 0),
    run(1, QV_FIELD(next_level), 25),
    run(1, QV_FIELD(level), 1),
    run(1, QV_FIELD(enemy_base_level), 0),
    run(1, QV_FIELD(tier), 1),
    run(1, QV_FIELD(enemies_killed_run), 0),
    run(1, QV_FIELD(gems_earned_run), 0),
    // Run stats, copied from the permanent bases; hp after maxhp, from it
    run_copy(QV_FIELD(attack_speed), &sr::perm_attack_speed, 1),
    run_copy(QV_FIELD(attack_damage), &sr::perm_attack_damage, 5),
    run_copy(QV_FIELD(attack_range), &sr::perm_attack_range, 120),
    run_copy(QV_FIELD(knockback), &sr::perm_knockback, 0),
    run_copy(QV_FIELD(maxhp), &sr::perm_maxhp, 100),
    run_copy(QV_FIELD(hp), &sr::maxhp, 100),
    run_copy(QV_FIELD(dodge_chance), &sr::perm_dodge_chance, 0),
    run_copy(QV_FIELD(regen), &sr::perm_regen, 0),
    run_copy(QV_FIELD(killgold), &sr::perm_killgold, 1),
    run_copy(QV_FIELD(dailygem), &sr::perm_dailygem, 0),
    run_copy(QV_FIELD(dailygold), &sr::perm_dailygold, 0),
    run_copy(QV_FIELD(critical_chance), &sr::perm_critical_chance, 0),
    run_copy(QV_FIELD(critical_multiplier), &sr::perm_critical_multiplier, 1.25),
    run_copy(QV_FIELD(defense), &sr::perm_defense, 0),
    run_copy(QV_FIELD(lifesteal_chance), &sr::perm_lifesteal_chance, 0),
    run_copy(QV_FIELD(lifesteal_amount), &sr::perm_lifesteal_amount, 1),
    run_copy(QV_FIELD(interestrate), &sr::perm_interestrate, 0),
    run_copy(QV_FIELD(maxinterest), &sr::perm_maxinterest, 25),
    run_copy(QV_FIELD(luck), &sr::perm_luck, 0),
    run_copy(QV_FIELD(reflect), &sr::perm_reflect, 0),
    // Fury and the active item counters
    run(3, QV_FIELD(fury), 0),
    run(3, QV_FIELD(focuspill), 0),
    run(3, QV_FIELD(vampirefang), 0),
    run(3, QV_FIELD(luckyclover), 0),
    run(3, QV_FIELD(mirror), 0),
    run(3, QV_FIELD(wisdompotion), 0),
    run(5, QV_FIELD(active_template), 0),
    // In-run upgrades: price in gold, then level
    run(5, QV_FIELD(cost_attack_damage), 5),
    run(5, QV_FIELD(lvl_attack_damage), 1),
    run(5, QV_FIELD(cost_attack_speed), 5),
    run(5, QV_FIELD(lvl_attack_speed), 1),
    run(5, QV_FIELD(cost_knockback), 5),
    run(5, QV_FIELD(lvl_knockback), 1),
    run(5, QV_FIELD(cost_attack_range), 5),
    run(5, QV_FIELD(lvl_attack_range), 1),
    run(5, QV_FIELD(cost_max_health), 5),
    run(5, QV_FIELD(lvl_max_health), 1),
    run(5, QV_FIELD(cost_defense), 5),
    run(5, QV_FIELD(lvl_defense), 1),
    run(5, QV_FIELD(cost_critical_chance), 5),
    run(5, QV_FIELD(lvl_critical_chance), 1),
    run(5, QV_FIELD(cost_critical_multiplier), 5),
    run(5, QV_FIELD(lvl_critical_multiplier), 1),
    run(5, QV_FIELD(cost_regen), 5),
    run(5, QV_FIELD(lvl_regen), 1),
    run(5, QV_FIELD(cost_dodge), 5),
    run(5, QV_FIELD(lvl_dodge), 1),
    run(5, QV_FIELD(cost_lifesteal_chance), 5),
    run(5, QV_FIELD(lvl_lifesteal_chance), 1),
    run(5, QV_FIELD(cost_lifesteal_amount), 5),
    run(5, QV_FIELD(lvl_lifesteal_amount), 1),
    run(5, QV_FIELD(cost_killgold), 10),
    run(5, QV_FIELD(lvl_killgold), 1),
    run(5, QV_FIELD(cost_luck), 5),
    run(5, QV_FIELD(lvl_luck), 1),
    run(5, QV_FIELD(cost_reflect), 5),
    run(5, QV_FIELD(lvl_reflect), 1),
    run(5, QV_FIELD(cost_interestrate), 5),
    run(5, QV_FIELD(lvl_interestrate), 1),
    run(5, QV_FIELD(cost_maxinterest), 5),
    run(5, QV_FIELD(lvl_maxinterest), 1),
    run(5, QV_FIELD(cost_dailygold), 2),
    run(5, QV_FIELD(lvl_dailygold), 1),
    run(5, QV_FIELD(cost_dailygem), 25),
    run(5, QV_FIELD(lvl_dailygem), 1),
    // Perk levels
    run(5, QV_FIELD(perk_lvl_bossslayer), 0),
    run(5, QV_FIELD(perk_lvl_brawn), 0),
    run(5, QV_FIELD(perk_lvl_toughskin), 0),
    run(5, QV_FIELD(perk_lvl_swift), 0),
    run(5, QV_FIELD(perk_lvl_mended), 0),
    run(5, QV_FIELD(perk_lvl_ironwalls), 0),
    run(5, QV_FIELD(perk_lvl_sharpshooter), 0),
    run(5, QV_FIELD(perk_lvl_miner), 0),
    run(5, QV_FIELD(perk_lvl_heavyhitter), 0),
    run(5, QV_FIELD(perk_lvl_snakeeyes), 0),
    run(5, QV_FIELD(perk_lvl_wisdom), 0),
    run(5, QV_FIELD(perk_lvl_flawless), 0),
    run(5, QV_FIELD(perk_lvl_tutor), 0),
    run(5, QV_FIELD(perk_lvl_limitbreak), 0),
    run(5, QV_FIELD(perk_lvl_greenthumb), 0),
    run(5, QV_FIELD(perk_lvl_zen), 0),
    run(5, QV_FIELD(perk_lvl_fungi), 0),
    // Bestiary counts
    progress(QV_FIELD(slain_bonearcher), 0),
    progress(QV_FIELD(slain_boneguard), 0),
    progress(QV_FIELD(slain_carbuncle), 0),
    progress(QV_FIELD(slain_ghoul), 0),
    progress(QV_FIELD(slain_goblin), 0),
    progress(QV_FIELD(slain_mushkin), 0),
    progress(QV_FIELD(slain_oakder), 0),
    progress(QV_FIELD(slain_slime), 0),
    progress(QV_FIELD(slain_slimesmall), 0),
    progress(QV_FIELD(slain_sludger), 0),
    progress(QV_FIELD(slain_boneheads), 0),
    progress(QV_FIELD(slain_darkapprentice), 0),
    progress(QV_FIELD(slain_darkone), 0),
    progress(QV_FIELD(slain_dragoon), 0),
    progress(QV_FIELD(slain_eyemon), 0),
    progress(QV_FIELD(slain_golem), 0),
    progress(QV_FIELD(slain_hamelot), 0),
    progress(QV_FIELD(slain_skullbat), 0),
    // Three counts are kept under keys that carry a "store." prefix
    progress_keyed("store.slain_slimequeen", QV_FIELD(slain_slimequeen), 0),
    progress_keyed("store.slain_spworm", QV_FIELD(slain_spworm), 0),
    progress_keyed("store.slain_elfarcher", QV_FIELD(slain_elfarcher), 0),
    run(5, QV_FIELD(enemies_slain_run), 0),
    // Not in the save file: back to these values at every start
    progress_unsaved(QV_FIELD(show_rating), 0),
    progress_unsaved(QV_FIELD(story_scene), 0),
    run_unsaved(5, QV_FIELD(limitbreak), 0),
    start_only(QV_FIELD(devMode), 0),
    start_only(QV_FIELD(hold_dev), 0),
};

#undef QV_FIELD

// Unsaved rows count as well, because their members take up room in the record all the same. The
// two crop arrays have a null scalar and enter the size check separately.
constexpr int count_scalar_rows() {
    int n = 0;
    for (const field_row& row : rows) n += row.scalar != nullptr ? 1 : 0;
    return n;
}

constexpr int count_saved_keys() {
    int n = 0;
    for (const field_row& row : rows) {
        // An array row takes one key per plot, so it counts crop_slots times where a scalar counts
        // once.
        if (row.saved) n += row.array != nullptr ? crop_slots : 1;
    }
    return n;
}

// A member added to the record without a row here would be missed by the resets and the file.
// The record ends in padding where the text is shorter than the doubles' alignment needs.
constexpr std::size_t padded(std::size_t n) {
    // Rounds up to the next multiple of the alignment and leaves exact multiples alone: with an
    // alignment of 8, 20 becomes 27 / 8 * 8 = 24, and 24 stays 24.
    return (n + alignof(store_record) - 1) / alignof(store_record) * alignof(store_record);
}
// The sum stands for the doubles, the two crop arrays and the version string. A double without a
// row makes the record larger than the sum and stops the build. A further array, string or member
// of another type needs its own term here.
static_assert(sizeof(store_record) == padded(count_scalar_rows() * sizeof(double) +
                                             2 * sizeof(crop_array) + sizeof(std::string)),
              "every double of store_record needs a row in the field table");
// Adding or removing a saved row, or changing the number of plots, fails here until save_key_count
// is changed with it.
static_assert(count_saved_keys() == save_key_count);

// Writes the saved rows out as a flat list in table order, so code that reads or writes the save
// can treat a plot's element like any single number.
std::vector<save_slot> build_save_slots() {
    std::vector<save_slot> slots;
    // The check above makes this the exact final size, so the list never has to grow while it is
    // filled.
    slots.reserve(save_key_count);
    for (const field_row& row : rows) {
        if (!row.saved) continue;
        if (row.array == nullptr) {
            // The index has no meaning for a single number; slot_value does not read it unless the
            // row has an array.
            slots.push_back({std::string{row.key}, &row, 0});
            continue;
        }
        for (int i = 0; i < crop_slots; ++i) {
            // The plot number follows the name directly, giving crop_state0, crop_state1 and so
            // on. The slots share one row and differ by index.
            slots.push_back({std::string{row.key} + std::to_string(i), &row, i});
        }
    }
    return slots;
}

// Sets one row's member by the first case that fits: fill an array, copy another member, or take
// the constant. The row's owner is not checked here, so the callers choose the rows.
void reset_row(store_record& s, const field_row& row) {
    if (row.array != nullptr) {
        (s.*row.array).fill(row.start_value);
    } else if (row.copied_from != nullptr) {
        // This takes what the source holds at this moment, so the source must have its final value
        // already. It is why hp comes after maxhp and the run reset after the progress reset.
        s.*row.scalar = s.*row.copied_from;
    } else {
        // Ordinary progress, run and start rows end up here and get the constant from the table.
        s.*row.scalar = row.start_value;
    }
}

}  // namespace

// The span looks into the constant table itself, so callers may keep it, or pointers to its rows,
// for as long as the program runs.
std::span<const field_row> field_table() {
    return rows;
}

std::span<const save_slot> save_slots() {
    // Built on the first call and kept, since neither the keys nor the order can change
    // afterwards. Later calls return a view of the same list.
    static const std::vector<save_slot> slots = build_save_slots();
    return slots;
}

// Returns a reference so that a caller can store a value, such as one read from a save, straight
// into the record. The reference is good only as long as the record is.
double& slot_value(store_record& s, const save_slot& slot) {
    // The array pointer has to be tested first, because the scalar pointer of an array row is
    // null. Slots from build_save_slots carry an index from 0 to crop_slots - 1.
    if (slot.row->array != nullptr)
        return (s.*slot.row->array)[static_cast<std::size_t>(slot.index)];
    return s.*slot.row->scalar;
}

// The reading twin for a constant record; it must choose the member just as the one above does, or
// a value would be saved from one place and loaded into another.
double slot_value(const store_record& s, const save_slot& slot) {
    if (slot.row->array != nullptr)
        return (s.*slot.row->array)[static_cast<std::size_t>(slot.index)];
    return s.*slot.row->scalar;
}

// Settings such as the volumes and the game speed count as progress and go back too. Run stats are
// left alone, so they still show the old permanent bases until reset_run copies the new ones.
void reset_progress(store_record& s) {
    for (const field_row& row : rows) {
        if (row.owner == field_owner::progress) reset_row(s, row);
    }
}

void reset_run(store_record& s) {
    // Step 2 reads only permanent bases and the maxhp it has just set, so walking the table step
    // by step in its own order gives hp the new maxhp.
    for (int step = 1; step <= 5; ++step) {
        // Each step walks the whole table, since the rows do not stand in step order: the crop
        // arrays of step 4 come near the top, well before gold of step 1.
        for (const field_row& row : rows) {
            // The owner test keeps progress and start rows out. A new run therefore leaves gems,
            // cards and permanent upgrades as they were, while gold, perks and planted crops start
            // again.
            if (row.owner == field_owner::run && row.reset_step == step) reset_row(s, row);
        }
    }
}

void reset_start_fields(store_record& s) {
    // The table describes only doubles and arrays of them, so the version string has no row and is
    // set by hand here and printed by hand in dump_store.
    s.version = game_version;
    for (const field_row& row : rows) {
        if (row.owner == field_owner::start) reset_row(s, row);
    }
}

// Brings a record to the state of a fresh game, whatever it held before, by running the resets of
// all three owners.
void start_store(store_record& s) {
    reset_start_fields(s);
    // This must come before reset_run, which copies the permanent bases. With an old perm_maxhp of
    // 150, the reverse order would start the run with maxhp and hp at 150 although the base had
    // gone back to 100.
    reset_progress(s);
    reset_run(s);
}

// Prints one name=value line per number in table order, including the fields that never reach the
// save, so two records can be compared line by line.
void dump_store(const store_record& s, std::ostream& out) {
    for (const field_row& row : rows) {
        if (row.array == nullptr) {
            out << row.name << '=' << exact_text(s.*row.scalar) << '\n';
            continue;
        }
        const crop_array& values = s.*row.array;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Elements are printed with brackets, as in crop_state[0]=0, unlike their save keys,
            // which have none.
            out << row.name << '[' << i << "]=" << exact_text(values[i]) << '\n';
        }
    }
    // Printed last and by hand, as the loop reaches only members that have a row.
    out << "version=" << s.version << '\n';
}

}  // namespace qv
