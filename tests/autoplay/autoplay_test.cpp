// The built-in player: what it does on the screens it meets, and that a seeded run of the whole
// program with it is reproducible.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "autoplay/autoplay.h"
#include "autoplay/run_rules.h"
#include "combat/groups.h"
#include "items/shop_fixture.h"
#include "menus/access_panel.h"
#include "menus/bonus_codes.h"
#include "menus/menu_fixture.h"
#include "menus/nav_buttons.h"
#include "meta/card_table.h"
#include "meta/perm_upgrades.h"
#include "platform/language.h"
#include "program_runner.h"
#include "records/bestiary.h"
#include "records/challenges.h"
#include "run/pause_fixture.h"
#include "run/run_end.h"
#include "state/access.h"
#include "state/rules.h"
#include "state/temp_folder.h"
#include "upgrades/btn_item.h"
#include "upgrades/levelup.h"
#include "upgrades/perks.h"
#include "upgrades/upgrade_panel.h"
#include "upgrades/upgrade_table.h"
#include "upgrades/upgrades_fixture.h"

namespace qv {
namespace {

struct autoplay_fixture : test::upgrades_fixture {
    autoplay_player player{5};
    // Steps the game with the player's finger on it.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            player.before_step(*g);
            g->step();
        }
    }
};

double perk_levels(const store_record& s) {
    double sum = 0;
    for (const perk_row& p : perk_rows) sum += s.*p.level;
    return sum;
}

TEST(Autoplay, TakesExactlyOnePerkAndOnlyOnceTheCardsAreFullyShown) {
    // Several seeds, so that some glance falls while the cards are still fading in.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        autoplay_fixture f;
        f.player = autoplay_player(seed);
        f.s().xp = f.s().next_level;
        check_lvl_up(*f.g);
        ASSERT_TRUE(f.g->exists<show_levelup>());
        for (int i = 0; i < 200; ++i) {
            double faintest = 1;
            f.g->each<btn_lvl_upgrade>(
                [&](btn_lvl_upgrade& b) { faintest = std::min(faintest, b.image_alpha); });
            f.play(1);
            EXPECT_FALSE(f.g->pointer_down() && faintest < 1) << "seed " << seed << ", step " << i;
        }
        EXPECT_EQ(perk_levels(f.s()), 1) << "seed " << seed;
        EXPECT_EQ(f.player.gestures(), 1) << "seed " << seed;
        EXPECT_FALSE(f.g->exists<show_levelup>());
        EXPECT_EQ(f.run->play.paused, false);
    }
}

TEST(Autoplay, BuysNothingThatIsGreyedOut) {
    autoplay_fixture f;
    open_upgrade_tab(*f.g, 1);
    double cheapest = 1e300;
    for (int id = 1; id <= 6; ++id) cheapest = std::min(cheapest, f.s().*upgrade_row_of(id)->cost);
    f.s().gold = cheapest - 1;
    f.play(200);
    EXPECT_EQ(f.s().gold, cheapest - 1);
}

TEST(Autoplay, BuysTheUpgradeItsRulesChooseOpeningItsTabWhateverTabIsOpen) {
    // The Defense tab stands open; the chosen upgrade may lie on any tab.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        autoplay_fixture f;
        f.player = autoplay_player(seed);
        f.s().current_stage = 1 + double(seed) * 4;
        f.s().gold = 400;
        const int wanted = autoplay_rules::next_gold_upgrade(f.s());
        ASSERT_NE(wanted, 0);
        const upgrade_row& u = *upgrade_row_of(wanted);
        const double level = f.s().*u.level;
        create_upgrade_tabs(*f.g);
        open_upgrade_tab(*f.g, 7);
        for (int i = 0; i < 300 && f.s().*u.level == level; ++i) f.play(1);
        EXPECT_EQ(f.s().*u.level, level + 1) << "seed " << seed << ": " << u.name;
    }
}

struct hurt_case {
    const char* name;
    double hp, potions, megapotions;
    double potions_after, megapotions_after;
};

TEST(Autoplay, DrinksFromTheItemsTabOnlyWhenHurt) {
    const hurt_case cases[] = {
        {"healthy", 90, 3, 1, 3, 1},
        {"hurt", 20, 3, 1, 2, 1},
        {"hurt, no plain potion left", 20, 0, 1, 0, 0},
        {"hurt, nothing to drink", 20, 0, 0, 0, 0},
    };
    for (const hurt_case& c : cases) {
        autoplay_fixture f;
        create_upgrade_tabs(*f.g);
        f.s().maxhp = 100;
        f.s().hp = c.hp;
        f.s().have_potion = c.potions;
        f.s().have_megapotion = c.megapotions;
        f.s().gold = 0;
        // Long enough to open the tab and use one, short of a second glance after healing.
        f.play(90);
        EXPECT_EQ(f.s().have_potion, c.potions_after) << c.name;
        EXPECT_EQ(f.s().have_megapotion, c.megapotions_after) << c.name;
        if (c.potions_after < c.potions || c.megapotions_after < c.megapotions) {
            EXPECT_GT(f.s().hp, c.hp) << c.name;
        }
    }
}

