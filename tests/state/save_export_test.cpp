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
    std::string wrapped;
    wrapped.append(line, 0, 10).append(" ").append(line, 10, 30).append("\n  ").append(line, 40);
    std::string why;
    EXPECT_TRUE(import_line(wrapped + "\n", why)) << why;
}

// The spaces a chat app or a phone puts into a long line, Unicode's as well as ASCII's, are
// passed over wherever they fall.
TEST(SaveExport, UnicodeSpacesAddedToTheLineArePassedOver) {
    const std::string line = export_line(scrambled(4));
    // clang-format off
    const char* spaces[] = {
        "\xC2\xA0",      // no-break space
        "\xE2\x80\xA8",  // line separator
        "\xE2\x80\xA9",  // paragraph separator
        "\xE2\x80\xAF",  // narrow no-break space
        "\xE2\x80\x83",  // em space
        "\xE3\x80\x80",  // ideographic space
        "\xE2\x80\x8B",  // zero-width space
        "\xEF\xBB\xBF",  // byte-order mark
        "\xC2\x85",      // next line
        "\v\f",
    };
    // clang-format on
    for (const char* sp : spaces) {
        SCOPED_TRACE(testing::PrintToString(std::string(sp)));
        std::string with = std::string(sp) + line;
        with.insert(30, sp);
        with.insert(with.size() - 4, sp);  // inside the checksum too
        with += sp;
        std::string why;
        auto back = import_line(with, why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(save_game_text(*back), save_game_text(scrambled(4)));
    }
    // Any other character is still a change the checksum sees.
    std::string with = line;
    with.insert(30, "\xC3\xA4");
    std::string why;
    EXPECT_FALSE(import_line(with, why));
}

// The version of a line from elsewhere is named cut short, never in the middle of a character.
TEST(SaveExport, AnotherVersionIsNamedCutAtACharacter) {
    const std::string line = export_line(scrambled(5));
    const std::string ours = line.substr(7, line.find('-', 7) - 7);  // "1.06"
    const std::string rest = line.substr(line.find('-', 7));
    struct row {
        std::string version, shown;
    };
    const std::string snow = "\xE2\x98\x83";  // three bytes
    const row rows[] = {
        {"9.99", "9.99"},
        {"1234567890123456", "123456789012"},
        {"12345678901" + snow, "12345678901"},      // the snowman would end past byte 12
        {"1234567890" + snow + "x", "1234567890"},  // and here too
        {"123456789" + snow + "xyz", "123456789" + snow},
    };
    for (const row& r : rows) {
        std::string why;
        EXPECT_FALSE(import_line("QVSAVE-" + r.version + rest, why));
        EXPECT_EQ(why, "it is from version " + r.shown + ", not " + ours) << r.version;
    }
}

// A value no line can carry gives no line, never one whose values are lost behind a good
// checksum.
TEST(SaveExport, AValueThatIsNoNumberGivesNoLine) {
    for (double bad :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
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
