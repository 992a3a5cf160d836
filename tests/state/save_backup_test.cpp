#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <functional>
#include <optional>

#include "state/save.h"
#include "state/save_start.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

std::string save_with_gems(double gems) {
    store_record s;
    s.gems = gems;
    return save_game_text(s);
}

double gems_in(const fs::path& file) {
    store_record s;
    load_game_from_text(s, read_text(file));
    return s.gems;
}

TEST(SaveBackups, AFileReadsAsASaveWhenHalfItsKeysAreNumbers) {
    struct row {
        const char* text;
        bool save;
    };
    // clang-format off
    const row rows[] = {
        {"[save1]\ngems=5\n",                   true},
        {"[save1]\ngems=x\ngold=1\n",           true},   // one of two
        {"[save1]\ngems=x\nhp=y\ngold=1\n",     false},  // one of three
        {"",                                    false},
        {"gems=5\n",                            false},  // no section
        {"[save1]\n",                           false},  // no key of the save
        {"[save1]\nnot_a_key=1\n",              false},
        {"[other]\ngems=1\n",                   false},
        {"\n\n\n",                              false},
    };
    // clang-format on
    for (const row& r : rows) EXPECT_EQ(reads_as_save(r.text), r.save) << r.text;
    EXPECT_TRUE(reads_as_save(save_with_gems(3)));
}

class SaveBackupsFolder : public ::testing::TestWithParam<bool> {
  protected:
    // The game's start (which sets the backups up), then one save at each of these steps, each
    // with gems equal to its step. In the background each save reaches the disk before the
    // next, as at the game's pace of a save every few steps; saves that come faster are merged
    // into one write, and the backup is then the last save that reached the disk.
    void play(std::initializer_list<long long> steps) {
        storage disk{folder.path()};
        if (GetParam()) disk.write_in_background();
        store_record s;
        open_save(s, disk);
        for (long long step : steps) {
            s.gems = double(step);
            ASSERT_TRUE(save_game(s, disk, nullptr, step));
            disk.flush();
        }
    }
    double backup(int n) const {
        return gems_in(folder.path() / ("savegame.bak" + std::to_string(n) + ".ini"));
    }
    bool has_backup(int n) const {
        return fs::exists(folder.path() / ("savegame.bak" + std::to_string(n) + ".ini"));
    }

    temp_folder folder;
};

// Each backup is the save as it stood before the first save after five minutes of play; the
// oldest of three falls out.
TEST_P(SaveBackupsFolder, BackupsRotateEveryFiveMinutesOfPlay) {
    constexpr long long m5 = backup_every_steps;
    play({0, 10, 20});
    EXPECT_FALSE(has_backup(1));  // the first save had no save before it to keep
    play({m5 - 1});               // a new session: the newest backup is not old, and there is none
    ASSERT_TRUE(has_backup(1));   // no backup yet: the session's first save keeps one
    EXPECT_EQ(backup(1), 20);
    play({5, 10, m5 + 4, m5 + 5, m5 + 6, 2 * m5 + 5, 3 * m5 + 5, 4 * m5 + 5});
    EXPECT_EQ(gems_in(folder.path() / "savegame.ini"), 4 * m5 + 5);
    EXPECT_EQ(backup(1), 3 * m5 + 5);
    EXPECT_EQ(backup(2), 2 * m5 + 5);
    EXPECT_EQ(backup(3), m5 + 6);
    EXPECT_FALSE(has_backup(4));
    EXPECT_EQ(test_support::temp_files_in(folder.path()), 0);
}

