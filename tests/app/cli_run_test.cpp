// Runs the real program headless, the way players' tools and CI do.
#include <gtest/gtest.h>

#include "program_runner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using qv::test::parse_dump;
using qv::test::run_result;

run_result run_game(const std::string& args) {
    return qv::test::run_program(args, true);
}

// A folder of its own for each test run, deleted with everything in it when the object goes out of
// scope. The process id keeps test programs running side by side apart, and the counter does the
// same for several folders within one process.
struct temp_dir {
    fs::path path;
    temp_dir() {
        path = fs::temp_directory_path() /
               ("qv_cli_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        fs::create_directories(path);
    }
    ~temp_dir() { fs::remove_all(path); }
    static int& counter() {
        static int c = 0;
        return c;
    }
};

TEST(CommandLineRun, HeadlessRunDumpsStateAndWritesAScreenshotOfTheCanvasSize) {
    temp_dir d;
    fs::path png = d.path / "shot.png";
    auto r = run_game("--headless --seed 3 --steps 300 --save-dir " + d.path.string() +
                      " --dump --screenshot " + png.string() + " --at-step 250");
    ASSERT_EQ(r.status, 0) << r.out;
    // Looking up a key that the dump lacks yields an empty string, so a missing entry fails its
    // comparison instead of stopping the test.
    auto dump = parse_dump(r.out);
    EXPECT_EQ(dump["version"], "version 1.06");
    EXPECT_EQ(dump["gems"].empty(), false);
    EXPECT_TRUE(dump.count("crop_state[24]"));
    ASSERT_TRUE(fs::exists(png));
    std::ifstream f(png, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the length and type of its header chunk, then
    // width at byte 16 and height at byte 20. These 24 bytes end just after the height.
    std::string head(24, '\0');
    f.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    // PNG numbers are big-endian: 800 is stored as 0, 0, 3, 32, and 3 * 256 + 32 gives it back.
    // Without the unsigned casts, a byte above 127 could turn negative and spoil the sum.
    auto be32 = [&](int at) {
        return (unsigned char)head[at] << 24 | (unsigned char)head[at + 1] << 16 |
               (unsigned char)head[at + 2] << 8 | (unsigned char)head[at + 3];
    };
    EXPECT_EQ(be32(16), 480);
    EXPECT_EQ(be32(20), 800);
    // A blank canvas compresses to almost nothing; a drawn field does not.
    EXPECT_GT(fs::file_size(png), 2000u);
}

TEST(CommandLineRun, BadArgumentsAndBadScriptsExitWithTwoBeforeAnythingRuns) {
    temp_dir d;
    auto r = run_game("--headless --steps nope");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--steps"), std::string::npos);

    fs::path script = d.path / "bad.txt";
    // The first line is valid, so the refusal must come from reading the whole script ahead of
    // play. The unnamed stream closes at the end of the statement, which puts the text on disk
    // before the program starts.
    std::ofstream(script) << "10 tap 5 5\n20 wiggle\n";
    r = run_game("--headless --steps 50 --save-dir " + d.path.string() + " --script " +
                 script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 2"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(d.path / "savegame.ini"));  // nothing ran, nothing was saved

    r = run_game("--headless --room rm_nowhere --save-dir " + d.path.string());
    EXPECT_EQ(r.status, 2);

    std::ofstream(script) << "# a typo in a kind's name\n10 tap @btn_nosuchbutton\n";
    r = run_game("--headless --steps 50 --save-dir " + d.path.string() + " --script " +
                 script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("btn_nosuchbutton"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(d.path / "savegame.ini"));

    // A folder given as the script is no script: refused like a missing file, not played as
    // an empty one.
    fs::create_directory(d.path / "scripts");
    // On Linux, opening a folder for reading can succeed and only the read fails, so a test of the
    // open alone would let the first path through.
    for (const fs::path& p : {d.path / "scripts", d.path / "missing.txt"}) {
        r = run_game("--headless --steps 50 --save-dir " + d.path.string() + " --script " +
                     p.string());
        EXPECT_EQ(r.status, 2) << p;
        EXPECT_NE(r.out.find("cannot read the script"), std::string::npos) << r.out;
    }
    EXPECT_FALSE(fs::exists(d.path / "savegame.ini"));
}

// The dump shows that the saved gems reached the running game, and the file read afterwards shows
// that starting values did not replace them on disk.
TEST(CommandLineRun, AStartLoadsTheSaveBeforeAnythingWritesIt) {
    temp_dir d;
    std::ofstream(d.path / "savegame.ini") << "[save1]\ngems=4321\ncurrent_stage=7\n";
    auto r = run_game("--headless --steps 120 --dump --save-dir " + d.path.string());
    ASSERT_EQ(r.status, 0) << r.out;
    auto dump = parse_dump(r.out);
    EXPECT_EQ(dump["gems"], "4321");
    std::ifstream f(d.path / "savegame.ini");
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_NE(ss.str().find("gems=4321"), std::string::npos);
}

// Without --steps, a run that asks for a screenshot later than its script's last line (or than
// the usual length of a headless run) goes on to that step: its state at exit is the state of
// the same seeded run stopped there.
TEST(CommandLineRun, AScreenshotStepBeyondTheScriptKeepsTheRunGoing) {
    // Step 400 runs with the script, whose last line is at step 1; step 3700 runs without one, so
    // there the usual headless length is what must be exceeded.
    for (long long at : {400LL, 3700LL}) {
        // Separate save folders keep the second run from loading what the first one saved, which
        // would make their states differ.
        temp_dir a, b;
        const fs::path script = b.path / "idle.txt";
        std::ofstream(script) << "1 key 0\n";
        auto plain = run_game("--headless --seed 5 --dump --steps " + std::to_string(at) +
                              " --save-dir " + a.path.string());
        auto shot = run_game("--headless --seed 5 --dump --save-dir " + b.path.string() +
                             (at < 1000 ? " --script " + script.string() : std::string()) +
                             " --screenshot " + (b.path / "late.png").string() + " --at-step " +
                             std::to_string(at));
        ASSERT_EQ(plain.status, 0) << plain.out;
        ASSERT_EQ(shot.status, 0) << shot.out;
        EXPECT_TRUE(fs::exists(b.path / "late.png"));
        // The plain run has no script, so equality at step 400 also relies on the script's one key
        // press leaving the dumped state alone.
        EXPECT_EQ(parse_dump(shot.out), parse_dump(plain.out)) << "at step " << at;
    }
}

TEST(CommandLineRun, GalleryWritesOnePictureOfEverySprite) {
    temp_dir d;
    fs::path png = d.path / "gallery.png";
    auto r = run_game("--gallery " + png.string());
    ASSERT_EQ(r.status, 0) << r.out;
    // file_size throws if the picture was never written, and the test framework reports that as a
    // failure, so no separate check for the file is needed.
    EXPECT_GT(fs::file_size(png), 10000u);
}

}  // namespace
