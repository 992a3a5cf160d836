#include "storage/replay.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "program_runner.h"
#include "state/save.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

// Everything a recorder writes reads back as it was: points to the last bit, odd texts, the
// save's lines, the order of steps.
TEST(Replay, WhatTheRecorderWritesReadsBackExactly) {
    temp_folder folder;
    const std::string path = (folder.path() / "run.rpl").string();
    replay_log head;
    head.seed = 18446744073709551615ull;
    head.room = "rm_maingame";
    head.ads_interactive = true;
    head.consent_status = 3;
    replay_recorder rec;
    ASSERT_TRUE(rec.open(path, head));
    rec.started_from("[save1]\ngems=100\nhp=73.5\n");
    rec.notice("Your save \"could\" not\nbe read");
    rec.at(7);
    raw_input press;
    press.k = raw_input::kind::press, press.x = 0.1 + 0.2, press.y = 799.999;
    rec.input(press);
    raw_input key;
    key.k = raw_input::kind::key_down, key.key = "back";
    rec.input(key);
    rec.at(9);
    rec.answer("a \\ b \x01");
    raw_input typed;
    typed.k = raw_input::kind::text, typed.text = "h\xC3\xA9llo";
    rec.input(typed);
    rec.finish(12);

    replay_error err;
    auto log = parse_replay(read_text(path), err);
    ASSERT_TRUE(log) << err.line << ": " << err.why;
    EXPECT_EQ(log->seed, head.seed);
    EXPECT_EQ(log->room, "rm_maingame");
    EXPECT_TRUE(log->ads_interactive);
    EXPECT_EQ(log->consent_status, 3);
    EXPECT_EQ(log->save, "[save1]\ngems=100\nhp=73.5\n");
    EXPECT_EQ(log->end_step, 12);
    ASSERT_EQ(log->events.size(), 5u);
    EXPECT_EQ(log->events[0].text, "Your save \"could\" not\nbe read");
    EXPECT_EQ(log->events[0].step, 0);
    EXPECT_EQ(log->events[1].step, 7);
    EXPECT_EQ(log->events[1].in.x, 0.1 + 0.2);
    EXPECT_EQ(log->events[1].in.y, 799.999);
    EXPECT_EQ(log->events[2].in.key, "back");
    EXPECT_EQ(log->events[3].what, replay_event::kind::answer);
    EXPECT_EQ(log->events[3].text, "a \\ b \x01");
    EXPECT_EQ(log->events[4].in.text, "h\xC3\xA9llo");
}