TEST(Autoplay, DoesNothingWhilePlayIsPaused) {
    autoplay_fixture f;
    create_upgrade_tabs(*f.g);
    open_upgrade_tab(*f.g, 1);
    f.s().gold = 1e9;
    f.s().hp = 1;
    f.run->play.paused = true;
    f.play(200);
    EXPECT_EQ(f.s().gold, 1e9);
    EXPECT_EQ(f.s().hp, 1);
}

TEST(Autoplay, AtTheWagonBuysClaimsTheGemChestAndTapsDone) {
    test::shop_fixture f;
    f.s().gems = 100;
    f.open_shop();
    autoplay_player player(3);
    for (int i = 0; i < 600 && f.wagon->shop == 1; ++i) {
        player.before_step(*f.g);
        f.g->step();
    }
    EXPECT_EQ(f.wagon->shop, 2);
    EXPECT_EQ(f.s().gems_earned, 50);  // the gem chest, once its advert had loaded
    EXPECT_EQ(f.s().ads_watched, 1);
    EXPECT_LT(f.s().gems, 150);  // and something was bought
}

// Hurt with a potion in stock while the shop is open: the shop hides the item buttons, so the
// player does not keep reaching for them, and leaves with Done as ever.
TEST(Autoplay, HurtAtTheWagonStillLeavesTheShop) {
    test::shop_fixture f;
    f.s().gems = 100;
    f.s().have_megapotion = 3;
    create_upgrade_tabs(*f.g);  // the Items tab stands on the screen, as in a run
    f.open_shop();
    f.s().hp = f.s().maxhp * 0.2;
    autoplay_player player(3);
    for (int i = 0; i < 600 && f.wagon->shop == 1; ++i) {
        player.before_step(*f.g);
        f.g->step();
    }
    EXPECT_EQ(f.wagon->shop, 2);
}

TEST(Autoplay, LeavesTheRunSummaryForTheNextRun) {
    autoplay_fixture f;
    f.run->play.over = true;
    f.s().gems = 0, f.s().starterpack = 1;  // nothing to spend or open at home: straight on
    f.g->create<btn_home>(gameover_layout::home_x, gameover_layout::home_y);
    f.play(120);
    ASSERT_NE(f.g->room(), nullptr);
    // The summary's Home was taken: the run is left (the player may be on the settings screen
    // by now, whose own Home button is another).
    EXPECT_EQ(the_hud(*f.g), nullptr);
}

TEST(Autoplay, OpensThePauseMenuClaimsWhatIsCompleteAndPlaysOn) {
    test::pause_fixture f;
    autoplay_player player{3};
    f.s().goal_survivor = 25;  // Survivor is complete, and the red dot says so
    f.s().challenge_flag = 1;
    const double gems = f.s().gems;
    bool opened = false, closed_after_claim = false;
    for (int i = 0; i < 3000 && !closed_after_claim; ++i) {
        player.before_step(*f.g);
        f.g->step();
        opened |= f.g->exists<btn_challenge>();
        closed_after_claim =
            f.s().challenges_completed == 1 && !f.h->play.paused && f.menu_entities() == 0;
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed_after_claim);
    EXPECT_EQ(f.s().gems, gems + 30);
    EXPECT_EQ(f.h->play.over, false);  // it never abandons the run
}

// At the start of a run the player opens the pause menu for its game speed; a run with the tower
// nearly down, no potion left and a boss at most of its health it gives up there for its bonus.
TEST(Autoplay, SetsItsGameSpeedAndAbandonsOnlyALostRun) {
    struct pause_case {
        const char* name;
        double hp, potions;
        bool lost;
        double boss_x = 40;  // on the screen at its left edge
    };
    const pause_case cases[] = {
        {"healthy", 100, 0, false},
        {"hurt, but a potion is left", 10, 1, false},
        {"lost", 10, 0, true},
        // A boss still beyond the edge shows no health bar: the player knows nothing of it.
        {"hurt, the boss not yet on the screen", 10, 0, false, -600},
    };
    for (const pause_case& c : cases) {
        test::pause_fixture f;
        autoplay_player player{3};
        f.s().hp = c.hp, f.s().maxhp = 100, f.s().have_potion = c.potions;
        f.s().have_megapotion = 0;
        auto* boss = static_cast<def_enemy*>(f.g->create_named("enemy_boss_golem", c.boss_x, 400));
        ASSERT_NE(boss, nullptr);
        for (int i = 0; i < 3000 && !f.h->play.over; ++i) {
            // The boss stands where it was put at full health; the tower takes no harm.
            boss->hp = boss->maxHP;
            boss->x = c.boss_x, boss->y = 400;
            f.s().hp = c.hp;
            player.before_step(*f.g);
            f.g->step();
            if (!c.lost && f.s().game_speed == autoplay_rules::chosen_game_speed &&
                !f.h->play.paused && i > 600)
                break;
        }
        EXPECT_EQ(f.s().game_speed, autoplay_rules::chosen_game_speed) << c.name;
        EXPECT_EQ(f.h->play.over, c.lost ? 1 : 0) << c.name;
    }
}

