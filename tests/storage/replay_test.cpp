#include "storage/replay.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>

#include <filesystem>
#include <fstream>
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

// A made-up replay of two million events of every kind reads back exactly, each event in a few
// dozen bytes: a replay's size in memory stays near its size on disk.
TEST(Replay, EventsStayCompactHoweverManyTheFileHolds) {
    constexpr int n = 2'000'004;  // a whole number of rounds of the six kinds
    std::string text = "quillvale-replay 1\nseed 1\n";
    text.reserve(std::size_t(n) * 24);
    const char* kinds[] = {"quit",
                           "press 0.1 799.999",
                           "key_down \"back\"",
                           "text \"h\xC3\xA9\"",
                           "notice \"Your save\"",
                           "release -1e308 5e-324"};
    for (int i = 0; i < n; ++i) text += "at " + std::to_string(i / 3) + " " + kinds[i % 6] + "\n";
    replay_error err;
    auto log = parse_replay(text, err);
    ASSERT_TRUE(log) << err.line << ": " << err.why;
    ASSERT_EQ(log->events.size(), std::size_t(n));
    EXPECT_LE(log->events.memory_bytes(), std::size_t(n) * 24 + text.size() / 4);
    const replay_event press = log->events[n - 5], key = log->events[n - 4],
                       typed = log->events[n - 3], notice = log->events[n - 2],
                       release = log->events[n - 1];
    EXPECT_EQ(press.step, (n - 5) / 3);
    EXPECT_EQ(press.in.k, raw_input::kind::press);
    EXPECT_EQ(press.in.x, 0.1);
    EXPECT_EQ(press.in.y, 799.999);
    EXPECT_EQ(key.in.key, "back");
    EXPECT_EQ(typed.in.text, "h\xC3\xA9");
    EXPECT_EQ(notice.what, replay_event::kind::notice);
    EXPECT_EQ(notice.text, "Your save");
    EXPECT_EQ(release.in.x, -1e308);
    EXPECT_EQ(release.in.y, 5e-324);
    EXPECT_EQ(log->events[0].in.k, raw_input::kind::quit);
}

// One step holds at most so many events: a file that piles more into one step is refused at the
// line that goes past, before any of it is queued as the game's input.
TEST(Replay, AStepHoldsAtMostSoManyEvents) {
    for (long long extra : {0, 1}) {
        std::string text = "quillvale-replay 1\nat 3 quit\n";
        for (long long i = 0; i < max_replay_events_per_step + extra; ++i) text += "at 4 quit\n";
        text += "at 5 quit\n";
        replay_error err;
        auto log = parse_replay(text, err);
        if (extra == 0) {
            ASSERT_TRUE(log) << err.why;
            EXPECT_EQ(log->events.size(), std::size_t(max_replay_events_per_step) + 2);
        } else {
            ASSERT_FALSE(log);
            EXPECT_EQ(err.line, max_replay_events_per_step + 3);
            EXPECT_NE(err.why.find("events at step 4"), std::string::npos) << err.why;
        }
    }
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

// An empty TMPDIR is no setting at all, as everywhere: the replay plays in the system's
// temporary folder.
TEST(ReplayRun, AnEmptyTemporaryFolderSettingIsUnset) {
    temp_folder folder;
    const fs::path rpl = folder.path() / "run.rpl";
    write_text(rpl, "quillvale-replay 1\nseed 3\nat 30 quit\n");
    auto r =
        test::run_command("TMPDIR= TMP= timeout 60 " QV_GAME_BINARY " --headless --dump --replay " +
                          rpl.string() + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\ngems="), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("cannot play"), std::string::npos) << r.out;
}

// A replay far larger than any recording is refused as a replay, not as a save.
TEST(ReplayRun, AnOversizedReplayIsToldAsAReplay) {
    temp_folder folder;
    const fs::path rpl = folder.path() / "huge.rpl";
    {
        std::ofstream out(rpl, std::ios::binary);
        out << "quillvale-replay 1\n";
        out.seekp((64 << 20) + 10);
        out << '\n';
    }
    auto r = test::run_program("--headless --replay " + rpl.string(), true);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("far larger than any replay"), std::string::npos) << r.out;
}

// Folders of earlier replays left in the temporary folder by a replay killed outright go at the
// next replay; a folder still in use, one changed a moment ago, a link and a folder of any other
// name stay.
TEST(ReplayRun, StaleScratchFoldersOfKilledReplaysAreCleared) {
    temp_folder folder;
    const fs::path tmp = folder.path() / "tmp";
    const auto scratch = [&](const char* tail) {
        const fs::path p = tmp / (std::string{replay_scratch::name_prefix} + tail);
        fs::create_directories(p);
        write_text(p / "savegame.ini", "[save1]\ngems=1\n");
        return p;
    };
    const auto age = [](const fs::path& p) {
        const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    };
    const fs::path stale = scratch("Ab1234"), fresh = scratch("Cd5678"), held = scratch("Ef9012");
    const fs::path other = tmp / "quillvale-replays-kept", target = folder.path() / "target";
    fs::create_directories(other);
    fs::create_directories(target);
    write_text(target / "keep", "keep me");
    const fs::path link = tmp / (std::string{replay_scratch::name_prefix} + "Gh3456");
    fs::create_directory_symlink(target, link);
    for (const fs::path& p : {stale, held, other, link}) age(p);
    const int lock = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);  // a replay playing on it

    EXPECT_EQ(replay_scratch::clear_stale(tmp), 1);
    ::close(lock);
    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& p : {fresh, held, other}) EXPECT_TRUE(fs::is_directory(p)) << p;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_text(target / "keep"), "keep me");
}

