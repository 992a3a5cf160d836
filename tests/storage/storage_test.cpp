#include "storage/storage.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <memory>
#include <optional>

#include "state/temp_folder.h"
#include "storage/consent_memory.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

ino_t inode_of(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(Storage, WritesIntoANewFolderAndReadsBack) {
    temp_folder folder;
    storage disk{folder.path() / "deep" / "quillvale"};
    EXPECT_EQ(disk.read("savegame.ini"), std::nullopt);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "[save1]\ngems=1\n"));
    EXPECT_EQ(read_text(disk.dir() / "savegame.ini"), "[save1]\ngems=1\n");
    EXPECT_EQ(storage{disk.dir()}.read("savegame.ini"), "[save1]\ngems=1\n");
    EXPECT_EQ(test_support::temp_files_in(disk.dir()), 0);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", ""));
    EXPECT_EQ(storage{disk.dir()}.read("savegame.ini"), "");
}

TEST(Storage, RefusesNamesThatLeaveTheFolder) {
    temp_folder folder;
    storage disk{folder.path() / "inner"};
    for (const char* name : {"../x", "..", ".", "", "a/b", "/tmp/x", "a\\b", "x..", "..x"}) {
        EXPECT_FALSE(disk.write_atomic(name, "bytes")) << name;
        EXPECT_EQ(disk.read(name), std::nullopt) << name;
    }
    EXPECT_FALSE(disk.write_atomic(std::string_view{"a\0b", 3}, "bytes"));
    EXPECT_FALSE(fs::exists(folder.path() / "x"));
    EXPECT_TRUE(valid_storage_name("savegame.ini"));
}

// A write renames a new file into place, so an untouched inode means no write happened.
TEST(Storage, UnchangedBytesCostNoWrite) {
    temp_folder folder;
    storage disk{folder.path()};
    const fs::path file = folder.path() / "savegame.ini";
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "one"));
    const ino_t first = inode_of(file);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "one"));
    EXPECT_EQ(inode_of(file), first);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "two"));
    EXPECT_NE(inode_of(file), first);

    // What a read found counts as known too.
    storage reader{folder.path()};
    ASSERT_EQ(reader.read("savegame.ini"), "two");
    const ino_t second = inode_of(file);
    ASSERT_TRUE(reader.write_atomic("savegame.ini", "two"));
    EXPECT_EQ(inode_of(file), second);
}

// Skipping an unchanged write must not keep a save away from the disk: a file removed or cut
// short behind the game's back is written again by the next save of the same bytes.
TEST(Storage, UnchangedBytesAreWrittenAgainWhenTheFileWasLost) {
    temp_folder folder;
    storage disk{folder.path()};
    const fs::path file = folder.path() / "savegame.ini";
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "gems=100\n"));
    fs::remove(file);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "gems=100\n"));
    EXPECT_EQ(disk.read("savegame.ini"), "gems=100\n");

    fs::resize_file(file, 3);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "gems=100\n"));
    EXPECT_EQ(storage{folder.path()}.read("savegame.ini"), "gems=100\n");
}

TEST(Storage, FailedWriteKeepsTheOldFileAndRecovers) {
    temp_folder folder;
    const fs::path dir = folder.path() / "save";
    storage disk{dir};
    test_support::blocked_folder blocker{dir};
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "old"));
    blocker.block();
    EXPECT_FALSE(disk.write_atomic("savegame.ini", "new"));
    EXPECT_TRUE(disk.write_failing("savegame.ini"));
    EXPECT_EQ(read_text(blocker.aside() / "savegame.ini"), "old");
    EXPECT_EQ(test_support::temp_files_in(blocker.aside()), 0);
    blocker.unblock();
    EXPECT_TRUE(disk.write_atomic("savegame.ini", "new"));
    EXPECT_FALSE(disk.write_failing("savegame.ini"));
    EXPECT_EQ(read_text(dir / "savegame.ini"), "new");
}

TEST(Storage, FolderThatIsAFileFailsQuietly) {
    temp_folder folder;
    write_text(folder.path() / "plain", "not a folder");
    storage disk{folder.path() / "plain"};
    EXPECT_FALSE(disk.write_atomic("savegame.ini", "x"));
    EXPECT_EQ(disk.read("savegame.ini"), std::nullopt);
}

