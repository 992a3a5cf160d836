/*
 * Checks the save store against real files in a temporary folder. What a write leaves behind is
 * looked at from outside, with read_text or through a second storage on the same folder, so the
 * answer comes from the disk and not from what the first object remembers. Failures are provoked
 * by planting a folder, a pipe or a link at the target or at the temporary name. The last tests
 * turn on background writing, where the file may be looked at only after flush or after the
 * storage is gone.
 */
#include "platform/storage.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <optional>

#include "state/temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

// Gives 0 when stat fails, so a missing file has to be ruled out first; the tests assert that the
// write succeeded before they compare inodes.
ino_t inode_of(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(Storage, WritesIntoANewFolderAndReadsBack) {
    temp_folder folder;
    // Neither level exists in the new folder, so both must be created before the write can
    // succeed.
    storage disk{folder.path() / "deep" / "quillvale"};
    EXPECT_EQ(disk.read("savegame.ini"), std::nullopt);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "[save1]\ngems=1\n"));
    EXPECT_EQ(read_text(disk.dir() / "savegame.ini"), "[save1]\ngems=1\n");
    // A new storage has nothing remembered, so these bytes must come from the file.
    EXPECT_EQ(storage{disk.dir()}.read("savegame.ini"), "[save1]\ngems=1\n");
    EXPECT_FALSE(fs::exists(disk.dir() / storage::temp_name("savegame.ini")));
    // An empty file is still a file: reading it gives an empty string, while a missing one gives
    // nullopt.
    ASSERT_TRUE(disk.write_atomic("savegame.ini", ""));
    EXPECT_EQ(storage{disk.dir()}.read("savegame.ini"), "");
}

TEST(Storage, RefusesNamesThatLeaveTheFolder) {
    temp_folder folder;
    storage disk{folder.path() / "inner"};
    // Two dots are refused anywhere in a name, as in "x.." and "..x", not only as a whole path
    // part, and a backslash is refused although POSIX allows it in file names.
    for (const char* name : {"../x", "..", ".", "", "a/b", "/tmp/x", "a\\b", "x..", "..x"}) {
        EXPECT_FALSE(disk.write_atomic(name, "bytes")) << name;
        EXPECT_EQ(disk.read(name), std::nullopt) << name;
    }
    // The explicit length of 3 keeps the zero byte and the "b"; built from the bare literal, the
    // view would end at "a" and test an ordinary name.
    EXPECT_FALSE(disk.write_atomic(std::string_view{"a\0b", 3}, "bytes"));
    // This is where "../x" would have landed, seen from "inner".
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
    // This storage has written nothing itself, so only its read can tell it that "two" is already
    // there.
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

    // Cut to "gem" the file still exists, so checking for existence alone would not notice the
    // loss.
    fs::resize_file(file, 3);
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "gems=100\n"));
    EXPECT_EQ(storage{folder.path()}.read("savegame.ini"), "gems=100\n");
}

TEST(Storage, FailedWriteKeepsTheOldFileAndRecovers) {
    temp_folder folder;
    storage disk{folder.path()};
    // A folder at the temporary name stops the write before the rename, which is why the old file
    // stays whole.
    const fs::path blocker = folder.path() / storage::temp_name("savegame.ini");
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "old"));
    fs::create_directory(blocker);
    EXPECT_FALSE(disk.write_atomic("savegame.ini", "new"));
    EXPECT_TRUE(disk.write_failing());
    EXPECT_EQ(read_text(folder.path() / "savegame.ini"), "old");
    fs::remove(blocker);
    // The same bytes as in the failed attempt: had that attempt counted "new" as known, this write
    // would be skipped and the file would still hold "old".
    EXPECT_TRUE(disk.write_atomic("savegame.ini", "new"));
    EXPECT_FALSE(disk.write_failing());
    EXPECT_EQ(read_text(folder.path() / "savegame.ini"), "new");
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
    // A plain file cannot be renamed over a folder, so this fails at the last step, and the
    // temporary file already made must be cleared away.
    EXPECT_FALSE(disk.write_atomic("savegame.ini", "x"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "savegame.ini"));
    EXPECT_FALSE(fs::exists(folder.path() / storage::temp_name("savegame.ini")));
}

TEST(Storage, PipeAtTheFileNameIsRefusedWithoutWaiting) {
    temp_folder folder;
    // Opening a pipe for reading normally blocks until a writer comes, so a mistake here shows as
    // a hanging test, not as a failed check.
    ASSERT_EQ(::mkfifo((folder.path() / "savegame.ini").c_str(), 0600), 0);
    EXPECT_EQ(storage{folder.path()}.read("savegame.ini"), std::nullopt);
}

TEST(Storage, LinkAtTheTemporaryNameIsReplacedNotFollowed) {
    temp_folder folder;
    write_text(folder.path() / "precious", "keep me");
    // Writing through this link would overwrite "precious", and the rename would then put the link
    // itself in place as s.ini.
    fs::create_symlink(folder.path() / "precious", folder.path() / storage::temp_name("s.ini"));
    storage disk{folder.path()};
    EXPECT_TRUE(disk.write_atomic("s.ini", "x"));
    EXPECT_EQ(read_text(folder.path() / "precious"), "keep me");
    EXPECT_EQ(read_text(folder.path() / "s.ini"), "x");
}

// Restores one environment variable when the test ends.
class scoped_env {
  public:
    // A null value unsets the variable. The old value is copied because setenv may invalidate what
    // getenv returned; the name is kept only as a pointer and must outlive the object.
    scoped_env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is unset again, which is not the same as leaving it
    // empty.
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
    // An empty or relative data home counts as not set, and the folder under HOME is used.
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
        // Until this returns the file may still hold an earlier value or not exist; the read above
        // did not depend on that.
        disk.flush();
        EXPECT_EQ(test_support::read_text(folder.path() / "savegame.ini"), "[save1]\ngems=199");
        ASSERT_TRUE(disk.write_atomic("savegame.ini", "last"));
    }  // closing the storage writes what is still waiting
    EXPECT_EQ(test_support::read_text(folder.path() / "savegame.ini"), "last");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / storage::temp_name("savegame.ini")));
}

TEST(StorageInBackground, AFailedWriteIsToldOnceAndTheNextGoodOneClearsIt) {
    test_support::temp_folder folder;
    storage disk{folder.path()};
    disk.write_in_background();
    ASSERT_TRUE(disk.write_atomic("savegame.ini", "old"));
    disk.flush();
    // A folder where the temporary file would go makes every write fail.
    std::filesystem::create_directory(folder.path() / storage::temp_name("savegame.ini"));
    // The result is not checked because the write itself happens later; flush waits for it, and
    // the failure is then asked for separately.
    disk.write_atomic("savegame.ini", "new");
    disk.flush();
    EXPECT_TRUE(disk.write_failing());
    EXPECT_TRUE(disk.take_new_failure());
    disk.write_atomic("savegame.ini", "newer");
    disk.flush();
    // The second failure in a row is no news: the first was taken above and no good write came
    // between, though write_failing would still hold.
    EXPECT_FALSE(disk.take_new_failure());
    EXPECT_EQ(test_support::read_text(folder.path() / "savegame.ini"), "old");
    std::filesystem::remove(folder.path() / storage::temp_name("savegame.ini"));
    disk.write_atomic("savegame.ini", "again");
    disk.flush();
    EXPECT_FALSE(disk.write_failing());
    EXPECT_EQ(test_support::read_text(folder.path() / "savegame.ini"), "again");
}

}  // namespace
}  // namespace qv