TEST(Autoplay, LooksInOnTheSettingsAndLeavesTheColourSchemeAsItFoundIt) {
    test::menu_fixture f;
    f.s().color_scheme = 9;
    f.s().total_runs = 3;  // an old hand: Home leads to the home menu
    f.enter("rm_menu_settings");
    autoplay_player player{2};
    bool panel_seen = false, other_language = false;
    const std::string own_language(current_language());
    for (int i = 0; i < 2000 && f.room() == "rm_menu_settings"; ++i) {
        player.before_step(*f.g);
        f.g->step();
        panel_seen = panel_seen || f.g->exists<access_panel>();
        other_language = other_language || current_language() != own_language;
    }
    EXPECT_EQ(f.room(), "rm_menu_home");
    EXPECT_TRUE(panel_seen) << "looked at the accessibility panel too";
    EXPECT_TRUE(other_language) << "played a moment in another language";
    EXPECT_EQ(current_language(), own_language) << "and came back to its own";
    EXPECT_EQ(f.g->access(), access_options{}) << "and left the switches as they were";
    EXPECT_EQ(f.s().color_scheme, 9);
    EXPECT_EQ(f.s().game_speed, 1.25);
    EXPECT_EQ(f.s().bgm_volume, 1);
    EXPECT_EQ(f.s().sfx_volume, 1);
}

// ---- between runs ----

struct home_player : test::menu_fixture {
    autoplay_player player{4};
    // Plays until the next run starts, or for at most n steps.
    void play_until_run(int n) {
        for (int i = 0; i < n && room() != "rm_maingame"; ++i) {
            player.before_step(*g);
            g->step();
        }
    }
    double perm_levels() {
        double sum = 0;
        for (const upgrade_row& u : perm_upgrade_rows) sum += s().*u.level;
        return sum;
    }
};

TEST(AutoplayMeta, SpendsItsGemsOnUpgradesAndACardThenStartsTheRun) {
    home_player f;
    f.s().gems = 40000;  // more than the good-value upgrades take
    f.s().total_runs = 2;
    f.enter("rm_menu_home", 2);
    ASSERT_EQ(f.count("starter_pack"), 1);
    f.play_until_run(20000);
    EXPECT_EQ(f.room(), "rm_maingame");
    EXPECT_GT(f.perm_levels(), 18 + 3);
    double copies = 0;
    for (const card_row& c : card_rows) copies += f.s().*c.copies;
    EXPECT_GE(copies, 1);
    EXPECT_GE(f.s().card_slot_1, 2);                // and the card it drew stands in the first slot
    for (const upgrade_row& u : perm_upgrade_rows)  // the gems left buy no upgrade
        EXPECT_FALSE(perm_upgrade_open(f.s(), u)) << u.name;
}

TEST(AutoplayMeta, MergesWhatItOwnsAndEquipsTheBetterCard) {
    home_player f;
    f.s().gems = 0, f.s().starterpack = 1, f.s().total_runs = 2;
    f.s().card_forager = 30, f.s().card_slot_1 = card_id::forager;
    f.s().card_steelforge = 1;
    f.enter("rm_menu_home", 2);
    f.play_until_run(20000);
    EXPECT_EQ(f.room(), "rm_maingame");
    EXPECT_GT(f.s().card_lvl_forager, 5);
    EXPECT_FALSE(card_upgradable(f.s(), card_id::forager));
    EXPECT_EQ(f.s().card_slot_1, card_id::steelforge);  // the one slot open, for the better card
}

// A slot holding no card's id (4.5, 2^31, 1e308 from an edited save) is the first the player
// gives to a card it owns; the id is never made an int on the way.
TEST(AutoplayMeta, ASlotHoldingNoCardIsTheFirstToGetOne) {
    for (const double stray : {4.5, 2147483648.0, 1e308}) {
        SCOPED_TRACE(stray);
        home_player f;
        f.s().gems = 0, f.s().starterpack = 1, f.s().total_runs = 2;
        f.s().card_slot_1 = stray;
        f.s().card_steelforge = 1;
        f.enter("rm_menu_home", 2);
        f.play_until_run(20000);
        EXPECT_EQ(f.room(), "rm_maingame");
        EXPECT_EQ(f.s().card_slot_1, card_id::steelforge);
    }
}