TEST(Storage, TargetThatIsAFolderIsNotReadOrReplaced) {
    temp_folder folder;
    fs::create_directory(folder.path() / "savegame.ini");
    storage disk{folder.path()};
    EXPECT_EQ(disk.read("savegame.ini"), std::nullopt);
    EXPECT_FALSE(disk.write_atomic("savegame.ini", "x"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "savegame.ini"));
    EXPECT_EQ(test_support::temp_files_in(folder.path()), 0);
}

TEST(Storage, PipeAtTheFileNameIsRefusedWithoutWaiting) {
    temp_folder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "savegame.ini").c_str(), 0600), 0);
    EXPECT_EQ(storage{folder.path()}.read("savegame.ini"), std::nullopt);
}

// Links planted at the old fixed temporary name and at the names this process would pick next
// are never written through: every temporary file is created new.
TEST(Storage, LinksAtTemporaryNamesAreNeverWrittenThrough) {
    temp_folder folder;
    const fs::path precious = folder.path() / "precious";
    write_text(precious, "keep me");
    const std::string pid = std::to_string(::getpid());
    fs::create_hard_link(precious, folder.path() / "s.ini.tmp");
    fs::create_symlink(precious, folder.path() / ("s.ini.tmp-" + pid + "-1"));
    fs::create_hard_link(precious, folder.path() / ("s.ini.tmp-" + pid + "-2"));
    storage disk{folder.path()};
    EXPECT_TRUE(disk.write_atomic("s.ini", "x"));
    EXPECT_TRUE(disk.write_atomic("s.ini", "y"));
    EXPECT_EQ(read_text(precious), "keep me");
    EXPECT_EQ(read_text(folder.path() / "s.ini"), "y");
}

// A copy of the game killed mid-write leaves its temporary file; the next holder of the
// folder's lock clears them, and only them.
TEST(Storage, ClaimingTheFolderRemovesStaleTemporaryFiles) {
    temp_folder folder;
    write_text(folder.path() / "savegame.ini.tmp-123-4", "[save1]\ngems=");
    write_text(folder.path() / "savegame.ini.tmp", "old style");
    write_text(folder.path() / "precious", "keep me");
    fs::create_directory(folder.path() / "x.tmp-1");
    write_text(folder.path() / "savegame.ini", "[save1]\n");
    storage disk{folder.path()};
    ASSERT_EQ(disk.claim_folder(), folder_claim::ours);
    EXPECT_FALSE(fs::exists(folder.path() / "savegame.ini.tmp-123-4"));
    EXPECT_TRUE(fs::exists(folder.path() / "savegame.ini.tmp"));  // not a name this game makes
    EXPECT_TRUE(fs::exists(folder.path() / "precious"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "x.tmp-1"));
    EXPECT_EQ(read_text(folder.path() / "savegame.ini"), "[save1]\n");
}

// The lock is the system's: a second claim on the same folder (as by a second copy of the game)
// finds it taken and writes nothing, and the claim passes on once the first holder is gone.
TEST(Storage, ASecondClaimOnTheFolderWritesNothing) {
    temp_folder folder;
    auto first = std::make_unique<storage>(folder.path());
    ASSERT_EQ(first->claim_folder(), folder_claim::ours);
    ASSERT_TRUE(first->write_atomic("savegame.ini", "first"));
    storage second{folder.path()};
    EXPECT_EQ(second.claim_folder(), folder_claim::in_use);
    EXPECT_TRUE(second.writes_refused());
    EXPECT_FALSE(second.write_atomic("savegame.ini", "second"));
    EXPECT_FALSE(second.take_new_failure("savegame.ini"));  // told once at start, not per save
    EXPECT_EQ(read_text(folder.path() / "savegame.ini"), "first");
    EXPECT_EQ(second.read("savegame.ini"), "first");
    first.reset();
    storage third{folder.path()};
    EXPECT_EQ(third.claim_folder(), folder_claim::ours);
}