// A backup more than five minutes old makes the first save of a session keep a new one.
TEST_P(SaveBackupsFolder, ASessionAfterAnOldBackupKeepsOneAtItsFirstSave) {
    play({0});
    play({0, 1});
    ASSERT_EQ(backup(1), 0);
    play({0, 1});
    EXPECT_FALSE(has_backup(2));  // the backup is fresh: no new one yet
    const fs::path bak1 = folder.path() / "savegame.bak1.ini";
    utimbuf old{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    ASSERT_EQ(::utime(bak1.c_str(), &old), 0);
    play({0});
    EXPECT_EQ(backup(1), 1);
    EXPECT_EQ(backup(2), 0);
}

INSTANTIATE_TEST_SUITE_P(InLineAndInBackground, SaveBackupsFolder, ::testing::Bool());

struct start_case {
    const char* name;
    const char* save;  // nullptr: no savegame.ini
    const char* bak1;
    const char* bak2;
    double gems;        // after the start
    const char* told;   // what the notice begins with; nullptr: nothing is said
    const char* aside;  // where the save went, or nullptr
};

// clang-format off
const start_case start_cases[] = {
    {"a good save",                 "[save1]\ngems=5\n", "[save1]\ngems=4\n", nullptr,             5,   nullptr,                                       nullptr},
    {"no save and no backup",       nullptr,             nullptr,             nullptr,             100, nullptr,                                       nullptr},
    {"a broken save",               "garbage\n",         "[save1]\ngems=4\n", "[save1]\ngems=3\n", 4,   "Your save could not be read; the backup from", "savegame.broken.ini"},
    {"a broken save, broken bak1",  "[save1]\ngems=x\n", "[save1",            "[save1]\ngems=3\n", 3,   "Your save could not be read; the backup from", "savegame.broken.ini"},
    {"a broken save, no backup",    "[save1]\n",         nullptr,             nullptr,             100, "Your save could not be read",                  "savegame.broken.ini"},
    {"no save, a backup",           nullptr,             "[save1]\ngems=4\n", nullptr,             4,   "Your save was missing; the backup from",       nullptr},
};
// clang-format on

TEST(SaveBackups, ABrokenSaveIsKeptAsideAndTheNewestGoodBackupLoaded) {
    for (const start_case& c : start_cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        if (c.save) write_text(folder.path() / "savegame.ini", c.save);
        if (c.bak1) write_text(folder.path() / "savegame.bak1.ini", c.bak1);
        if (c.bak2) write_text(folder.path() / "savegame.bak2.ini", c.bak2);
        storage disk{folder.path()};
        store_record s;
        const auto news = open_save(s, disk);
        EXPECT_EQ(s.gems, c.gems);
        if (!c.told) {
            EXPECT_TRUE(news.empty());
        } else {
            ASSERT_EQ(news.size(), 1u);
            EXPECT_TRUE(news[0].screen.starts_with(c.told)) << news[0].screen;
            EXPECT_NE(news[0].log.find(folder.path().string()), std::string::npos);
        }
        if (c.aside) {
            EXPECT_EQ(read_text(folder.path() / c.aside), c.save);
            EXPECT_NE(news[0].screen.find(c.aside), std::string::npos) << news[0].screen;
            EXPECT_FALSE(fs::exists(folder.path() / "savegame.ini"));
        }
        // Backups are never touched by a start.
        if (c.bak1) {
            EXPECT_EQ(read_text(folder.path() / "savegame.bak1.ini"), c.bak1);
        }
    }
}

// The exact words, with the backup's own time.
TEST(SaveBackups, TheNoticeNamesTheTimeOfTheBackup) {
    temp_folder folder;
    write_text(folder.path() / "savegame.ini", "no save here");
    write_text(folder.path() / "savegame.bak1.ini", save_with_gems(7));
    std::tm when{};
    when.tm_year = 2026 - 1900, when.tm_mon = 2, when.tm_mday = 14, when.tm_hour = 9,
    when.tm_min = 26, when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    utimbuf times{t, t};
    ASSERT_EQ(::utime((folder.path() / "savegame.bak1.ini").c_str(), &times), 0);
    storage disk{folder.path()};
    store_record s;
    const auto news = open_save(s, disk);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_TRUE(news[0].screen.starts_with(
        "Your save could not be read; the backup from 14 Mar 2026 09:26 was loaded."))
        << news[0].screen;
    EXPECT_EQ(s.gems, 7);
}

// Every write of more than a few bytes fails while this lives, as on a full disk.
class full_disk {
  public:
    full_disk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = old_;
        tight.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~full_disk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, old_handler_);
    }
    full_disk(const full_disk&) = delete;
    full_disk& operator=(const full_disk&) = delete;

  private:
    rlimit old_{};
    sighandler_t old_handler_{};
};

