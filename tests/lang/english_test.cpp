// With LANG=C every screen draws the very texts it drew before the game had other languages:
// the same words, fonts, places, sizes and colours. The fixture was recorded from the English
// game as it was before; QV_RECORD_ENGLISH=PROGRAM writes it again from that build of the game
// (only ever one from before the languages, or one known to draw the same English).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "lang/screens.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

const std::string fixture = std::string(QV_SOURCE_DIR) + "/tests/lang/english_texts.txt";

// The fixture's cases: "== name" and then that case's text calls.
std::map<std::string, std::string> read_fixture() {
    std::ifstream in(fixture);
    std::map<std::string, std::string> cases;
    std::string name;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("== ", 0) == 0)
            name = line.substr(3);
        else
            cases[name] += line + '\n';
    }
    return cases;
}

// The one thing the settings screen has that it did not have then: the Language button beside
// Accessibility, which says "Language" over "English".
std::string without_language_button(const std::string& texts) {
    auto on_button = [](const std::string& line) {
        for (const char* word : {"text \"Language\" ", "text \"English\" "})
            if (line.rfind(word, 0) == 0 && (line.find(" at 405,") != std::string::npos ||
                                             line.find(" at 407,") != std::string::npos))
                return true;
        return false;
    };
    std::istringstream in(texts);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (!on_button(line)) kept += line + '\n';
    return kept;
}

std::string english_texts(const test::screen_case& c, const std::string& program = QV_GAME_BINARY) {
    test_support::temp_folder dir;
    const test::run_result r = test::run_command(
        "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C " + program + " --dump-draw " +
        test::screen_args(c, dir.path() / "case") + " 2>/dev/null");
    return without_language_button(test::screen_texts(r.out, false));
}

TEST(English, EveryScreenDrawsTheTextsItDrewBefore) {
    if (const char* from = std::getenv("QV_RECORD_ENGLISH")) {
        std::ofstream out(fixture);
        for (const auto& c : test::screen_cases())
            if (!c.new_with_languages) out << "== " << c.name << '\n' << english_texts(c, from);
        GTEST_SKIP() << "recorded " << fixture;
    }
    const auto recorded = read_fixture();
    ASSERT_FALSE(recorded.empty()) << fixture;
    for (const auto& c : test::screen_cases()) {
        if (c.new_with_languages) continue;
        SCOPED_TRACE(c.name);
        const auto it = recorded.find(c.name);
        ASSERT_NE(it, recorded.end()) << "no English texts recorded for " << c.name;
        EXPECT_EQ(english_texts(c), it->second);
    }
}

}  // namespace
}  // namespace qv