// A replay ended by SIGTERM, SIGHUP or SIGINT removes its folder before it ends, by that signal.
TEST(ReplayRun, AReplayEndedByASignalRemovesItsFolder) {
    temp_folder folder;
    const fs::path rpl = folder.path() / "long.rpl", tmp = folder.path() / "tmp";
    fs::create_directories(tmp);
    write_text(rpl, "quillvale-replay 1\nseed 3\nat 1000000000 quit\n");
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            ::signal(SIGINT, SIG_DFL);  // as a terminal would leave it
            ::execl(QV_GAME_BINARY, QV_GAME_BINARY, "--headless", "--replay", rpl.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        bool made = false;
        for (int i = 0; i < 600 && !made; ++i) {
            ::usleep(10'000);
            made = !fs::is_empty(tmp);
        }
        EXPECT_TRUE(made) << "the replay made its folder";
        ::usleep(100'000);  // well into the replay
        ::kill(child, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(fs::is_empty(tmp)) << "the scratch folder is removed";
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// The largest replay the game reads, made of the shortest lines (six million quits, one step
// apart, 64 MB), plays in a few hundred MB at most, measured as the program's peak.
TEST(ReplayRun, TheLargestReplayOfTheShortestLinesPlaysInAFewHundredMB) {
    temp_folder folder;
    const fs::path rpl = folder.path() / "huge.rpl";
    {
        std::ofstream out(rpl, std::ios::binary);
        out << "quillvale-replay 1\nseed 1\n";
        std::string block;
        for (long long step = 10, written = 0; written < (64 << 20) - 4096; ++step) {
            block = "at " + std::to_string(step) + " quit\n";
            out << block;
            written += static_cast<long long>(block.size());
        }
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::execl(QV_GAME_BINARY, QV_GAME_BINARY, "--headless", "--dump", "--replay", rpl.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage use{};
    ASSERT_EQ(::wait4(child, &status, 0, &use), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const long peak_mb = use.ru_maxrss / 1024;
    std::printf("peak memory playing a 64 MB replay of quits: %ld MB (at most 400)\n", peak_mb);
    if (!sanitized) {
        EXPECT_LT(peak_mb, 400);
    }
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
