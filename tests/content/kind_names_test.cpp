// Kinds named in text (the tables of rooms, waves and screens, the built-in player, the checks of
// one folder after a kind of a folder above it) resolve only while the program runs, so a name
// spelt wrong would fail without a word. Every such name in the source must be a registered kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content.h"
#include "runtime/kinds.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The prefixes by which the game names its kinds, and the plain names it uses in text.
const std::regex kind_literal(
    R"re("((?:btn|show|effect|enemy|item|tut|chest|story|weapon|mushroom)_[a-z0-9_]+|)re"
    R"re(seed_info_box|tower|merchant_wagon|title_menu|starter_pack)")re");
// Any name given to the calls that look a kind up by its name.
const std::regex named_lookup(
    R"re((?:first_named|all_named|count_named|exists_named|create_named|kind_named|)re"
    R"re(kinds\(\)\.find)\((?:[a-z*()]+, )?"([a-z0-9_]+)")re");

// Texts that follow a kind's prefix but name something else: the run controller's own fields
// as --dump prints them.
const std::set<std::string> not_kinds = {"show_dark", "show_fade"};

TEST(KindNames, EveryKindTheSourceNamesInTextIsRegistered) {
    register_content();
    int names = 0;
    for (const auto& entry : fs::recursive_directory_iterator(QV_SOURCE_DIR)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
            continue;
        // The art names sprites, which share the kinds' prefixes.
        if (p.parent_path().filename() == "assets") continue;
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (const std::regex* rx : {&kind_literal, &named_lookup}) {
            for (std::sregex_iterator m(s.begin(), s.end(), *rx), end; m != end; ++m) {
                const std::string name = (*m)[1];
                if (not_kinds.count(name)) continue;
                ++names;
                EXPECT_NE(kinds().find(name), nullptr) << name << " in " << p.filename();
            }
        }
    }
    EXPECT_GT(names, 50);  // the scan found the game's names at all
}

}  // namespace
}  // namespace qv