// One rotation as a save five minutes into play makes it: the save on disk (gems 9) is kept as
// the newest backup before the new save (gems 10) replaces it, on a full disk when `full`.
// Returns what the player was told.
std::string rotate_once(const fs::path& dir, double on_disk = 9, double saving = 10,
                        bool full = false) {
    write_text(dir / "savegame.ini", save_with_gems(on_disk));
    storage disk{dir};
    store_record s;
    open_save(s, disk);
    s.gems = saving;
    std::string told;
    std::optional<full_disk> no_room;
    if (full) no_room.emplace();
    save_game(s, disk, &told, backup_every_steps);
    return told;
}

// Gems of each backup, bak0 to bak3; 0 where the name holds no save.
std::vector<double> backups_in(const fs::path& dir) {
    std::vector<double> out;
    for (int n = 0; n <= 3; ++n) {
        const fs::path f = dir / ("savegame.bak" + std::to_string(n) + ".ini");
        out.push_back(fs::is_regular_file(fs::symlink_status(f)) ? gems_in(f) : 0);
    }
    return out;
}

void lay_backups(const fs::path& dir, std::vector<double> gems) {
    for (int n = 0; n <= 3; ++n)
        if (gems[std::size_t(n)] != 0)
            write_text(dir / ("savegame.bak" + std::to_string(n) + ".ini"),
                       save_with_gems(gems[std::size_t(n)]));
}

struct placeholder_case {
    const char* name;
    std::function<void(const fs::path&)> lay_out;  // the odd thing, over backups 1, 2, 3
    std::vector<double> after;                     // bak0 to bak3 after one rotation
    const char* told;                              // in the notice; nullptr: nothing is said
    bool full = false;                             // the disk is full during the rotation
};

// Something other than a file at a backup's name, or no room on the disk: no backup that was
// there is lost, the odd thing is never moved onto or written through, and the player is told.
TEST(SaveBackups, APlaceholderOrAFullDiskNeverCostsABackup) {
    const auto folder_at = [](const char* name) {
        return [name](const fs::path& d) {
            fs::remove(d / name);
            fs::create_directories(d / name / "inner");
        };
    };
    // clang-format off
    const placeholder_case cases[] = {
        {"nothing in the way",       [](const fs::path&) {},              {0, 9, 1, 2}, nullptr},
        {"a folder at bak1",         folder_at("savegame.bak1.ini"),      {0, 0, 9, 2}, "could not be kept"},
        {"a folder at bak0",         folder_at("savegame.bak0.ini"),      {0, 9, 1, 2}, "savegame.bak0.ini is a folder"},
        {"a pipe at bak0",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "savegame.bak0.ini").c_str(), 0600), 0); },
                                                                          {0, 9, 1, 2}, "savegame.bak0.ini is not a plain file"},
        {"a link at bak0 to a file of the player's",
         [](const fs::path& d) { write_text(d / "precious", "keep me");
                                 fs::create_symlink(d / "precious", d / "savegame.bak0.ini"); },
                                                                          {0, 9, 1, 2}, "savegame.bak0.ini is not a plain file"},
        {"folders at bak0 and bak1", [folder_at](const fs::path& d) { folder_at("savegame.bak0.ini")(d);
                                                             folder_at("savegame.bak1.ini")(d); },
                                                                          {0, 0, 9, 2}, "savegame.bak0.ini is a folder"},
        {"a pipe at bak2",
         [](const fs::path& d) { fs::remove(d / "savegame.bak2.ini");
                                 ASSERT_EQ(::mkfifo((d / "savegame.bak2.ini").c_str(), 0600), 0); },
                                                                          {0, 9, 0, 1}, "could not be kept"},
        {"a link at bak3 to a file of the player's",
         [](const fs::path& d) { fs::remove(d / "savegame.bak3.ini");
                                 write_text(d / "precious", "keep me");
                                 fs::create_symlink(d / "precious", d / "savegame.bak3.ini"); },
                                                                          {0, 9, 1, 0}, "could not be kept"},
        {"a dangling link at bak1",
         [](const fs::path& d) { fs::remove(d / "savegame.bak1.ini");
                                 fs::create_symlink(d / "nowhere", d / "savegame.bak1.ini"); },
                                                                          {0, 0, 9, 2}, "could not be kept"},
        {"a full disk",              [](const fs::path&) {},              {0, 1, 2, 3}, "could not be kept", true},
    };
    // clang-format on
    for (const placeholder_case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        lay_backups(folder.path(), {0, 1, 2, 3});
        c.lay_out(folder.path());
        const std::string told = rotate_once(folder.path(), 9, 10, c.full);
        EXPECT_EQ(backups_in(folder.path()), c.after);
        if (c.told) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
            EXPECT_NE(told.find(folder.path().string()), std::string::npos) << told;
        } else {
            EXPECT_EQ(told, "");
        }
        if (fs::exists(folder.path() / "precious")) {
            EXPECT_EQ(read_text(folder.path() / "precious"), "keep me");
        }
        EXPECT_EQ(test_support::temp_files_in(folder.path()), 0);
    }
}

