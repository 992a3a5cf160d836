// The real program on save folders that an unlucky or hostile player could leave it: each row
// lays out a folder, runs the game on it headless for a few hundred steps (under a time limit,
// so a hang fails instead of waiting), and checks that no save was lost, torn or written
// through, and that the player was told where it went.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "program_runner.h"
#include "state/fields.h"
#include "state/temp_folder.h"
#include "storage/storage.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

// Holds only a few keys, so a file the game has rewritten is easy to tell from this one, and
// gems=245 shows whether the save was read.
const std::string a_real_save = "[save1]\ngems=245\nbest_stage=8\ntotal_runs=2\n";

// lay_out fills the empty save folder before the program starts; check sees the folder and the
// program's output after it has ended. Without extra_args the program runs for 300 steps.
struct folder_case {
    const char* name;
    std::function<void(const fs::path&)> lay_out;
    std::function<void(const fs::path&, const test::run_result&)> check;
    const char* extra_args = "";
};

bool holds(const std::string& out, const char* what) {
    return out.find(what) != std::string::npos;
}

// The folder's save must now be a whole save the game wrote, holding every key.
void expect_fresh_save(const fs::path& dir) {
    const std::string now = read_text(dir / "savegame.ini");
    EXPECT_TRUE(now.starts_with("[save1]\n")) << now.substr(0, 40);
    // One line for the heading and one for each key, so a key added to the save changes this
    // number.
    EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 327);
}

// The unreadable thing must have been moved, not deleted, the player told both its new name and
// its folder, and a new save written in its place.
void expect_set_aside(const fs::path& dir, const test::run_result& r) {
    EXPECT_TRUE(fs::exists(dir / "savegame.unreadable.ini"));
    EXPECT_TRUE(holds(r.out, "savegame.unreadable.ini")) << r.out;
    EXPECT_TRUE(holds(r.out, dir.string().c_str())) << r.out;  // where it is
    expect_fresh_save(dir);
}

const folder_case cases[] = {
    {"a save followed by 17 MB of newlines",
     [](const fs::path& d) {
         // The save at the front is valid and 17 << 20 newlines follow, 17825792 bytes; the
         // program must refuse the file for its size rather than read it.
         write_text(d / "savegame.ini", a_real_save + std::string(17 << 20, '\n'));
     },
     [](const fs::path& d, const test::run_result& r) {
         expect_set_aside(d, r);
         const std::string kept = read_text(d / "savegame.unreadable.ini");
         EXPECT_TRUE(kept.starts_with(a_real_save));
         // Start and size together show that the file was moved whole, not cut to what a reader
         // would accept.
         EXPECT_EQ(kept.size(), a_real_save.size() + (17u << 20));
     }},
    {"a folder where the save should be",
     [](const fs::path& d) { fs::create_directories(d / "savegame.ini" / "inner"); },
     [](const fs::path& d, const test::run_result& r) {
         expect_set_aside(d, r);
         // The folder must be moved with what is in it.
         EXPECT_TRUE(fs::is_directory(d / "savegame.unreadable.ini" / "inner"));
     }},
    {"a pipe where the save should be",
     [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "savegame.ini").c_str(), 0600), 0); },
     [](const fs::path& d, const test::run_result& r) {
         expect_set_aside(d, r);
         // The status is asked without opening the pipe, because opening one for reading waits
         // until somebody writes to it.
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d / "savegame.unreadable.ini")));
     }},
    {"an unreadable save with an earlier one set aside already",
     [](const fs::path& d) {
         ASSERT_EQ(::mkfifo((d / "savegame.ini").c_str(), 0600), 0);
         write_text(d / "savegame.unreadable.ini", "the first one");
     },
     [](const fs::path& d, const test::run_result& r) {
         EXPECT_EQ(read_text(d / "savegame.unreadable.ini"), "the first one");
         // The first name is taken, so the second thing set aside goes under -2 and the earlier
         // one keeps its contents.
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d / "savegame.unreadable-2.ini")));
         expect_fresh_save(d);
     }},
    {"an unreadable save that cannot be moved aside",
     [](const fs::path& d) {
         ASSERT_EQ(::mkfifo((d / "savegame.ini").c_str(), 0600), 0);
         write_text(d / "savegame.unreadable.ini", "");
         // Together with the line above this takes all 99 names from savegame.unreadable.ini to
         // savegame.unreadable-99.ini, so there is nowhere left to move the pipe.
         for (int n = 2; n <= 99; ++n)
             write_text(d / ("savegame.unreadable-" + std::to_string(n) + ".ini"), "");
     },
     [](const fs::path& d, const test::run_result& r) {
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d / "savegame.ini")));  // never written over
         // With no place to move it, the game must play on without saving, say so, and leave no
         // temporary file either.
         EXPECT_TRUE(holds(r.out, "nothing will be saved")) << r.out;
         EXPECT_EQ(test_support::temp_files_in(d), 0);
     }},
    {"a hard link and a symbolic link at the old temporary name",
     [](const fs::path& d) {
         write_text(d / "precious", "keep me");
         // Writing to a fixed temporary name would go through either link and change "precious",
         // which is why its contents are checked afterwards.
         fs::create_hard_link(d / "precious", d / "savegame.ini.tmp");
         fs::create_symlink(d / "precious", d / "consent.ini.tmp");
     },
     [](const fs::path& d, const test::run_result&) {
         EXPECT_EQ(read_text(d / "precious"), "keep me");
         expect_fresh_save(d);
     }},
    {"temporary files left by a copy killed mid-write",
     [](const fs::path& d) {
         write_text(d / "savegame.ini", a_real_save);
         // Named like a temporary file of another process and cut off in the middle of a value.
         write_text(d / "savegame.ini.tmp-4242-17", "[save1]\ngems=");
     },
     [](const fs::path& d, const test::run_result& r) {
         // The leftover is cleared away, while the complete save beside it is read as usual and
         // its gems live on in the new file.
         EXPECT_FALSE(fs::exists(d / "savegame.ini.tmp-4242-17"));
         EXPECT_TRUE(holds(read_text(d / "savegame.ini"), "gems=245")) << r.out;
     }},
    {"a pipe as settings.ini",
     [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "settings.ini").c_str(), 0600), 0); },
     [](const fs::path& d, const test::run_result&) { expect_fresh_save(d); }},
    {"values an edited save could hold that no play reaches",
     [](const fs::path& d) {
         // Each value is a proper number, so the save is read and not set aside; the game itself
         // has to cope with them while it plays.
         write_text(d / "savegame.ini",
                    "[save1]\nperk_lvl_fungi=2000000000\ncolor_scheme=1e300\nchallenge_a=-7\n"
                    "challenge_b=1e15\ncard_slot_1=1e300\ncrop_state3=-1e300\n");
     },
     [](const fs::path& d, const test::run_result& r) {
         const std::size_t at = r.out.find("\ncurrent_stage=");
         ASSERT_NE(at, std::string::npos) << r.out;
         // The 15 skips the newline, "current_stage" and the equals sign. Reaching stage 2 shows
         // that the run went on with these values and did not merely survive the start.
         EXPECT_GE(std::stod(r.out.substr(at + 15)), 2) << "the first night did not come";
         expect_fresh_save(d);
     },
     "--autoplay --seed 1 --steps 2500"},
};

