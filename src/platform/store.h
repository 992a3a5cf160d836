// The one record of everything that outlives a screen: settings, permanent progress, the run in
// progress, inventory, seeds, cards, challenges, statistics, bestiary counts and bonus-code flags.
// Every field is a double under the game's own name; the initialisers below are the values a fresh
// game starts with. The field table (state/fields.h) lists every member once and drives the
// resets, the save file and the dump; a test keeps the two in agreement.
#pragma once

#include <array>
#include <string>

namespace qv {

inline constexpr int crop_slots = 25;  // plots 1 to 24; index 0 belongs to no plot

struct store_record {
    // Settings and program flags (progress)
    double game_speed = 1;
    double max_gamespeed = 2;
    double color_scheme = 4;
    double sfx_volume = 1;
    double bgm_volume = 1;
    double ads_watched = 0;
    double show_rating = 0;  // not saved
    double story_scene = 0;  // not saved
    double starterpack = 0;
    double bonus_discord = 0;
    double gems = 100;

    // Challenges (progress)
    double challenge_a = 1;
    double challenge_b = 3;
    double challenge_c = 8;
    double challenge_flag = 0;
    double goal_bossslayer = 0;
    double goal_survivor = 0;
    double goal_headshotking = 0;
    double goal_farmer = 0;
    double goal_fungi = 0;
    double goal_vampire = 0;
    double goal_healer = 0;
    double goal_trader = 0;
    double goal_tinkerer = 0;
    double lvl_bossslayer = 1;
    double lvl_survivor = 1;
    double lvl_headshotking = 1;
    double lvl_farmer = 1;
    double lvl_fungi = 1;
    double lvl_vampire = 1;
    double lvl_healer = 1;
    double lvl_trader = 1;
    double lvl_tinkerer = 1;

    // Permanent base values (progress); reset_run copies each into its run stat
    double perm_attack_speed = 1;
    double perm_attack_damage = 5;
    double perm_attack_range = 120;
    double perm_knockback = 0;
    double perm_maxhp = 100;
    double perm_dodge_chance = 0;
    double perm_regen = 0;
    double perm_killgold = 1;
    double perm_dailygem = 0;
    double perm_dailygold = 0;
    double perm_critical_chance = 0;
    double perm_critical_multiplier = 1.25;
    double perm_defense = 0;
    double perm_lifesteal_chance = 0;
    double perm_lifesteal_amount = 1;
    double perm_interestrate = 0;
    double perm_maxinterest = 25;
    double perm_reflect = 0;
    double perm_luck = 0;

    // Permanent upgrade prices in gems and their levels (progress)
    double cost_perm_attack_damage = 50;
    double lvl_perm_attack_damage = 1;
    double cost_perm_attack_range = 50;
    double lvl_perm_attack_range = 1;
    double cost_perm_attack_speed = 200;
    double lvl_perm_attack_speed = 1;
    double cost_perm_max_health = 50;
    double lvl_perm_max_health = 1;
    double cost_perm_defense = 50;
    double lvl_perm_defense = 1;
    double cost_perm_critical_chance = 100;
    double lvl_perm_critical_chance = 1;
    double cost_perm_critical_multiplier = 50;
    double lvl_perm_critical_multiplier = 1;
    double cost_perm_regen = 150;
    double lvl_perm_regen = 1;
    double cost_perm_knockback = 100;
    double lvl_perm_knockback = 1;
    double cost_perm_dodge = 5;
    double lvl_perm_dodge = 1;
    double cost_perm_lifesteal_chance = 100;
    double lvl_perm_lifesteal_chance = 1;
    double cost_perm_lifesteal_amount = 50;
    double lvl_perm_lifesteal_amount = 1;
    double cost_perm_reflect = 100;
    double lvl_perm_reflect = 1;
    double cost_perm_killgold = 250;
    double lvl_perm_killgold = 1;
    double cost_perm_dailygold = 100;
    double lvl_perm_dailygold = 1;
    double cost_perm_dailygem = 250;
    double lvl_perm_dailygem = 1;
    double cost_perm_luck = 100;
    double lvl_perm_luck = 1;
    double cost_perm_gamespeed = 5;
    double lvl_perm_gamespeed = 1;
    double cost_perm_maxinterest = 100;
    double lvl_perm_maxinterest = 1;
    double cost_perm_interestrate = 250;
    double lvl_perm_interestrate = 1;

