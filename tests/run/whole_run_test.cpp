// Whole runs of the program, headless, judged by its --dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "program_runner.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

using test_support::temp_folder;
using test_support::write_text;

using dump = std::map<std::string, std::string>;

// Runs the game headless for `steps` steps in `dir` and reads back every name=value line.
dump run_game(const temp_folder& dir, int steps, const std::string& extra = "") {
    const std::string args = "--headless --seed 11 --dump --steps " + std::to_string(steps) +
                             " --save-dir '" + dir.path().string() + "' " + extra;
    const test::run_result r = test::run_program(args);
    EXPECT_EQ(r.status, 0) << args;
    return test::parse_dump(r.out);
}

double num(const dump& d, const std::string& key) {
    auto it = d.find(key);
    return it == d.end() ? -12345 : std::stod(it->second);
}

int bosses(const dump& d) {
    int n = 0;
    for (const auto& [key, value] : d)
        if (key.starts_with("count.enemy_boss_")) n += std::stoi(value);
    return n;
}

// A saved run in the middle of play, resumed straight into the main game screen.
void save_run(const temp_folder& dir, const std::string& fields) {
    write_text(dir.path() / "savegame.ini", "[save1]\n" + fields);
}

TEST(WholeRun, TheFirstDayEndsAfterItsWaveAndDusk) {
    temp_folder dir;
    dump d = run_game(dir, 2400, "--room rm_maingame");
    ASSERT_FALSE(d.empty());
    EXPECT_GE(num(d, "current_stage"), 2);
    EXPECT_EQ(num(d, "hud.game_over"), 0);
    EXPECT_GE(num(d, "enemies_slain_run"), 6);  // the whole first wave fell first
    EXPECT_EQ(num(d, "count.hud"), 1);
    EXPECT_EQ(num(d, "count.tower"), 1);
}

TEST(WholeRun, ABossDayBringsItsBossOnTheFirstTick) {
    temp_folder dir;
    save_run(dir, "current_stage=10\nbest_stage=10\n");
    dump before = run_game(dir, 59, "--room rm_maingame");
    EXPECT_EQ(bosses(before), 0);
    EXPECT_EQ(num(before, "hud.spawnBoss"), 1);
    save_run(dir, "current_stage=10\nbest_stage=10\n");
    dump after = run_game(dir, 60, "--room rm_maingame");
    EXPECT_EQ(bosses(after), 1);
    EXPECT_EQ(num(after, "hud.spawnBoss"), 0);
}

// A run saved at its game over (no health left) is over: the next start does not offer it
// again, so its bonus is not paid a second time, and a fresh run begins instead.
TEST(WholeRun, ARunSavedWithNoHealthIsNoRunAtTheNextStart) {
    temp_folder dir;
    save_run(dir,
             "current_stage=12\nbest_stage=12\nlevel=8\nenemies_slain_run=75\nhp=0\n"
             "total_runs=3\ngems=338\ngems_earned=638\n");
    dump d = run_game(dir, 200, "--room rm_maingame");
    EXPECT_EQ(num(d, "hud.game_over"), 0);
    EXPECT_EQ(num(d, "current_stage"), 1);
    EXPECT_GT(num(d, "hp"), 0);
    EXPECT_EQ(num(d, "gems"), 338);
    EXPECT_EQ(num(d, "gems_earned"), 638);
    EXPECT_EQ(num(d, "total_runs"), 3);
    EXPECT_EQ(d.count("count.btn_home"), 0u);

    // Through the title the same save leads to the home menu, not to the resume prompt.
    temp_folder dir2;
    save_run(dir2, "current_stage=12\nhp=0\ntotal_runs=3\n");
    const std::string script = (dir2.path() / "tap.txt").string();
    write_text(script, "20 tap 240 640\n");
    dump t = run_game(dir2, 40, "--script '" + script + "'");
    EXPECT_EQ(num(t, "count.title_menu"), 1);
    EXPECT_EQ(t.count("count.btn_continue"), 0u);
}

// The pause menu's Abandon Run pays the run's bonus once: the next start offers no run to
// resume, through the title or straight into the main game, so a second Abandon cannot pay
// it again.
TEST(WholeRun, AnAbandonedRunIsPaidOnceAndNotOfferedAgain) {
    temp_folder dir;
    save_run(dir,
             "current_stage=6\nlevel=3\nenemies_slain_run=10\nhp=80\nmaxhp=100\n"
             "total_runs=3\ngems=100\ngems_earned=100\n");
    const std::string script = (dir.path() / "abandon.txt").string();
    write_text(script, "70 tap @btn_pause\n90 dbltap @btn_abandon_run\n");
    dump d = run_game(dir, 150, "--room rm_maingame --script '" + script + "'");
    ASSERT_EQ(num(d, "hud.game_over"), 1);
    EXPECT_EQ(num(d, "gems"), 195);  // 60 + 30 + 5
    EXPECT_EQ(num(d, "hp"), 80) << "the record keeps its health for the summary";

    // Through the title: the home menu, no resume prompt.
    const std::string tap = (dir.path() / "tap.txt").string();
    write_text(tap, "20 tap 240 640\n");
    dump t = run_game(dir, 40, "--script '" + tap + "'");
    EXPECT_EQ(t.count("count.btn_continue"), 0u);
    EXPECT_EQ(num(t, "gems"), 195);
    // Straight into the main game: a new run, nothing paid again.
    write_text(script, "70 tap @btn_pause\n90 dbltap @btn_abandon_run\n");
    dump again = run_game(dir, 150, "--room rm_maingame --script '" + script + "'");
    EXPECT_EQ(num(again, "current_stage"), 1);
    EXPECT_EQ(num(again, "gems"), 195);  // a first day abandoned pays nothing
    EXPECT_EQ(num(again, "total_runs"), 5);
}

// Home from the summary of an abandoned run: wherever the program stops on the way, the save
// holds the run as ended or a fresh one, never the old run to resume and be paid again.
TEST(WholeRun, AnAbandonedRunStaysEndedOnTheWayHome) {
    const std::string run =
        "gems=34\ntotal_runs=2\ncurrent_stage=7\nlevel=4\nmaxhp=115\nhp=44.8\nstarterpack=1\n";
    for (int stop = 255; stop <= 270; ++stop) {
        SCOPED_TRACE(stop);
        temp_folder dir;
        save_run(dir, run);
        const std::string script = (dir.path() / "home.txt").string();
        write_text(script, "120 tap @btn_pause\n160 dbltap @btn_abandon_run\n260 tap @btn_home\n");
        run_game(dir, stop, "--room rm_maingame --script '" + script + "'");
        std::ifstream in(dir.path() / "savegame.ini");
        std::map<std::string, std::string> saved;
        for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos)
                saved[line.substr(0, eq)] = line.substr(eq + 1);
        EXPECT_EQ(saved["gems"], "144");
        EXPECT_TRUE(std::stod(saved["current_stage"]) <= 1 || std::stod(saved["hp"]) <= 0)
            << "current_stage=" << saved["current_stage"] << " hp=" << saved["hp"];

        // The next start offers nothing to resume and pays nothing again.
        const std::string tap = (dir.path() / "tap.txt").string();
        write_text(tap, "20 tap 240 640\n");
        dump t = run_game(dir, 40, "--script '" + tap + "'");
        EXPECT_EQ(t.count("count.btn_continue"), 0u);
        EXPECT_EQ(num(t, "gems"), 144);
    }
}

}  // namespace
}  // namespace qv