TEST(HostileSaveFolder, NoSaveIsLostTornOrWrittenThroughAndNothingHangs) {
    for (const folder_case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const fs::path dir = folder.path() / "save";
        fs::create_directories(dir);
        // Must come before the program starts, since the program deals with the folder's contents
        // as it finds them.
        c.lay_out(dir);
        const std::string extra =
            std::string("--room rm_maingame ") + (*c.extra_args ? c.extra_args : "--steps 300");
        // 60 is the time limit for the program. A start stuck on a pipe then ends as a failed row
        // instead of blocking the whole test.
        auto r = test::run_program_within(
            60, "--headless --dump --save-dir " + dir.string() + " " + extra);
        ASSERT_EQ(r.status, 0) << r.out;
        c.check(dir, r);
    }
}

// The environment's choice of settings file is read the same careful way.
TEST(HostileSaveFolder, APipeNamedAsTheSettingsFileDoesNotHangTheStart) {
    temp_folder folder;
    const fs::path pipe = folder.path() / "settings-pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::setenv("QUILLVALE_SETTINGS", pipe.c_str(), 1);
    // The program inherits the variable, so it is set just before this run and removed right
    // after, to keep it out of later tests.
    auto r = test::run_program_within(
        60, "--headless --steps 30 --save-dir " + (folder.path() / "save").string());
    ::unsetenv("QUILLVALE_SETTINGS");
    EXPECT_EQ(r.status, 0) << r.out;
    // The pipe must be refused with a message, and the game must go on to end normally.
    EXPECT_TRUE(holds(r.out, "not a plain file")) << r.out;
}

// A second copy of the game on a folder whose lock another holds says so and writes nothing.
TEST(HostileSaveFolder, ACopyThatFindsTheFolderInUseRunsWithoutSaving) {
    temp_folder folder;
    write_text(folder.path() / "savegame.ini", a_real_save);
    // The test plays the other copy: it takes the lock in its own process and keeps the descriptor
    // open until the program has ended, because closing it gives the lock up.
    const int fd = ::open((folder.path() / "quillvale.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto r = test::run_program_within(
        60, "--headless --autoplay --seed 2 --steps 600 --room rm_maingame --dump --save-dir " +
                folder.path().string());
    ::close(fd);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "another copy")) << r.out;
    EXPECT_TRUE(holds(r.out, "gems=245")) << "the save is still read";
    // Compared byte for byte: 600 steps of play must not have rewritten the save.
    EXPECT_EQ(read_text(folder.path() / "savegame.ini"), a_real_save);
    EXPECT_EQ(test_support::temp_files_in(folder.path()), 0);
}