    // Inventory (progress)
    double have_potion = 8;
    double have_megapotion = 1;
    double have_chicken = 1;
    double have_focuspill = 1;
    double have_vampirefang = 1;
    double have_luckyclover = 1;
    double have_mirror = 1;
    double have_wisdompotion = 1;

    // Seeds (progress)
    double seed_strawberry = 4;
    double seed_watermelon = 2;
    double seed_carrot = 1;
    double seed_broccoli = 0;
    double seed_eggplant = 0;
    double seed_bloodfruit = 0;
    double seed_heartfruit = 0;
    double seed_gemfruit = 0;
    double seed_wisdomfruit = 0;
    double seed_pumpkin = 0;
    double seed_lottoberry = 0;
    double seed_quickfruit = 0;

    // Cards (progress)
    double slot_2_unlocked = 0;
    double slot_3_unlocked = 0;
    double slot_4_unlocked = 0;
    double card_cost = 10;
    double card_slot_1 = 0;
    double card_slot_2 = 0;
    double card_slot_3 = 0;
    double card_slot_4 = 0;
    double card_bossslayer = 0;
    double card_lvl_bossslayer = 1;
    double card_lastresort = 0;
    double card_lvl_lastresort = 1;
    double card_steelforge = 0;
    double card_lvl_steelforge = 1;
    double card_heartystew = 0;
    double card_lvl_heartystew = 1;
    double card_criticalgold = 0;
    double card_lvl_criticalgold = 1;
    double card_criticalheart = 0;
    double card_lvl_criticalheart = 1;
    double card_criticalxp = 0;
    double card_lvl_criticalxp = 1;
    double card_inheritance = 0;
    double card_lvl_inheritance = 1;
    double card_mineshaft = 0;
    double card_lvl_mineshaft = 1;
    double card_temple = 0;
    double card_lvl_temple = 1;
    double card_crafter = 0;
    double card_lvl_crafter = 1;
    double card_forager = 0;
    double card_lvl_forager = 1;

    // Statistics (progress)
    double best_stage = 1;
    double total_runs = 0;
    double enemies_slain = 0;
    double bosses_slain = 0;
    double gems_earned = 0;
    double gold_earned = 0;
    double crops_harvested = 0;
    double mushrooms_harvested = 0;
    double challenges_completed = 0;
    double secrets = 0;
    double secret_creditgem = 0;

    // Bestiary counts (progress)
    double slain_bonearcher = 0;
    double slain_boneguard = 0;
    double slain_carbuncle = 0;
    double slain_ghoul = 0;
    double slain_goblin = 0;
    double slain_mushkin = 0;
    double slain_oakder = 0;
    double slain_slime = 0;
    double slain_slimesmall = 0;
    double slain_sludger = 0;
    double slain_boneheads = 0;
    double slain_darkapprentice = 0;
    double slain_darkone = 0;
    double slain_dragoon = 0;
    double slain_eyemon = 0;
    double slain_golem = 0;
    double slain_hamelot = 0;
    double slain_skullbat = 0;
    double slain_slimequeen = 0;
    double slain_spworm = 0;
    double slain_elfarcher = 0;

    // Bonus-code flags (progress): 1 once the code has been redeemed
    double code_mulrex = 0;
    double code_bronzewil = 0;
    double code_quasp = 0;
    double code_ferngloam = 0;
    double code_thimbrack = 0;
    double code_pewterhold = 0;
    double code_vostm = 0;
    double code_snarlpit = 0;
    double code_gumbrow = 0;
    double code_wobblequintex = 0;

