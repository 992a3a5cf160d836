/*
 * Feeds settings text to the parser and settings files to the loader, then compares the result
 * with a default-constructed release_settings. The same helper does that comparison, while a
 * vector of notes shows what was ignored or refused. Tests that need a real file use the
 * SettingsFile fixture, which supplies a folder and clears QUILLVALE_SETTINGS on both sides of a
 * test, because the loader prefers the file named there to the path it is given.
 */
#include "storage/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Compares the seven fields one by one, so a field added to release_settings must be added here
// too, or the tests that expect defaults would pass without looking at it.
bool same(const release_settings& a, const release_settings& b) {
    return a.interstitial_unit == b.interstitial_unit && a.store_page == b.store_page &&
           a.community_page == b.community_page && a.privacy_policy_page == b.privacy_policy_page &&
           a.other_game_page == b.other_game_page && a.developer_key == b.developer_key &&
           a.developer_hold_steps == b.developer_hold_steps;
}

// A settings file in a fresh folder of its own, removed afterwards.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so the tests of this fixture do not
        // write their settings.ini over one another.
        dir_ = fs::temp_directory_path() /
               ("qv_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // A value exported in the shell that runs the tests would otherwise send
        // load_release_settings to a different file.
        unsetenv("QUILLVALE_SETTINGS");
    }
    void TearDown() override {
        // setenv changes the whole process, so a value left behind would reach whichever test runs
        // next.
        unsetenv("QUILLVALE_SETTINGS");
        fs::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned. Binary mode keeps line ends as given.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    fs::path dir_;
};

TEST(Settings, DefaultsAreCompleteAndSafe) {
    release_settings d;
    EXPECT_FALSE(d.interstitial_unit.empty());
    for (const std::string* url :
         {&d.store_page, &d.community_page, &d.privacy_policy_page, &d.other_game_page}) {
        EXPECT_TRUE(is_safe_page_address(*url)) << *url;
    }
    EXPECT_EQ(d.developer_key, "f9");
    EXPECT_GT(d.developer_hold_steps, 0);
    std::vector<std::string> notes;
    EXPECT_TRUE(same(parse_release_settings("", &notes), d));
    EXPECT_TRUE(notes.empty());
}

TEST(Settings, OverridesEveryValue) {
    // One text holds many spellings the parser must take: a byte order mark before a comment, CRLF
    // line ends, spaces around the key and value, a key in mixed case and a value in quotes. The
    // store_page under [elsewhere] must neither replace the one under [release] nor cause a note.
    const char* ini =
        "\xEF\xBB\xBF; release values\r\n"
        "[release]\r\n"
        "interstitial_unit = house-unit-7\r\n"
        "store_page=https://shop.example.net/q?id=1&ref=menu#top\r\n"
        "  Community_Page = \"https://chat.example.net/join/abc\"  \r\n"
        "privacy_policy_page = http://example.net/privacy\r\n"
        "other_game_page = https://shop.example.net/other\r\n"
        "developer_key = F10\r\n"
        "developer_hold_steps = 240\r\n"
        "[elsewhere]\r\n"
        "store_page = https://not-this.example.net/\r\n";
    std::vector<std::string> notes;
    release_settings s = parse_release_settings(ini, &notes);
    EXPECT_EQ(s.interstitial_unit, "house-unit-7");
    // The address itself contains '=' and '#', so the line has to be split at its first '=' and
    // '#' must not start a comment.
    EXPECT_EQ(s.store_page, "https://shop.example.net/q?id=1&ref=menu#top");
    EXPECT_EQ(s.community_page, "https://chat.example.net/join/abc");
    EXPECT_EQ(s.privacy_policy_page, "http://example.net/privacy");
    EXPECT_EQ(s.other_game_page, "https://shop.example.net/other");
    EXPECT_EQ(s.developer_key, "f10");
    EXPECT_EQ(s.developer_hold_steps, 240);
    EXPECT_TRUE(notes.empty());
}

TEST(Settings, RefusedValuesKeepTheirDefaults) {
    struct bad_case {
        const char* key;
        const char* value;
    };
    // The control byte case is written as two joined literals because a hex escape takes in every
    // hex digit after it: "\x01b" would be the single character 0x1b, not 0x01 followed by b.
    const bad_case cases[] = {
        {"store_page", "file:///etc/passwd"},
        {"store_page", "javascript:alert(1)"},
        {"store_page", "https://x y"},
        {"community_page", "https:///etc/passwd"},
        {"community_page", "http://"},
        {"privacy_policy_page", "ftp://example.net/"},
        {"privacy_policy_page", "https://example.net/\"; rm -rf ~"},
        {"privacy_policy_page", "https://example.net/$(reboot)`id`"},
        {"other_game_page",
         "https://example.net/a\x01"
         "b"},
        {"other_game_page", "https://ex\xC3\xA4mple.net/"},
        {"other_game_page", "/usr/bin/xterm"},
        {"interstitial_unit", "two words"},
        {"developer_key", "g"},
        {"developer_key", "back"},
        {"developer_key", "f13"},
        {"developer_key", "f11"},
        {"developer_hold_steps", "0"},
        {"developer_hold_steps", "-5"},
        {"developer_hold_steps", "12abc"},
        {"developer_hold_steps", "99999999"},
    };
    const release_settings d;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        std::vector<std::string> notes;
        // The line stands under no section header, yet it must still be examined and noted, so
        // keys before the first header count as release settings.
        release_settings s =
            parse_release_settings(std::string(c.key) + " = " + c.value + "\n", &notes);
        // Comparing the whole struct also shows that a refused value did not end up in another
        // field.
        EXPECT_TRUE(same(s, d));
        EXPECT_EQ(notes.size(), 1u);
    }
}