// Once claimed, the folder is the one held, wherever its path points later: moved away with a
// new folder made at its path, or its path a link put to another folder, every write and read
// still goes into the claimed folder, never into the new one a second copy may now hold.
TEST(StorageClaimed, WritesGoIntoTheClaimedFolderWhereverItsPathPoints) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "in background" : "in line");
        for (bool by_link : {false, true}) {
            SCOPED_TRACE(by_link ? "the path a link put elsewhere" : "moved, a new one made");
            temp_folder folder;
            const fs::path path = folder.path() / "save", first = folder.path() / "first",
                           other = folder.path() / "other";
            fs::create_directories(first);
            fs::create_directories(other);
            if (by_link) {
                fs::create_directory_symlink(first, path);
            } else {
                fs::create_directories(path);
            }
            storage disk{path};
            ASSERT_EQ(disk.claim_folder(), folder_claim::ours);
            if (background) disk.write_in_background();
            ASSERT_TRUE(disk.write_atomic("savegame.ini", "one"));
            disk.flush();
            if (by_link) {
                fs::remove(path);
                fs::create_directory_symlink(other, path);
            } else {
                fs::rename(path, first / "moved");
                fs::create_directories(path);
            }
            const fs::path claimed = by_link ? first : first / "moved";
            storage second{path};
            EXPECT_EQ(second.claim_folder(), folder_claim::ours);  // another folder, free
            ASSERT_TRUE(disk.write_atomic("savegame.ini", "two"));
            disk.flush();
            EXPECT_EQ(read_text(claimed / "savegame.ini"), "two");
            EXPECT_FALSE(fs::exists(path / "savegame.ini"));
            EXPECT_EQ(disk.read("savegame.ini"), "two");
            EXPECT_FALSE(disk.take_folder_lost());
        }
    }
}

// The claimed folder removed under the game: nothing is saved from then on, not even into a
// folder made anew at its path, and that is told once, not as a failure to retry.
TEST(StorageClaimed, AFolderRemovedUnderTheGameStopsTheSavingAndIsToldOnce) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "in background" : "in line");
        temp_folder folder;
        const fs::path path = folder.path() / "save";
        storage disk{path};
        ASSERT_EQ(disk.claim_folder(), folder_claim::ours);
        if (background) disk.write_in_background();
        ASSERT_TRUE(disk.write_atomic("savegame.ini", "one"));
        disk.flush();
        fs::remove_all(path);
        disk.write_atomic("savegame.ini", "two");
        disk.flush();
        EXPECT_FALSE(fs::exists(path)) << "the folder is never made again";
        EXPECT_TRUE(disk.take_folder_lost());
        EXPECT_FALSE(disk.take_folder_lost());
        EXPECT_FALSE(disk.take_new_failure("savegame.ini"));
        EXPECT_TRUE(disk.writes_refused());
        fs::create_directories(path);  // as a second copy of the game would
        EXPECT_FALSE(disk.write_atomic("savegame.ini", "three"));
        EXPECT_FALSE(disk.write_atomic("consent.ini", "answered=accept\n"));
        disk.flush();
        EXPECT_TRUE(fs::is_empty(path));
    }
}