    // The run in progress (run)
    double gold = 0;
    double current_stage = 1;  // above 1: a run can be resumed
    double xp = 0;
    double next_level = 25;
    double level = 1;
    double enemy_base_level = 0;
    double tier = 1;
    double enemies_killed_run = 0;
    double gems_earned_run = 0;

    // Run stats (run); reset_run copies them from the perm_ bases, hp from the new maxhp
    double attack_speed = 1;
    double attack_damage = 5;
    double attack_range = 120;
    double knockback = 0;
    double maxhp = 100;
    double hp = 100;
    double dodge_chance = 0;
    double regen = 0;
    double killgold = 1;
    double dailygem = 0;
    double dailygold = 0;
    double critical_chance = 0;
    double critical_multiplier = 1.25;
    double defense = 0;
    double lifesteal_chance = 0;
    double lifesteal_amount = 1;
    double interestrate = 0;
    double maxinterest = 25;
    double luck = 0;
    double reflect = 0;

    // Days of effect left on each active item (run)
    double fury = 0;
    double focuspill = 0;
    double vampirefang = 0;
    double luckyclover = 0;
    double mirror = 0;
    double wisdompotion = 0;
    double active_template = 0;

    // In-run upgrade prices in gold and their levels (run)
    double cost_attack_damage = 5;
    double lvl_attack_damage = 1;
    double cost_attack_speed = 5;
    double lvl_attack_speed = 1;
    double cost_knockback = 5;
    double lvl_knockback = 1;
    double cost_attack_range = 5;
    double lvl_attack_range = 1;
    double cost_max_health = 5;
    double lvl_max_health = 1;
    double cost_defense = 5;
    double lvl_defense = 1;
    double cost_critical_chance = 5;
    double lvl_critical_chance = 1;
    double cost_critical_multiplier = 5;
    double lvl_critical_multiplier = 1;
    double cost_regen = 5;
    double lvl_regen = 1;
    double cost_dodge = 5;
    double lvl_dodge = 1;
    double cost_lifesteal_chance = 5;
    double lvl_lifesteal_chance = 1;
    double cost_lifesteal_amount = 5;
    double lvl_lifesteal_amount = 1;
    double cost_killgold = 10;
    double lvl_killgold = 1;
    double cost_luck = 5;
    double lvl_luck = 1;
    double cost_reflect = 5;
    double lvl_reflect = 1;
    double cost_interestrate = 5;
    double lvl_interestrate = 1;
    double cost_maxinterest = 5;
    double lvl_maxinterest = 1;
    double cost_dailygold = 2;
    double lvl_dailygold = 1;
    double cost_dailygem = 25;
    double lvl_dailygem = 1;

    // Perk levels (run)
    double perk_lvl_bossslayer = 0;
    double perk_lvl_brawn = 0;
    double perk_lvl_toughskin = 0;
    double perk_lvl_swift = 0;
    double perk_lvl_mended = 0;
    double perk_lvl_ironwalls = 0;
    double perk_lvl_sharpshooter = 0;
    double perk_lvl_miner = 0;
    double perk_lvl_heavyhitter = 0;
    double perk_lvl_snakeeyes = 0;
    double perk_lvl_wisdom = 0;
    double perk_lvl_flawless = 0;
    double perk_lvl_tutor = 0;
    double perk_lvl_limitbreak = 0;
    double perk_lvl_greenthumb = 0;
    double perk_lvl_zen = 0;
    double perk_lvl_fungi = 0;

    // Field plots (run): crop planted and days of growth left on each plot
    std::array<double, crop_slots> crop_state{};
    std::array<double, crop_slots> crop_days{};

    double enemies_slain_run = 0;
    double limitbreak = 0;  // arrow counter of the limit-break perk; not saved

    // Set only at game start, never saved
    std::string version = "version 1.06";
    double devMode = 0;
    double hold_dev = 0;
};

}  // namespace qv