// Told once: the next rotation that fails the same way says nothing more.
TEST(SaveBackups, ABackupThatCannotBeKeptIsToldOnce) {
    temp_folder folder;
    fs::create_directories(folder.path() / "savegame.bak0.ini");
    storage disk{folder.path()};
    store_record s;
    write_text(folder.path() / "savegame.ini", save_with_gems(1));
    open_save(s, disk);
    std::vector<std::string> told;
    for (long long round = 1; round <= 3; ++round) {
        s.gems = double(round + 1);
        std::string t;
        save_game(s, disk, &t, round * backup_every_steps);
        told.push_back(t);
    }
    EXPECT_NE(told[0].find("A backup of your save could not be kept"), std::string::npos);
    EXPECT_EQ(told[1], "");
    EXPECT_EQ(told[2], "");
    // The odd name is passed over: each round's save before it is kept all the same.
    EXPECT_EQ(gems_in(folder.path() / "savegame.bak1.ini"), 3);
    EXPECT_EQ(gems_in(folder.path() / "savegame.bak2.ini"), 2);
    EXPECT_EQ(gems_in(folder.path() / "savegame.bak3.ini"), 1);
}

// What a kill at each moment of a rotation leaves (gems 9 being kept over backups 1, 2, 3):
// never fewer backups that are read than before, the newest found first at the next start, and
// the next rotation puts every copy in its place.
TEST(SaveBackups, AKillAtAnyMomentOfARotationLeavesEveryBackup) {
    // clang-format off
    const std::vector<double> left_by_kills[] = {
        {0, 1, 2, 3},  // before the new copy was written
        {9, 1, 2, 3},  // the new copy written
        {9, 1, 0, 2},  // bak2 moved to bak3
        {9, 0, 1, 2},  // bak1 moved to bak2
        {0, 9, 1, 2},  // the new copy moved in
    };
    // clang-format on
    for (const auto& left : left_by_kills) {
        SCOPED_TRACE(::testing::PrintToString(left));
        temp_folder folder;
        lay_backups(folder.path(), left);
        EXPECT_GE(std::count_if(left.begin(), left.end(), [](double g) { return g != 0; }), 3);
        {
            storage disk{folder.path()};
            store_record s;
            open_save(s, disk);  // the save lost too: the newest backup is loaded
            EXPECT_EQ(s.gems, left[0] == 9 || left[1] == 9 ? 9 : 1);
        }
        rotate_once(folder.path(), 20, 21);
        const std::vector<double> want = left[1] == 1 && left[0] == 0
                                             ? std::vector<double>{0, 20, 1, 2}
                                             : std::vector<double>{0, 20, 9, 1};
        EXPECT_EQ(backups_in(folder.path()), want);
    }
}

}  // namespace
}  // namespace qv