TEST(Replay, ABadLineIsToldByItsNumber) {
    const std::string head = "quillvale-replay 1\nseed 1\nads 0 2\n";
    struct bad {
        std::string text;
        int line;
        const char* why_contains;
    };
    const bad cases[] = {
        {"", 0, "empty"},
        {"a script\n10 tap 5 5\n", 1, "not a replay"},
        {head + "at 5 press 1\n", 4, "position"},
        {head + "at 5 wiggle 1 2\n", 4, "unknown event 'wiggle'"},
        {head + "at 9 press 1 2\nat 5 release 1 2\n", 5, "order"},
        {head + "at x press 1 2\n", 4, "step"},
        {head + "at 5 key_down back\n", 4, "quoted"},
        {head + "at 5 text \"open\n", 4, "unclosed"},
        {head + "ads 2 2\n", 4, "ads"},
        {head + "end 10\nat 11 quit\n", 5, "follow"},
        {head + "at 12 quit\nend 10\n", 5, "last step"},
        {head + "sneeze\n", 4, "unknown line"},
        {head + "at 9223372036854775807 quit\n", 4, "beyond"},
        {head + "at " + std::to_string(max_replay_step + 1) + " quit\n", 4, "beyond"},
        {head + "end 9223372036854775807\n", 4, "beyond"},
    };
    for (const bad& c : cases) {
        replay_error err;
        EXPECT_FALSE(parse_replay(c.text, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_NE(err.why.find(c.why_contains), std::string::npos) << err.why;
    }
}

// The furthest step a replay may name is still counted on without overflow.
TEST(Replay, TheLastStepAtTheBoundIsCountedSafely) {
    replay_error err;
    auto log =
        parse_replay("quillvale-replay 1\nat " + std::to_string(max_replay_step) + " quit\n", err);
    ASSERT_TRUE(log) << err.why;
    EXPECT_EQ(replay_player(*log).last_step(), max_replay_step + 1);
}

struct temp_case {
    const char* name;
    // The temporary folder the replay is given, laid out under `root`; and a shell prefix.
    std::function<std::string(const fs::path& root)> tmpdir;
    const char* shell = "";
};

// clang-format off
const temp_case temp_cases[] = {
    {"a plain file",           [](const fs::path& r) { write_text(r / "f", "x"); return (r / "f").string(); }},
    {"a pipe",                 [](const fs::path& r) { ::mkfifo((r / "p").c_str(), 0600); return (r / "p").string(); }},
    {"nothing",                [](const fs::path& r) { return (r / "none").string(); }},
    {"a folder nothing can be made in", [](const fs::path&) { return std::string{"/proc"}; }},
    {"a folder too full for the save",  [](const fs::path& r) { fs::create_directories(r / "t"); return (r / "t").string(); },
                                        "trap '' XFSZ; ulimit -f 1; "},
};
// clang-format on

// A replay that cannot have a folder of its own holding its starting save refuses to play, says
// why, and touches no other folder: not the one it was started from, with a save of its own.
TEST(ReplayRun, AReplayWithoutAFolderOfItsOwnRefusesToPlay) {
    for (const temp_case& c : temp_cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const fs::path here = folder.path() / "here", rpl = folder.path() / "run.rpl";
        fs::create_directories(here);
        write_text(here / "savegame.ini", "not a save");
        store_record start;
        start.gems = 4321;
        std::string text = "quillvale-replay 1\nseed 3\n";
        const std::string save = save_game_text(start);
        for (std::size_t at = 0; at < save.size();) {
            const std::size_t nl = save.find('\n', at);
            text += "save " + save.substr(at, nl - at) + "\n";
            at = nl + 1;
        }
        write_text(rpl, text + "at 30 quit\n");
        const fs::path tmp = c.tmpdir(folder.path());
        auto r = test::run_command(
            std::string("cd ") + here.string() + " && " + c.shell + "TMPDIR=" + tmp.string() +
            " timeout 60 " QV_GAME_BINARY " --headless --dump --replay " + rpl.string() + " 2>&1");
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("cannot play the replay"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("gems="), std::string::npos) << "nothing played";
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(here)) left.push_back(e.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"savegame.ini"});
        EXPECT_EQ(read_text(here / "savegame.ini"), "not a save");
        if (fs::is_directory(tmp) && tmp.string().starts_with(folder.path().string())) {
            EXPECT_TRUE(fs::is_empty(tmp)) << "the scratch folder is removed";
        }
    }
}

// The whole program: a seeded autoplay run of 20,000 steps, recorded, plays back to the very
// same state, without the player's own save folder being touched by the replay.
TEST(ReplayRun, ARecordedAutoplayRunReplaysToTheSameDump) {
    temp_folder folder;
    const fs::path save = folder.path() / "save", rpl = folder.path() / "run.rpl";
    fs::create_directories(save);
    write_text(save / "savegame.ini", "[save1]\ngems=777\nperm_attack_damage=9\n");
    auto recorded = test::run_program(
        "--headless --autoplay --seed 5 --steps 20000 --dump "
        "--save-dir " +
        save.string() + " --record " + rpl.string());
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    const std::string saved_after = read_text(save / "savegame.ini");
    auto replayed = test::run_program("--headless --dump --replay " + rpl.string());
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    // The built-in player's own lines (where its gems went, its milestones) close the recorded
    // dump; a replay has no player to print them.
    const std::string game_part = recorded.out.substr(0, recorded.out.find("autoplay."));
    EXPECT_NE(game_part, recorded.out);
    EXPECT_EQ(replayed.out, game_part);
    EXPECT_NE(recorded.out.find("gems="), std::string::npos);
    EXPECT_EQ(read_text(save / "savegame.ini"), saved_after);
    EXPECT_LT(fs::file_size(rpl), 200'000u);  // inputs only

    // A cut line in the file is refused with its number before anything runs.
    std::string text = read_text(rpl);
    const auto tenth = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 9; ++i) at = text.find('\n', at) + 1;
        return at;
    }();
    write_text(rpl, text.substr(0, tenth) + "at 5 press 12\n" + text.substr(tenth));
    auto bad = test::run_program("--headless --dump --replay " + rpl.string(), true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("line 10"), std::string::npos) << bad.out;
    EXPECT_EQ(bad.out.find("gems="), std::string::npos);  // nothing ran
}

TEST(ReplayRun, AReplayGoesAloneOnTheCommandLine) {
    for (const char* extra : {"--autoplay", "--seed 3", "--script x.txt", "--save-dir d",
                              "--record b.rpl", "--room rm_maingame"}) {
        auto r = test::run_program(std::string("--headless --replay a.rpl ") + extra, true);
        EXPECT_EQ(r.status, 2) << extra;
        EXPECT_NE(r.out.find("does not go with --replay"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace qv