// Runs `check` as a user the folder's permissions bind: as it is, or, for the superuser (whom
// no permission binds), in a child process that has become the unprivileged user "nobody".
void as_a_bound_user(const fs::path& open_up, const std::function<void()>& check) {
    if (::geteuid() != 0) return check();
    ::chmod(open_up.c_str(), 0711);  // so that nobody may reach what lies inside
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        check();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become nobody";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A folder that may be written but not read (mode 0333) cannot itself be locked: the lock file
// in it is, and a second copy finds it held. With the lock file not a plain file either, no lock
// can be held at all, and nothing is saved.
TEST(StorageClaimed, AFolderThatMayNotBeReadIsLockedThroughTheLockFileOrNotSavedIn) {
    temp_folder folder;
    const fs::path plain = folder.path() / "plain", odd = folder.path() / "odd";
    fs::create_directories(plain);
    fs::create_directories(odd / "quillvale.lock" / "inner");
    ::chmod(plain.c_str(), 0333);
    ::chmod(odd.c_str(), 0333);
    as_a_bound_user(folder.path(), [&] {
        {
            storage first{plain};
            EXPECT_EQ(first.claim_folder(), folder_claim::ours);
            EXPECT_TRUE(first.write_atomic("savegame.ini", "first"));
            storage second{plain};
            EXPECT_EQ(second.claim_folder(), folder_claim::in_use);
            EXPECT_FALSE(second.write_atomic("savegame.ini", "second"));
        }
        storage lone{odd};
        EXPECT_EQ(lone.claim_folder(), folder_claim::unlocked);
        EXPECT_NE(lone.claim_trouble().find("quillvale.lock"), std::string::npos)
            << lone.claim_trouble();
        EXPECT_TRUE(lone.writes_refused());
        EXPECT_FALSE(lone.write_atomic("savegame.ini", "unguarded"));
        EXPECT_FALSE(lone.take_new_failure("savegame.ini"));
    });
    ::chmod(plain.c_str(), 0755);
    EXPECT_EQ(read_text(plain / "savegame.ini"), "first");
    EXPECT_FALSE(fs::exists(odd / "savegame.ini"));
}

TEST(Storage, AFileHeldBackIsNeverWritten) {
    temp_folder folder;
    storage disk{folder.path()};
    write_text(folder.path() / "savegame.ini", "not mine to replace");
    disk.hold_back("savegame.ini");
    EXPECT_FALSE(disk.write_atomic("savegame.ini", "new"));
    EXPECT_TRUE(disk.write_atomic("consent.ini", "answered=accept\n"));
    EXPECT_EQ(read_text(folder.path() / "savegame.ini"), "not mine to replace");
}

// Missing and unreadable are told apart, so a save that is there but cannot be read is never
// taken for a first start.
TEST(Storage, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    temp_folder folder;
    storage disk{folder.path()};
    EXPECT_EQ(disk.read_checked("savegame.ini").what, read_result::status::missing);
    fs::create_directory(folder.path() / "savegame.ini");
    EXPECT_EQ(disk.read_checked("savegame.ini").what, read_result::status::unreadable);
    fs::remove(folder.path() / "savegame.ini");
    ASSERT_EQ(::mkfifo((folder.path() / "savegame.ini").c_str(), 0600), 0);
    EXPECT_EQ(disk.read_checked("savegame.ini").what, read_result::status::unreadable);
    fs::remove(folder.path() / "savegame.ini");
    write_text(folder.path() / "savegame.ini", std::string(storage::max_file_size + 1, '\n'));
    read_result big = disk.read_checked("savegame.ini");
    EXPECT_EQ(big.what, read_result::status::unreadable);
    EXPECT_FALSE(big.why.empty());
}

TEST(Storage, RenamingNeverReplacesWhatIsThere) {
    temp_folder folder;
    storage disk{folder.path()};
    write_text(folder.path() / "a.ini", "a");
    write_text(folder.path() / "b.ini", "b");
    EXPECT_FALSE(disk.rename_file("a.ini", "b.ini"));
    EXPECT_EQ(read_text(folder.path() / "b.ini"), "b");
    EXPECT_TRUE(disk.rename_file("a.ini", "c.ini"));
    EXPECT_EQ(read_text(folder.path() / "c.ini"), "a");
    EXPECT_FALSE(disk.exists("a.ini"));
}

// Restores one environment variable when the test ends.
class scoped_env {
  public:
    scoped_env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~scoped_env() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Storage, DefaultFolderFollowsTheDataHome) {
    {
        scoped_env xdg{"XDG_DATA_HOME", "/data/home"};
        scoped_env home{"HOME", "/home/player"};
        EXPECT_EQ(storage::default_dir(), fs::path{"/data/home/quillvale"});
    }
    for (const char* ignored : {"", "relative/path"}) {
        scoped_env xdg{"XDG_DATA_HOME", ignored};
        scoped_env home{"HOME", "/home/player"};
        EXPECT_EQ(storage::default_dir(), fs::path{"/home/player/.local/share/quillvale"});
    }
    scoped_env xdg{"XDG_DATA_HOME", nullptr};
    scoped_env home{"HOME", nullptr};
    EXPECT_FALSE(storage::default_dir().empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(StorageInBackground, TheLastOfManyQuickWritesIsWhatTheFileHolds) {
    test_support::temp_folder folder;
    {
        storage disk{folder.path()};
        disk.write_in_background();
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(disk.write_atomic("savegame.ini", "[save1]\ngems=" + std::to_string(i)));
        // A read while writes wait sees what the file is about to hold.
        EXPECT_EQ(disk.read("savegame.ini"), "[save1]\ngems=199");
        disk.flush();
        EXPECT_EQ(test_support::read_text(folder.path() / "savegame.ini"), "[save1]\ngems=199");
        ASSERT_TRUE(disk.write_atomic("savegame.ini", "last"));
    }  // closing the storage writes what is still waiting
    EXPECT_EQ(test_support::read_text(folder.path() / "savegame.ini"), "last");
    EXPECT_EQ(test_support::temp_files_in(folder.path()), 0);
}

TEST(StorageInBackground, AFailedWriteIsToldOnceAndTheNextGoodOneClearsIt) {
    test_support::temp_folder folder;
    const std::filesystem::path dir = folder.path() / "save";
    storage disk{dir};
    test_support::blocked_folder blocker{dir};
    disk.write_in_background();
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "old"));
    disk.flush();
    blocker.block();
    disk.write_atomic("savegame.ini", "new");
    disk.flush();
    EXPECT_TRUE(disk.write_failing("savegame.ini"));
    EXPECT_TRUE(disk.take_new_failure("savegame.ini"));
    disk.write_atomic("savegame.ini", "newer");
    disk.flush();
    EXPECT_FALSE(disk.take_new_failure("savegame.ini"));
    EXPECT_EQ(test_support::read_text(blocker.aside() / "savegame.ini"), "old");
    blocker.unblock();
    disk.write_atomic("savegame.ini", "again");
    disk.flush();
    EXPECT_FALSE(disk.write_failing("savegame.ini"));
    EXPECT_EQ(test_support::read_text(dir / "savegame.ini"), "again");
}

// Another file written well in between (the consent answer) neither clears the save's failure
// nor makes it be told again; the consent file's own failure is its own.
TEST(StorageInBackground, FailuresAreCountedPerFile) {
    test_support::temp_folder folder;
    const std::filesystem::path dir = folder.path() / "save";
    storage disk{dir};
    test_support::blocked_folder blocker{dir};
    std::filesystem::create_directories(dir);
    disk.write_in_background();
    blocker.block();
    disk.write_atomic("savegame.ini", "one");
    disk.flush();
    EXPECT_TRUE(disk.take_new_failure("savegame.ini"));
    blocker.unblock();
    // The save still fails for a cause of its own: a folder in its place.
    std::filesystem::create_directory(dir / "savegame.ini");
    std::filesystem::create_directory(dir / "savegame.ini" / "inner");
    disk.write_atomic("consent.ini", "answered=accept\n");
    disk.write_atomic("savegame.ini", "two");
    disk.flush();
    EXPECT_FALSE(disk.write_failing("consent.ini"));
    EXPECT_TRUE(disk.write_failing("savegame.ini"));
    EXPECT_FALSE(disk.take_new_failure("savegame.ini"));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// An answer that met an unwritable folder is written once the folder can take it, so the form
// does not come back at the next start.
TEST(ConsentMemory, AnAnswerThatCouldNotBeWrittenIsWrittenLater) {
    test_support::temp_folder folder;
    const std::filesystem::path dir = folder.path() / "save";
    std::filesystem::create_directories(dir);
    storage disk{dir};
    test_support::blocked_folder blocker{dir};
    consent_memory consent{disk};
    EXPECT_FALSE(consent.remembered());
    blocker.block();
    consent.answered(false);
    for (long long i = 0; i < consent_memory::retry_steps; ++i) consent.step();
    blocker.unblock();
    EXPECT_FALSE(consent_memory{disk}.remembered());
    for (long long i = 0; i < consent_memory::retry_steps; ++i) consent.step();
    EXPECT_TRUE(consent_memory{disk}.remembered());
    EXPECT_EQ(test_support::read_text(dir / consent_memory::file), "answered=decline\n");
}

}  // namespace
}  // namespace qv
