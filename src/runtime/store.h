// The one record of everything that outlives a screen: settings, permanent progress, the run in
// progress, inventory, seeds, cards, challenges, statistics, bestiary counts and bonus-code flags.
// Every field is a double under the game's own name, declared once, in the list below, with the
// value a fresh game holds, the reset that owns it and how the save file keeps it. The record's
// members, the field table that drives the resets, the save file and the dump (state/fields.h)
// are all made from that one list, so none of them can drift from another.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv {

// Sets the length of each array made from a plots row, here crop_state and crop_days. The spare
// element at the front lets a plot number be used directly as an index: plot 24 is element 24, the
// last valid one, and 25 is already out of range. Code that walks the plots themselves therefore
// starts at 1. Since the row shapes below name saved elements by index, the count also decides
// which keys exist, name0 to name24, and changing it changes that set.
inline constexpr int crop_slots = 25;  // plots 1 to 24; index 0 belongs to no plot

// A view of a string literal, so it stays valid for the whole program and costs no allocation.
// Each new store_record copies it into its version member; changing that member later affects one
// record and not this constant. It is not a row of the list below, so code generated from the rows
// does not see the version and has to treat it separately.
inline constexpr std::string_view game_version = "version 1.06";

// Every field, in the order the save file writes them; the fields the file does not hold come
// last. Each row is one of these shapes (the arguments after the name):
//   progress(name, start)              reset_progress sets it; saved under its name
//   progress_keyed(name, start, key)   the same, saved under another key
//   progress_unsaved(name, start)      reset_progress sets it; not saved
//   run(name, start, step)             the step of reset_run that sets it; saved
//   run_copy(name, start, base)        reset_run (step 2) copies it from base; start is what a
//                                      fresh game holds
//   run_unsaved(name, start, step)     as run, not saved
//   plots(name)                        an array of crop_slots zeros, set by reset_run step 4,
//                                      saved element by element as name0, name1, ...
//   start_only(name, start)            set only at game start; not saved
// clang-format off
#define QV_STORE_FIELDS(progress, progress_keyed, progress_unsaved, run, run_copy, run_unsaved, \
                        plots, start_only)                                                       \
    /* Settings and program flags */                                                             \
    progress(        color_scheme,                  4)                                           \
    progress(        game_speed,                    1)                                           \
    progress(        sfx_volume,                    1)                                           \
    progress(        bgm_volume,                    1)                                           \
    progress(        bonus_discord,                 0)                                           \
    progress(        ads_watched,                   0)                                           \
    progress(        starterpack,                   0)                                           \
    /* The plots, element by element */                                                          \
    plots(           crop_state)                                                                 \
    plots(           crop_days)                                                                  \
    /* Challenges */                                                                             \
    progress(        challenge_a,                   1)                                           \
    progress(        challenge_b,                   3)                                           \
    progress(        challenge_c,                   8)                                           \
    progress(        challenge_flag,                0)                                           \
    progress(        goal_bossslayer,               0)                                           \
    progress(        lvl_bossslayer,                1)                                           \
    progress(        goal_survivor,                 0)                                           \
    progress(        lvl_survivor,                  1)                                           \
    progress(        goal_headshotking,             0)                                           \
    progress(        lvl_headshotking,              1)                                           \
    progress(        goal_farmer,                   0)                                           \
    progress(        lvl_farmer,                    1)                                           \
    progress(        goal_fungi,                    0)                                           \
    progress(        lvl_fungi,                     1)                                           \
    progress(        goal_vampire,                  0)                                           \
    progress(        lvl_vampire,                   1)                                           \
    progress(        goal_healer,                   0)                                           \
    progress(        lvl_healer,                    1)                                           \
    progress(        goal_trader,                   0)                                           \
    progress(        lvl_trader,                    1)                                           \
    progress(        goal_tinkerer,                 0)                                           \
    progress(        lvl_tinkerer,                  1)                                           \
    /* Permanent bases */                                                                        \
    progress(        perm_attack_speed,             1)                                           \
    progress(        perm_attack_damage,            5)                                           \
    progress(        perm_attack_range,             120)                                         \
    progress(        perm_knockback,                0)                                           \
    progress(        perm_maxhp,                    100)                                         \
    progress(        perm_dodge_chance,             0)                                           \
    progress(        perm_regen,                    0)                                           \
    progress(        perm_killgold,                 1)                                           \
    progress(        perm_dailygem,                 0)                                           \
    progress(        perm_dailygold,                0)                                           \
    progress(        perm_critical_chance,          0)                                           \
    progress(        perm_critical_multiplier,      1.25)                                        \
    progress(        perm_defense,                  0)                                           \
    progress(        perm_lifesteal_chance,         0)                                           \
    progress(        perm_lifesteal_amount,         1)                                           \
    progress(        perm_luck,                     0)                                           \
    progress(        perm_reflect,                  0)                                           \
    progress(        perm_interestrate,             0)                                           \
    progress(        perm_maxinterest,              25)                                          \
    progress(        gems,                          100)                                         \
    progress(        max_gamespeed,                 2)                                           \
    /* Permanent upgrades: price in gems, then level */                                          \
    progress(        cost_perm_attack_damage,       50)                                          \
    progress(        lvl_perm_attack_damage,        1)                                           \
    progress(        cost_perm_attack_range,        50)                                          \
    progress(        lvl_perm_attack_range,         1)                                           \
    progress(        cost_perm_attack_speed,        200)                                         \
    progress(        lvl_perm_attack_speed,         1)                                           \
    progress(        cost_perm_max_health,          50)                                          \
    progress(        lvl_perm_max_health,           1)                                           \
    progress(        cost_perm_defense,             50)                                          \
    progress(        lvl_perm_defense,              1)                                           \
    progress(        cost_perm_critical_chance,     100)                                         \
    progress(        lvl_perm_critical_chance,      1)                                           \
    progress(        cost_perm_critical_multiplier, 50)                                          \
    progress(        lvl_perm_critical_multiplier,  1)                                           \
    progress(        cost_perm_regen,               150)                                         \
    progress(        lvl_perm_regen,                1)                                           \
    progress(        cost_perm_dodge,               5)                                           \
    progress(        lvl_perm_dodge,                1)                                           \
    progress(        cost_perm_lifesteal_chance,    100)                                         \
    progress(        lvl_perm_lifesteal_chance,     1)                                           \
    progress(        cost_perm_lifesteal_amount,    50)                                          \
    progress(        lvl_perm_lifesteal_amount,     1)                                           \
    progress(        cost_perm_killgold,            250)                                         \
    progress(        lvl_perm_killgold,             1)                                           \
    progress(        cost_perm_dailygold,           100)                                         \
    progress(        lvl_perm_dailygold,            1)                                           \
    progress(        cost_perm_dailygem,            250)                                         \
    progress(        lvl_perm_dailygem,             1)                                           \
    progress(        cost_perm_luck,                100)                                         \
    progress(        lvl_perm_luck,                 1)                                           \
    progress(        cost_perm_reflect,             100)                                         \
    progress(        lvl_perm_reflect,              1)                                           \
    progress(        cost_perm_gamespeed,           5)                                           \
    progress(        lvl_perm_gamespeed,            1)                                           \
    /* The interest pair and knockback are written interleaved */                                \
    progress(        cost_perm_maxinterest,         100)                                         \
    progress(        lvl_perm_interestrate,         1)                                           \
    progress(        cost_perm_interestrate,        250)                                         \
    progress(        lvl_perm_maxinterest,          1)                                           \
    progress(        cost_perm_knockback,           100)                                         \
    progress(        lvl_perm_knockback,            1)                                           \
    /* Inventory */                                                                              \
    progress(        have_potion,                   8)                                           \
    progress(        have_megapotion,               1)                                           \
    progress(        have_chicken,                  1)                                           \
    progress(        have_focuspill,                1)                                           \
    progress(        have_vampirefang,              1)                                           \
    progress(        have_luckyclover,              1)                                           \
    progress(        have_mirror,                   1)                                           \
    progress(        have_wisdompotion,             1)                                           \
    /* Seeds */                                                                                  \
    progress(        seed_strawberry,               4)                                           \
    progress(        seed_watermelon,               2)                                           \
    progress(        seed_carrot,                   1)                                           \
    progress(        seed_broccoli,                 0)                                           \
    progress(        seed_eggplant,                 0)                                           \
    progress(        seed_bloodfruit,               0)                                           \
    progress(        seed_heartfruit,               0)                                           \
    progress(        seed_gemfruit,                 0)                                           \
    progress(        seed_wisdomfruit,              0)                                           \
    progress(        seed_pumpkin,                  0)                                           \
    progress(        seed_lottoberry,               0)                                           \
    progress(        seed_quickfruit,               0)                                           \
    /* Card slots */                                                                             \
    progress(        slot_2_unlocked,               0)                                           \
    progress(        slot_3_unlocked,               0)                                           \
    progress(        slot_4_unlocked,               0)                                           \
    progress(        card_cost,                     10)                                          \
    progress(        card_slot_1,                   0)                                           \
    progress(        card_slot_2,                   0)                                           \
    progress(        card_slot_3,                   0)                                           \
    progress(        card_slot_4,                   0)                                           \
    /* Cards: copies held, then level */                                                         \
    progress(        card_bossslayer,               0)                                           \
    progress(        card_lvl_bossslayer,           1)                                           \
    progress(        card_lastresort,               0)                                           \
    progress(        card_lvl_lastresort,           1)                                           \
    progress(        card_steelforge,               0)                                           \
    progress(        card_lvl_steelforge,           1)                                           \
    progress(        card_heartystew,               0)                                           \
    progress(        card_lvl_heartystew,           1)                                           \
    progress(        card_criticalgold,             0)                                           \
    progress(        card_lvl_criticalgold,         1)                                           \
    progress(        card_criticalheart,            0)                                           \
    progress(        card_lvl_criticalheart,        1)                                           \
    progress(        card_criticalxp,               0)                                           \
    progress(        card_lvl_criticalxp,           1)                                           \
    progress(        card_inheritance,              0)                                           \
    progress(        card_lvl_inheritance,          1)                                           \
    progress(        card_mineshaft,                0)                                           \
    progress(        card_lvl_mineshaft,            1)                                           \
    progress(        card_temple,                   0)                                           \
    progress(        card_lvl_temple,               1)                                           \
    progress(        card_crafter,                  0)                                           \
    progress(        card_lvl_crafter,              1)                                           \
    progress(        card_forager,                  0)                                           \
    progress(        card_lvl_forager,              1)                                           \
    /* Statistics */                                                                             \
    progress(        best_stage,                    1)                                           \
    progress(        total_runs,                    0)                                           \
    progress(        enemies_slain,                 0)                                           \
    progress(        bosses_slain,                  0)                                           \
    progress(        gems_earned,                   0)                                           \
    progress(        gold_earned,                   0)                                           \
    progress(        crops_harvested,               0)                                           \
    progress(        mushrooms_harvested,           0)                                           \
    progress(        challenges_completed,          0)                                           \
    progress(        secrets,                       0)                                           \
    progress(        secret_creditgem,              0)                                           \
    /* Bonus-code flags, in the order of the code list */                                        \
    progress(        code_mulrex,                   0)                                           \
    progress(        code_bronzewil,                0)                                           \
    progress(        code_quasp,                    0)                                           \
    progress(        code_ferngloam,                0)                                           \
    progress(        code_thimbrack,                0)                                           \
    progress(        code_pewterhold,               0)                                           \
    progress(        code_vostm,                    0)                                           \
    progress(        code_snarlpit,                 0)                                           \
    progress(        code_gumbrow,                  0)                                           \
    progress(        code_wobblequintex,            0)                                           \
    /* The run in progress */                                                                    \
    run(             gold,                          0,    1)                                     \
    run(             current_stage,                 1,    1) /* above 1: a run can be resumed */ \
    run(             xp,                            0,    1)                                     \
    run(             next_level,                    25,   1)                                     \
    run(             level,                         1,    1)                                     \
    run(             enemy_base_level,              0,    1)                                     \
    run(             tier,                          1,    1)                                     \
    run(             enemies_killed_run,            0,    1)                                     \
    run(             gems_earned_run,               0,    1)                                     \
    /* Run stats, copied from the permanent bases; hp after maxhp, from it */                    \
    run_copy(        attack_speed,                  1,    perm_attack_speed)                     \
    run_copy(        attack_damage,                 5,    perm_attack_damage)                    \
    run_copy(        attack_range,                  120,  perm_attack_range)                     \
    run_copy(        knockback,                     0,    perm_knockback)                        \
    run_copy(        maxhp,                         100,  perm_maxhp)                            \
    run_copy(        hp,                            100,  maxhp)                                 \
    run_copy(        dodge_chance,                  0,    perm_dodge_chance)                     \
    run_copy(        regen,                         0,    perm_regen)                            \
    run_copy(        killgold,                      1,    perm_killgold)                         \
    run_copy(        dailygem,                      0,    perm_dailygem)                         \
    run_copy(        dailygold,                     0,    perm_dailygold)                        \
    run_copy(        critical_chance,               0,    perm_critical_chance)                  \
    run_copy(        critical_multiplier,           1.25, perm_critical_multiplier)              \
    run_copy(        defense,                       0,    perm_defense)                          \
    run_copy(        lifesteal_chance,              0,    perm_lifesteal_chance)                 \
    run_copy(        lifesteal_amount,              1,    perm_lifesteal_amount)                 \
    run_copy(        interestrate,                  0,    perm_interestrate)                     \
    run_copy(        maxinterest,                   25,   perm_maxinterest)                      \
    run_copy(        luck,                          0,    perm_luck)                             \
    run_copy(        reflect,                       0,    perm_reflect)                          \
    /* Fury and the active item counters */                                                      \
    run(             fury,                          0,    3)                                     \
    run(             focuspill,                     0,    3)                                     \
    run(             vampirefang,                   0,    3)                                     \
    run(             luckyclover,                   0,    3)                                     \
    run(             mirror,                        0,    3)                                     \
    run(             wisdompotion,                  0,    3)                                     \
    run(             active_template,               0,    5)                                     \
    /* In-run upgrades: price in gold, then level */                                             \
    run(             cost_attack_damage,            5,    5)                                     \
    run(             lvl_attack_damage,             1,    5)                                     \
    run(             cost_attack_speed,             5,    5)                                     \
    run(             lvl_attack_speed,              1,    5)                                     \
    run(             cost_knockback,                5,    5)                                     \
    run(             lvl_knockback,                 1,    5)                                     \
    run(             cost_attack_range,             5,    5)                                     \
    run(             lvl_attack_range,              1,    5)                                     \
    run(             cost_max_health,               5,    5)                                     \
    run(             lvl_max_health,                1,    5)                                     \
    run(             cost_defense,                  5,    5)                                     \
    run(             lvl_defense,                   1,    5)                                     \
    run(             cost_critical_chance,          5,    5)                                     \
    run(             lvl_critical_chance,           1,    5)                                     \
    run(             cost_critical_multiplier,      5,    5)                                     \
    run(             lvl_critical_multiplier,       1,    5)                                     \
    run(             cost_regen,                    5,    5)                                     \
    run(             lvl_regen,                     1,    5)                                     \
    run(             cost_dodge,                    5,    5)                                     \
    run(             lvl_dodge,                     1,    5)                                     \
    run(             cost_lifesteal_chance,         5,    5)                                     \
    run(             lvl_lifesteal_chance,          1,    5)                                     \
    run(             cost_lifesteal_amount,         5,    5)                                     \
    run(             lvl_lifesteal_amount,          1,    5)                                     \
    run(             cost_killgold,                 10,   5)                                     \
    run(             lvl_killgold,                  1,    5)                                     \
    run(             cost_luck,                     5,    5)                                     \
    run(             lvl_luck,                      1,    5)                                     \
    run(             cost_reflect,                  5,    5)                                     \
    run(             lvl_reflect,                   1,    5)                                     \
    run(             cost_interestrate,             5,    5)                                     \
    run(             lvl_interestrate,              1,    5)                                     \
    run(             cost_maxinterest,              5,    5)                                     \
    run(             lvl_maxinterest,               1,    5)                                     \
    run(             cost_dailygold,                2,    5)                                     \
    run(             lvl_dailygold,                 1,    5)                                     \
    run(             cost_dailygem,                 25,   5)                                     \
    run(             lvl_dailygem,                  1,    5)                                     \
    /* Perk levels */                                                                            \
    run(             perk_lvl_bossslayer,           0,    5)                                     \
    run(             perk_lvl_brawn,                0,    5)                                     \
    run(             perk_lvl_toughskin,            0,    5)                                     \
    run(             perk_lvl_swift,                0,    5)                                     \
    run(             perk_lvl_mended,               0,    5)                                     \
    run(             perk_lvl_ironwalls,            0,    5)                                     \
    run(             perk_lvl_sharpshooter,         0,    5)                                     \
    run(             perk_lvl_miner,                0,    5)                                     \
    run(             perk_lvl_heavyhitter,          0,    5)                                     \
    run(             perk_lvl_snakeeyes,            0,    5)                                     \
    run(             perk_lvl_wisdom,               0,    5)                                     \
    run(             perk_lvl_flawless,             0,    5)                                     \
    run(             perk_lvl_tutor,                0,    5)                                     \
    run(             perk_lvl_limitbreak,           0,    5)                                     \
    run(             perk_lvl_greenthumb,           0,    5)                                     \
    run(             perk_lvl_zen,                  0,    5)                                     \
    run(             perk_lvl_fungi,                0,    5)                                     \
    /* Bestiary counts */                                                                        \
    progress(        slain_bonearcher,              0)                                           \
    progress(        slain_boneguard,               0)                                           \
    progress(        slain_carbuncle,               0)                                           \
    progress(        slain_ghoul,                   0)                                           \
    progress(        slain_goblin,                  0)                                           \
    progress(        slain_mushkin,                 0)                                           \
    progress(        slain_oakder,                  0)                                           \
    progress(        slain_slime,                   0)                                           \
    progress(        slain_slimesmall,              0)                                           \
    progress(        slain_sludger,                 0)                                           \
    progress(        slain_boneheads,               0)                                           \
    progress(        slain_darkapprentice,          0)                                           \
    progress(        slain_darkone,                 0)                                           \
    progress(        slain_dragoon,                 0)                                           \
    progress(        slain_eyemon,                  0)                                           \
    progress(        slain_golem,                   0)                                           \
    progress(        slain_hamelot,                 0)                                           \
    progress(        slain_skullbat,                0)                                           \
    /* Three counts are kept under keys that carry a "store." prefix */                          \
    progress_keyed(  slain_slimequeen,              0,    "store.slain_slimequeen")              \
    progress_keyed(  slain_spworm,                  0,    "store.slain_spworm")                  \
    progress_keyed(  slain_elfarcher,               0,    "store.slain_elfarcher")               \
    run(             enemies_slain_run,             0,    5)                                     \
    /* Not in the save file: back to these values at every start */                              \
    progress_unsaved(show_rating,                   0)                                           \
    progress_unsaved(story_scene,                   0)                                           \
    run_unsaved(     limitbreak,                    0,    5) /* limit-break arrow count */       \
    start_only(      devMode,                       0)                                           \
    start_only(      hold_dev,                      0)