// A file of junk lines names its first five and then how many more, not every one of them.
TEST(Settings, AFileOfJunkNamesAFewLinesAndCountsTheRest) {
    std::string junk;
    for (int i = 0; i < 32767; ++i) junk += "x\n";
    std::vector<std::string> notes;
    const release_settings s =
        parse_release_settings(junk + "store_page=https://example.net/\n", &notes);
    EXPECT_EQ(s.store_page, "https://example.net/");  // a good line after them still counts
    // Five named lines and one closing count make six notes; the count is 32767 - 5 = 32762.
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes.front(), "line 1: no '=' in line, ignored");
    EXPECT_EQ(notes[4], "line 5: no '=' in line, ignored");
    EXPECT_EQ(notes.back(), "and 32762 more lines ignored or refused");
    // Up to five refused lines are all named, with no count after them.
    for (const int n : {1, 5, 6}) {
        std::vector<std::string> few;
        std::string text;
        for (int i = 0; i < n; ++i) text += "developer_key=back\n";
        parse_release_settings(text, &few);
        // The size equals n just up to six: six refused lines give five names and one count, and
        // seven would still give six notes.
        EXPECT_EQ(few.size(), std::size_t(n)) << n;
        if (n == 6) {
            EXPECT_EQ(few.back(), "and 1 more line ignored or refused");
        }
    }
}

TEST(Settings, AcceptsOrdinaryAddresses) {
    // These hold characters that a stricter check might turn away: a port, a percent escape, '&',
    // '@' and '~', as well as a host with no path after it.
    for (const char* url : {"https://example.org", "https://example.org/a/b?c=d&e=%20f#g",
                            "http://localhost:8080/x", "https://sub.example.com/@user/~page"}) {
        EXPECT_TRUE(is_safe_page_address(url)) << url;
    }
}

TEST_F(SettingsFile, ReadsTheFileAndFallsBackWhenItIsMissing) {
    EXPECT_TRUE(same(load_release_settings((dir_ / "absent.ini").string()), release_settings{}));
    // One good line and one refused line: the good one must take effect although its neighbour is
    // refused, leaving a single note.
    std::string path = write("settings.ini", "developer_hold_steps=60\nstore_page=file:///x\n");
    std::vector<std::string> notes;
    release_settings s = load_release_settings(path, &notes);
    EXPECT_EQ(s.developer_hold_steps, 60);
    EXPECT_EQ(s.store_page, release_settings{}.store_page);
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(SettingsFile, EnvironmentNamesAnotherFile) {
    std::string beside_save = write("settings.ini", "developer_key=f8\n");
    std::string chosen = write("other.ini", "developer_key=f7\n");
    // The last argument, 1, makes setenv replace a value that is already there.
    setenv("QUILLVALE_SETTINGS", chosen.c_str(), 1);
    EXPECT_EQ(load_release_settings(beside_save).developer_key, "f7");
    setenv("QUILLVALE_SETTINGS", "", 1);
    EXPECT_EQ(load_release_settings(beside_save).developer_key, "f8");
}

TEST_F(SettingsFile, OversizedFileIsNotReadAndIsToldAsASettingsFile) {
    // The file is 17 + 70000 = 70017 bytes. Its first line is valid and the rest is one long
    // comment, so reading even the start would give f8; the f9 expected below shows that nothing
    // in it was used.
    std::string path = write("settings.ini", "developer_key=f8\n" + std::string(70000, ';'));
    std::vector<std::string> notes;
    EXPECT_EQ(load_release_settings(path, &notes).developer_key, "f9");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("far larger than any settings file"), std::string::npos) << notes[0];
}

TEST(Settings, ShippedFileHoldsTheDefaults) {
    // Goes two folders up from this source file, so the path the compiler was given must still
    // resolve when the test runs.
    fs::path shipped = fs::path(__FILE__).parent_path() / ".." / ".." / "data" / "release.ini";
    // Must stop the test here: a missing file would read as empty text, which parses to the
    // defaults, and the checks below would pass.
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    std::ifstream in(shipped, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> notes;
    // A value in the shipped file that differs from the struct's default fails here, so the two
    // are changed together. A key the file leaves out would go unnoticed.
    EXPECT_TRUE(same(parse_release_settings(text, &notes), release_settings{}));
    EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace qv
