/*
 * Feeds INI text to parse_ini and looks values up by section and key, where find() gives null for
 * what is not there. Damaged lines are skipped without losing the sound ones around them. Text
 * from write_ini_section is parsed again to show that the two agree.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(IniParse, ToleratesHandEditedFiles) {
    const std::string text =
        "\xEF\xBB\xBF; saved by hand\r\n"
        "[other]\r\n"
        "gems=1\r\n"
        "\r\n"
        "[save1]\r\n"
        "# a comment\r\n"
        "  gems  =  250  \r\n"
        "hp=\"73.5\"\r\n"
        "no equals sign here\r\n"
        "=5\r\n"
        "gold=1\n"
        "gold=2\r"  // old Mac ending, and a later duplicate wins
        "[ spaced ]\n"
        "x = y";
    const ini_document doc = parse_ini(text);
    ASSERT_NE(doc.find("save1", "gems"), nullptr);
    EXPECT_EQ(*doc.find("save1", "gems"), "250");
    EXPECT_EQ(*doc.find("save1", "hp"), "73.5");
    EXPECT_EQ(*doc.find("save1", "gold"), "2");
    EXPECT_EQ(*doc.find("other", "gems"), "1");
    EXPECT_EQ(*doc.find("spaced", "x"), "y");
    EXPECT_EQ(doc.find("save1", ""), nullptr);
    EXPECT_EQ(doc.find("save1", "no equals sign here"), nullptr);
    EXPECT_EQ(doc.find("Save1", "gems"), nullptr);  // names match exactly
}

TEST(IniParse, KeysOutsideASectionAndBrokenHeadersAreIgnored) {
    // The header without its closing bracket opens no section, so gems=8 is dropped like the
    // gems=9 above it. The next proper header starts afresh.
    const ini_document doc = parse_ini("gems=9\n[save1\ngems=8\n[save1]\nlevel=3\n");
    EXPECT_EQ(doc.find("", "gems"), nullptr);
    EXPECT_EQ(doc.find("save1", "gems"), nullptr);
    EXPECT_EQ(*doc.find("save1", "level"), "3");
}

TEST(IniWrite, SectionThenOneLinePerEntryInOrder) {
    // Entries keep the order given, b before a, and are not sorted.
    EXPECT_EQ(write_ini_section("save1", {{"b", "2"}, {"a", "1.5"}}), "[save1]\nb=2\na=1.5\n");
    const ini_document back = parse_ini(write_ini_section("s", {{"store.x", "7"}}));
    EXPECT_EQ(*back.find("s", "store.x"), "7");
}

}  // namespace
}  // namespace qv
