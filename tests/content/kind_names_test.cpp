// Kinds named in text (the tables of rooms, waves and screens, the built-in player, the checks of
// one folder after a kind of a folder above it) resolve only while the program runs, so a name
// spelt wrong would fail without a word. Every such name in the source must be a registered kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content.h"
#include "runtime/kinds.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The prefixes by which the game names its kinds, and the plain names it uses in text.
constexpr std::string_view kind_prefixes[] = {"btn_", "show_",  "effect_", "enemy_",  "item_",
                                              "tut_", "chest_", "story_",  "weapon_", "mushroom_"};
const std::set<std::string_view> plain_kinds = {"seed_info_box", "tower", "merchant_wagon",
                                                "title_menu", "starter_pack"};
// The calls that look a kind up by its name: whatever text they are handed is a kind's name.
constexpr std::string_view lookups[] = {"first_named(",  "all_named(",    "count_named(",
                                        "exists_named(", "create_named(", "kind_named(",
                                        "kinds().find("};
// Texts that follow a kind's prefix but name something else: the run controller's own fields
// as --dump prints them.
const std::set<std::string_view> not_kinds = {"show_dark", "show_fade"};

bool is_name(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Whether the text before a literal ends in a lookup call, its first argument perhaps a game.
bool handed_to_lookup(std::string_view before) {
    const std::size_t open = before.rfind('(');
    if (open == std::string_view::npos) return false;
    const std::string_view args = before.substr(open + 1);
    if (!args.empty() && args != "g, " && args != "*g, " && args != "gm, " && args != "g(), ")
        return false;
    const std::string_view call = before.substr(0, open + 1);
    for (std::string_view l : lookups)
        if (call.ends_with(l)) return true;
    return false;
}

// Every literal of the text that names a kind.
std::vector<std::string> kind_names_in(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string::npos) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        const std::string_view literal(text.data() + at + 1, end - at - 1);
        const std::string_view before(text.data(), at);
        at = end + 1;
        if (!is_name(literal) || not_kinds.count(literal)) continue;
        const bool prefixed =
            std::any_of(std::begin(kind_prefixes), std::end(kind_prefixes),
                        [&](std::string_view p) { return literal.starts_with(p); });
        if (prefixed || plain_kinds.count(literal) || handed_to_lookup(before))
            out.emplace_back(literal);
    }
    return out;
}

TEST(KindNames, EveryKindTheSourceNamesInTextIsRegistered) {
    register_content();
    int names = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QV_SOURCE_DIR) / "src")) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
            continue;
        // The art names sprites, which share the kinds' prefixes.
        if (p.parent_path().filename() == "assets") continue;
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& name : kind_names_in(text.str())) {
            ++names;
            EXPECT_NE(kinds().find(name), nullptr) << name << " in " << p.filename();
        }
    }
    EXPECT_GT(names, 200);  // the scan found the game's names at all
}

}  // namespace
}  // namespace qv
