// One scripted run of the real program through every screen and back: the first start's
// story, a run left and resumed, a run left and abandoned, every sub-menu, five runs started
// and the rating request they lead to, and the Back key out of the title.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "program_runner.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

using test_support::temp_folder;
using test_support::write_text;

// Each line comes 30 steps after the one before; the screen has settled by then.
std::string walk_script() {
    const char* lines[] = {
        "tap 240 640",  // title: the first start leads to the story
        "key space",    // the story skipped: the first run
        "key t",        // on to day 2, which the next tick saves
        "key back",     // the program starts again at the title
        "tap 240 640",  // a saved day above 1: the resume prompt
        "tap @btn_continue",
        "key back",
        "tap 240 640",
        "tap @btn_abandon",  // the run reset and saved: the home menu
        // with the starter kit over it, which a tap closes once it has been up a second
        "tap 240 790",
        "tap 240 790",
        "tap 240 790",
        "tap @btn_permupgrades",
        "tap @btn_home",
        "tap @btn_cards",
        "tap @btn_home",
        "tap @btn_inventory",
        "tap @btn_home",
        "tap @btn_bestiary",
        "tap @btn_home",
        "tap @btn_statistics",
        "tap @btn_home",
        "tap @btn_settings",
        "tap @btn_home",
        "tap @btn_credits",
        "tap @btn_home",
    };
    std::ostringstream out;
    long long step = 30;
    for (const char* l : lines) {
        out << step << ' ' << l << '\n';
        step += 30;
    }
    // Five runs started from the home menu, each left with Back and the title.
    for (int run = 0; run < 5; ++run) {
        for (const char* l : {"tap @btn_start_run", "key back", "tap 240 640"}) {
            out << step << ' ' << l << '\n';
            step += 30;
        }
    }
    // With five runs counted, Home leads once to the rating request, then home.
    for (const char* l :
         {"tap @btn_bestiary", "tap @btn_home", "tap @btn_home", "key back", "key back"}) {
        out << step << ' ' << l << '\n';
        step += 30;
    }
    return out.str();
}

TEST(Walk, EveryScreenAndBackInOneScriptedRun) {
    temp_folder dir;
    const auto script = dir.path() / "walk.txt";
    write_text(script, walk_script());
    const test::run_result r =
        test::run_program("--headless --seed 4 --dump --save-dir '" + dir.path().string() +
                              "' --script '" + script.string() + "'",
                          true);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("skipped"), std::string::npos) << "a screen was not where expected:\n"
                                                        << r.out.substr(0, 600);
    EXPECT_EQ(r.out.rfind("room=rm_title\n", 0), 0u) << "the dump names the screen first";
    const auto d = test::parse_dump(r.out);
    EXPECT_EQ(d.at("total_runs"), "5");
    EXPECT_EQ(d.at("show_rating"), "1");
    EXPECT_EQ(d.at("current_stage"), "1");
    EXPECT_EQ(d.at("starterpack"), "1");
    // The last Back ended the program before the script's own end.
    EXPECT_EQ(d.at("count.title"), "1");
}

}  // namespace
}  // namespace qv