// A save of 1e308 everywhere grows past the largest double within a little play; whatever it
// then writes is what the next start reads, not the defaults.
TEST(HostileSaveFolder, ASaveGrownInfiniteReadsBackAtTheNextStart) {
    temp_folder folder;
    std::string start = "[save1]\n";
    // Every key the game saves gets a value close to the largest double, about 1.8e308, so adding
    // two of them already overflows to infinity.
    for (const save_slot& slot : save_slots()) start += slot.key + "=1e308\n";
    write_text(folder.path() / "savegame.ini", start);
    const std::string dir = " --save-dir " + folder.path().string();
    auto played = test::run_program_within(
        120, "--headless --autoplay --seed 1 --steps 2000 --room rm_maingame" + dir);
    ASSERT_EQ(played.status, 0) << played.out;
    const std::string saved = read_text(folder.path() / "savegame.ini");
    // Makes sure that the case under test came about; without an infinite value the comparison
    // below would prove nothing.
    ASSERT_TRUE(holds(saved, "\ngems=inf\n")) << "no value grew infinite: " << saved;
    auto next = test::run_program_within(60, "--headless --steps 3 --dump" + dir);
    ASSERT_EQ(next.status, 0) << next.out;
    const auto values = test::parse_dump(next.out);
    // The progress fields, which no reset at the title touches, as the file holds them.
    for (const char* key : {"gems", "gold_earned", "gems_earned", "best_stage", "perm_maxhp"}) {
        // The newline in front and the equals sign behind pin down the whole key, so "gems" does
        // not match gems_earned.
        const std::size_t at = saved.find(std::string{"\n"} + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        // Skips the newline, the key and the equals sign: for "gems" that is 1 + 4 + 1 = 6
        // characters.
        const std::size_t from = at + std::strlen(key) + 2;
        // Compared as text, so "inf" has to come back as "inf" and a finite number digit for
        // digit.
        EXPECT_EQ(values.at(key), saved.substr(from, saved.find('\n', from) - from)) << key;
    }
}

// A kind of thing found at the lock's name before any copy of the game has started.
struct lock_case {
    const char* name;
    std::function<void(const fs::path&)> lay_out;  // what stands at quillvale.lock
};

// clang-format off
const lock_case lock_cases[] = {
    {"no lock file",                   [](const fs::path&) {}},
    {"a stale lock file",              [](const fs::path& d) { write_text(d / "quillvale.lock", ""); }},
    {"a pipe",                         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "quillvale.lock").c_str(), 0600), 0); }},
    {"a folder",                       [](const fs::path& d) { fs::create_directories(d / "quillvale.lock" / "inner"); }},
    {"a link to a file",               [](const fs::path& d) { write_text(d / "elsewhere", "keep me");
                                                               // The lock must not be written through the link, so
                                                               // "elsewhere" has to keep its text to the end of the
                                                               // test.
                                                               fs::create_symlink(d / "elsewhere", d / "quillvale.lock"); }},
    {"a dangling link",                [](const fs::path& d) { fs::create_symlink(d / "nowhere", d / "quillvale.lock"); }},
};
// clang-format on

// Whatever stands at the lock's name, one copy alone saves, and a second copy on a folder the
// first holds says so and writes nothing; nothing at the lock's name is written through.
TEST(HostileSaveFolder, EveryKindOfLockFileKeepsASecondCopyFromSaving) {
    for (const lock_case& c : lock_cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const fs::path dir = folder.path() / "save";
        fs::create_directories(dir);
        c.lay_out(dir);
        const std::string args =
            "--headless --autoplay --seed 2 --steps 300 --room rm_maingame "
            "--dump --save-dir " +
            dir.string();
        {
            // Holds the folder until the end of this block. The second copy has to run inside the
            // block, the lone one after it.
            storage first{dir};  // a copy of the game that is playing on the folder
            ASSERT_EQ(first.claim_folder(), folder_claim::ours);
            // Written after the claim, so the second copy finds a save that it can read but must
            // leave alone.
            write_text(dir / "savegame.ini", a_real_save);
            auto second = test::run_program_within(60, args);
            ASSERT_EQ(second.status, 0) << second.out;
            EXPECT_TRUE(holds(second.out, "another copy")) << second.out;
            EXPECT_TRUE(holds(second.out, "gems=245")) << "the save is still read";
            EXPECT_EQ(read_text(dir / "savegame.ini"), a_real_save);
            // Backups count as writing too: a copy without the claim may not make one.
            EXPECT_FALSE(fs::exists(dir / "savegame.bak1.ini"));
            EXPECT_EQ(test_support::temp_files_in(dir), 0);
        }
        // The first storage is gone by now and its claim with it, so this copy must get the folder
        // and save, whatever stood at the lock's name.
        auto alone = test::run_program_within(60, args);
        ASSERT_EQ(alone.status, 0) << alone.out;
        EXPECT_FALSE(holds(alone.out, "another copy")) << alone.out;
        expect_fresh_save(dir);
        // Only the row with a link to a file has this one.
        if (fs::exists(dir / "elsewhere")) {
            EXPECT_EQ(read_text(dir / "elsewhere"), "keep me");
        }
    }
}

}  // namespace
}  // namespace qv