// clang-format on

struct store_record {
// Turns one row into one member with its starting value: progress(color_scheme, 4) becomes "double
// color_scheme = 4;". The trailing dots swallow whatever else a row carries, so run(gold, 0, 1)
// drops its reset step and run_copy(hp, 100, maxhp) drops its base. A copied field therefore
// starts from the number in its own row, not from the base, and the two numbers have to be kept
// equal by hand, as with 100 for perm_maxhp, maxhp and hp. The semicolon belongs here because the
// rows have no separators between them.
#define QV_DOUBLE_MEMBER(name, start, ...) double name = start;
// A plots row has only a name, so this macro takes one argument and the start value is fixed: the
// empty braces set all 25 elements to zero. Without them, a record declared without an initialiser
// would hold indeterminate numbers in its plots. Plots that start at anything but zero would need
// another column in the row shape and a change here.
#define QV_PLOTS_MEMBER(name) std::array<double, crop_slots> name{};
    // Expands the list into the members. The macros are matched to the list's parameters by
    // position: the seventh, plots, gets the array form and the other seven get the plain double.
    // A new row shape needs a new parameter, and then each use of the list must pass one more
    // macro in the same place. Members are declared in row order, and a name used twice fails to
    // compile. No field may be named like a parameter, such as run or plots, since it would be
    // replaced during expansion. Notes between rows must be block comments, because a // comment
    // would swallow the continued lines after it.
    QV_STORE_FIELDS(QV_DOUBLE_MEMBER, QV_DOUBLE_MEMBER, QV_DOUBLE_MEMBER, QV_DOUBLE_MEMBER,
                    QV_DOUBLE_MEMBER, QV_DOUBLE_MEMBER, QV_PLOTS_MEMBER, QV_DOUBLE_MEMBER)
#undef QV_DOUBLE_MEMBER
#undef QV_PLOTS_MEMBER

    // Set only at game start, never saved
    std::string version{game_version};
};

}  // namespace qv