// Steps a menu screen with the player on it until it leaves the screen or the steps run out.
void play_on(
    test::menu_fixture& f, autoplay_player& player, const std::string& room,
    const std::function<void()>& each_step = [] {}) {
    for (int i = 0; i < 3000 && f.room() == room; ++i) {
        player.before_step(*f.g);
        f.g->step();
        each_step();
    }
}

TEST(Autoplay, TurnsTheBestiaryPagesAndGoesHome) {
    test::menu_fixture f;
    f.s().total_runs = 3;
    f.enter("rm_menu_bestiary");
    autoplay_player player{4};
    double furthest = 0;
    play_on(f, player, "rm_menu_bestiary", [&] {
        if (auto* p = f.g->first<show_bestiary>()) furthest = std::max(furthest, p->my_id);
    });
    EXPECT_GT(furthest, 0);
    EXPECT_EQ(f.room(), "rm_menu_home");
}

TEST(Autoplay, TypesAWordThatIsNoCodeAndLeavesTheProgressAlone) {
    int typed = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        test::menu_fixture f;
        f.s().total_runs = 3;
        f.enter("rm_menu_settings");
        const double gems = f.s().gems;
        autoplay_player player{seed};
        bool confirmed = false;
        play_on(f, player, "rm_menu_settings", [&] {
            if (auto* code = f.g->first<btn_code>(); code && !code->myResult.empty())
                confirmed = true;
        });
        EXPECT_EQ(f.room(), "rm_menu_home");
        EXPECT_FALSE(f.dialog.active());
        EXPECT_EQ(f.s().gems, gems);
        typed += confirmed ? 1 : 0;
    }
    EXPECT_GT(typed, 0);
}

// ---- the whole program ----

using test::run_result;

run_result run_game(const std::string& args) {
    return test::run_program(args);
}

double dumped(const std::string& out, const std::string& name) {
    const std::string key = "\n" + name + "=";
    const auto at = out.find(key);
    return at == std::string::npos ? -1 : std::stod(out.substr(at + key.size()));
}

// Levels of every perk, from the dump's perk_lvl_ lines.
double perks_taken(const std::string& out) {
    double sum = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("perk_lvl_", 0) == 0) sum += std::stod(line.substr(line.find('=') + 1));
    return sum;
}

TEST(AutoplayRun, SeededRunIsReproducibleAndGetsPastTheFirstLevelUp) {
    test_support::temp_folder a, b, c;
    const std::string args =
        " --headless --room rm_maingame --autoplay --seed 11 --steps 20000 --dump";
    const run_result first = run_game("--save-dir " + a.path().string() + args);
    const run_result second = run_game("--save-dir " + b.path().string() + args);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_GT(dumped(first.out, "enemies_slain"), 0);

    // Left alone the same run stands still at its first level-up; the player takes a perk.
    const run_result alone =
        run_game("--save-dir " + c.path().string() +
                 " --headless --room rm_maingame --seed 11 --steps 20000 --dump");
    ASSERT_EQ(alone.status, 0);
    EXPECT_EQ(perks_taken(alone.out), 0);
    EXPECT_GE(perks_taken(first.out), 1);
}

// Without --room the player goes through the title and the story into the first run, and
// after each game over home and into the next one, so a long run plays many runs.
TEST(AutoplayRun, PlaysThroughTheMenusIntoRunAfterRun) {
    // A tower of five health falls early, so that these steps hold several runs; the gems
    // are there to be spent between them.
    const char* weak_tower = "[save1]\nperm_maxhp=5\ngems=2000\n";
    test_support::temp_folder dir;
    test_support::write_text(dir.path() / "savegame.ini", weak_tower);
    const run_result r = run_game("--save-dir " + dir.path().string() +
                                  " --headless --autoplay --seed 5 --steps 60000 --dump");
    ASSERT_EQ(r.status, 0);
    // Each run counts at its start from the home menu and at its game over; the first one,
    // from the story, only at its end.
    EXPECT_GE(dumped(r.out, "total_runs"), 2);
    EXPECT_EQ(dumped(r.out, "starterpack"), 1);
    EXPECT_GT(dumped(r.out, "lvl_perm_attack_speed"), 1);  // bought between the runs
    // The same seed plays the same way through the menus too.
    test_support::temp_folder again;
    test_support::write_text(again.path() / "savegame.ini", weak_tower);
    const run_result r2 = run_game("--save-dir " + again.path().string() +
                                   " --headless --autoplay --seed 5 --steps 60000 --dump");
    EXPECT_EQ(r.out, r2.out);
}

}  // namespace
}  // namespace qv
