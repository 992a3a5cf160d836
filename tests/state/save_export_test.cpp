#include "state/save_export.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "state/fields.h"
#include "state/save.h"

namespace qv {
namespace {

// Every field its own value, fractions, negatives, large and tiny numbers among them.
store_record scrambled(unsigned seed) {
    store_record s;
    start_store(s);
    std::mt19937 rnd(seed);
    const double samples[] = {0, 1, -1, 73.5, 1.35, 1e21, 123456789.125, -0.001, 5e-7, 2};
    for (const save_slot& slot : save_slots())
        slot_value(s, slot) = samples[rnd() % std::size(samples)] * double(1 + rnd() % 4);
    return s;
}

TEST(SaveExport, ExportThenImportIsTheIdentityOnEveryField) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const store_record s = scrambled(seed);
        const std::string line = export_line(s);
        std::string why;
        auto back = import_line(line, why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(save_game_text(*back), save_game_text(s));
    }
    store_record fresh;
    start_store(fresh);
    const std::string line = export_line(fresh);
    EXPECT_LT(line.size(), 1200u);  // a fresh save is mostly runs of equal values
    // Letters, digits and the separators only: nothing a chat app reads as markup.
    for (char c : line)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') << c;
    // A chat app's line breaks and spaces do no harm.
    std::string wrapped = line;
    wrapped.insert(40, "\n  ");
    wrapped.insert(10, " ");
    std::string why;
    EXPECT_TRUE(import_line(wrapped + "\n", why)) << why;
}

// A value no line can carry gives no line, never one whose values are lost behind a good
// checksum.
TEST(SaveExport, AValueThatIsNoNumberGivesNoLine) {
    for (double bad : {std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        store_record s;
        start_store(s);
        s.gold = bad;
        EXPECT_EQ(export_line(s), "");
    }
}

TEST(SaveExport, ALineThatDoesNotCheckIsRefused) {
    const std::string line = export_line(scrambled(7));
    std::string flipped = line;
    flipped[line.size() / 2] = flipped[line.size() / 2] == 'a' ? 'b' : 'a';
    std::string other_version = line;
    other_version.replace(7, 4, "9.99");
    struct bad {
        const char* name;
        std::string text;
        const char* why_contains;
    };
    const bad cases[] = {
        {"empty", "", "begin"},
        {"another text", "hello there", "begin"},
        {"cut short", line.substr(0, line.size() / 2), "cut short"},
        {"cut to the header", line.substr(0, 12), "cut short"},
        {"one letter changed", flipped, "checksum"},
        {"another version", other_version, "version"},
        {"the checksum lost", line.substr(0, line.rfind('-')), "cut short"},
    };
    for (const bad& c : cases) {
        std::string why;
        EXPECT_FALSE(import_line(c.text, why)) << c.name;
        EXPECT_NE(why.find(c.why_contains), std::string::npos) << c.name << ": " << why;
    }
}

}  // namespace
}  // namespace qv
