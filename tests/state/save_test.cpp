/*
 * Checks that a store_record written by save_game comes back through load_game with the same
 * values, and that a bad, missing or unwritable file costs the player nothing already held. The
 * fixture gives each test its own temporary folder; tests write savegame.ini there through
 * save_game or as raw text, then load it with a fresh storage and compare fields or whole dumps.
 * Failure tests block, remove or lock the folder and capture std::cerr to count what the player is
 * told. The last test feeds text straight to the loader, with no folder at all.
 */
#include "state/save.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "state/fields.h"
#include "state/save_start.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

// Compares records by the text dump_store prints, so one EXPECT_EQ covers many fields and a
// failure shows which of them differ.
std::string dump(const store_record& s) {
    std::ostringstream out;
    dump_store(s, out);
    return out.str();
}

// A final newline adds no empty entry, since getline finds nothing after it. Line counts can
// therefore be compared exactly with the number of keys.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Without an '=' find gives npos and the whole line comes back, so the "[save1]" header is its own
// key and matches no real one.
std::string key_of(const std::string& line) {
    return line.substr(0, line.find('='));
}

class SaveFile : public ::testing::Test {
  protected:
    fs::path file() const { return folder.path() / "savegame.ini"; }
    // Reads through a new storage rather than disk, so the result comes from what is in the folder
    // and not from anything disk remembers. The record starts with its defaults, which is what a
    // key absent from the file will show.
    store_record loaded() const {
        store_record s;
        load_game(s, storage{folder.path()});
        return s;
    }

    // Must stay declared before disk: members are built in this order, and disk takes its path
    // from folder. Destruction runs the other way, so the folder is removed last.
    temp_folder folder;
    storage disk{folder.path()};
};

TEST_F(SaveFile, FirstStartWithoutAFileKeepsEveryDefault) {
    EXPECT_EQ(dump(loaded()), dump(store_record{}));
    EXPECT_FALSE(fs::exists(file()));
}

// Anchors at the start and end of every group of keys, at their places in the file.
TEST_F(SaveFile, FirstSaveWritesAll326KeysInOrder) {
    ASSERT_TRUE(save_game(store_record{}, disk));
    const auto lines = lines_of(read_text(file()));
    // One header line plus one line per key. This has to be an ASSERT, because the loop below
    // indexes without a check: the last anchor, 325, reads lines[326].
    ASSERT_EQ(lines.size(), 1u + save_key_count);
    EXPECT_EQ(lines[0], "[save1]");
    // Indexes count keys from 0, without the header. Anchoring both ends of a group pins its
    // length: crop_state0 at 7 and crop_state24 at 31 leave room for exactly 25 keys, and one more
    // key among them would push every later anchor off by one.
    const struct {
        int index;
        const char* key;
    } anchors[] = {
        {0, "color_scheme"},
        {6, "starterpack"},
        {7, "crop_state0"},
        {31, "crop_state24"},
        {32, "crop_days0"},
        {56, "crop_days24"},
        {57, "challenge_a"},
        {60, "challenge_flag"},
        {61, "goal_bossslayer"},
        {62, "lvl_bossslayer"},
        {78, "lvl_tinkerer"},
        {79, "perm_attack_speed"},
        {97, "perm_maxinterest"},
        {98, "gems"},
        {99, "max_gamespeed"},
        {100, "cost_perm_attack_damage"},
        {105, "lvl_perm_attack_speed"},
        {133, "lvl_perm_gamespeed"},
        {134, "cost_perm_maxinterest"},
        {135, "lvl_perm_interestrate"},
        {136, "cost_perm_interestrate"},
        {137, "lvl_perm_maxinterest"},
        {139, "lvl_perm_knockback"},
        {140, "have_potion"},
        {148, "seed_strawberry"},
        {159, "seed_quickfruit"},
        {160, "slot_2_unlocked"},
        {167, "card_slot_4"},
        {168, "card_bossslayer"},
        {191, "card_lvl_forager"},
        {192, "best_stage"},
        {202, "secret_creditgem"},
        {203, "code_mulrex"},
        {205, "code_quasp"},
        {212, "code_wobblequintex"},
        {213, "gold"},
        {221, "gems_earned_run"},
        {222, "attack_speed"},
        {226, "maxhp"},
        {227, "hp"},
        {241, "reflect"},
        {242, "fury"},
        {248, "active_template"},
        {249, "cost_attack_damage"},
        {286, "lvl_dailygem"},
        {287, "perk_lvl_bossslayer"},
        {303, "perk_lvl_fungi"},
        {304, "slain_bonearcher"},
        {321, "slain_skullbat"},
        {322, "store.slain_slimequeen"},
        {323, "store.slain_spworm"},
        {324, "store.slain_elfarcher"},
        {325, "enemies_slain_run"},
    };
    for (const auto& a : anchors) {
        EXPECT_EQ(key_of(lines[static_cast<std::size_t>(a.index) + 1]), a.key) << a.index;
    }
    // Names that must not appear as whole keys. slain_elfarcher belongs here although anchor 324
    // holds store.slain_elfarcher, since key_of keeps the prefix.
    for (const char* absent : {"show_rating", "story_scene", "limitbreak", "devMode", "hold_dev",
                               "version", "slain_elfarcher"}) {
        for (const auto& line : lines) EXPECT_NE(key_of(line), absent);
    }
}

TEST_F(SaveFile, PartialFileLoadsItsKeysAndKeepsTheRest) {
    write_text(file(), "[save1]\ngems=250\nlvl_perm_attack_speed=4\ncrop_state5=3\n");
    // Starts from the defaults and changes just the three fields named in the file, so the dumps
    // also differ if loading disturbs a field the file leaves out.
    store_record expected;
    expected.gems = 250;
    expected.lvl_perm_attack_speed = 4;
    expected.crop_state[5] = 3;
    EXPECT_EQ(dump(loaded()), dump(expected));
}

// Every saved key carries its own value through a save and a load; the program's own flags
// start afresh.
TEST_F(SaveFile, EveryKeySurvivesARoundTrip) {
    store_record s;
    double v = 0.35;
    // Gives each slot a different value, about 1.45, then 2.55 and so on, so two keys that swapped
    // places or shared a field would show up. The fractions also catch a value cut to an integer.
    for (const save_slot& slot : save_slots()) slot_value(s, slot) = (v += 1.1);
    // These five are set to nonzero values so that any of them carried through the file would
    // differ from the zeros expected below.
    s.devMode = 1;
    s.hold_dev = 400;
    s.show_rating = 1;
    s.story_scene = 1;
    s.limitbreak = 9;
    ASSERT_TRUE(save_game(s, disk));

    store_record expected = s;
    expected.devMode = expected.hold_dev = expected.show_rating = 0;
    expected.story_scene = expected.limitbreak = 0;
    EXPECT_EQ(dump(loaded()), dump(expected));
}

TEST_F(SaveFile, BestiaryCountsKeepTheirStorePrefixedKeys) {
    store_record s;
    s.slain_slimequeen = 3;
    s.slain_spworm = 5;
    s.slain_elfarcher = 7;
    ASSERT_TRUE(save_game(s, disk));
    const std::string text = read_text(file());
    // The newlines on both sides make each search match a whole line: "=3" cannot be satisfied by
    // "=30", nor the key by the tail of a longer one.
    for (const char* line : {"\nstore.slain_slimequeen=3\n", "\nstore.slain_spworm=5\n",
                             "\nstore.slain_elfarcher=7\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(loaded().slain_elfarcher, 7);

    // The prefix is part of the key: the bare name is not read.
    write_text(file(), "[save1]\nslain_elfarcher=9\nslain_spworm=9\n");
    EXPECT_EQ(loaded().slain_elfarcher, 0);
    EXPECT_EQ(loaded().slain_spworm, 0);
}

TEST_F(SaveFile, FractionsKeepTheirShortText) {
    store_record s;
    s.perm_critical_multiplier = 1.35;
    s.hp = 73.5;
    // The sum is 0.30000000000000004 as a double, not 0.3. Writing it with few digits would lose
    // the last bit and fail the exact comparison below, while 1.35 must still come out as plain
    // 1.35.
    s.gold = 0.1 + 0.2;
    ASSERT_TRUE(save_game(s, disk));
    const std::string text = read_text(file());
    EXPECT_NE(text.find("\nperm_critical_multiplier=1.35\n"), std::string::npos);
    EXPECT_NE(text.find("\nhp=73.5\n"), std::string::npos);
    EXPECT_NE(text.find("\ngems=100\n"), std::string::npos);
    const store_record back = loaded();
    EXPECT_EQ(back.perm_critical_multiplier, 1.35);
    EXPECT_EQ(back.hp, 73.5);
    EXPECT_EQ(back.gold, 0.1 + 0.2);
}

TEST_F(SaveFile, SavingTwiceGivesTheSameFile) {
    store_record s;
    s.gems = 1234.5;
    ASSERT_TRUE(save_game(s, disk));
    const std::string first = read_text(file());
    storage other{folder.path()};  // no memory of the first write
    ASSERT_TRUE(save_game(s, other));
    ASSERT_TRUE(save_game(s, disk));
    EXPECT_EQ(read_text(file()), first);
}

TEST_F(SaveFile, ValuesThatAreNotNumbersKeepTheField) {
    // Covers text that is no number, numbers with something after them, and 1e999, which is past
    // the range of a double. The last entry makes the line "gems== 3", whose value begins with
    // '='. The spellings "infinity" and "+inf" are refused too, even though a saved infinity does
    // read back.
    for (const char* bad : {"abc", "", "nan", "-nan", "1e999", "infinity", "+inf", "12abc", "0x10",
                            "1,5", "\"\"", "= 3"}) {
        write_text(file(), std::string{"[save1]\ngems="} + bad + "\nlevel=4\n");
        store_record s;
        s.gems = 777;  // the current value, not just the default, is what stays
        load_game(s, storage{folder.path()});
        EXPECT_EQ(s.gems, 777) << '"' << bad << '"';
        // The level line follows the bad one, so this shows that a refused value does not stop the
        // rest of the file from loading.
        EXPECT_EQ(s.level, 4) << '"' << bad << '"';
    }
}

// Whatever a save holds, every key of it reads back as the very value it was written from: the
// largest and smallest doubles, negative zero, and the infinities that values grown past the
// largest double become in play (a save of 1e308 everywhere holds "inf" after a little play).
TEST_F(SaveFile, EveryValueASaveWritesReadsBackAsItWas) {
    const double inf = std::numeric_limits<double>::infinity();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; the literal is already
    // 9007199254740992, and that is what must return. 2147483648 is one more than a 32-bit int can
    // hold, so it catches a path through int.
    for (double v : {1e308, -1e308, inf, -inf, std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), -0.0, 1e-300, 9007199254740993.0,
                     0.1 + 0.2, 2147483648.0}) {
        SCOPED_TRACE(v);
        store_record s;
        for (const save_slot& slot : save_slots()) slot_value(s, slot) = v;
        ASSERT_TRUE(save_game(s, disk));
        store_record back;
        back.gems = 5;  // nothing of the defaults may show through
        load_game(back, storage{folder.path()});
        for (const save_slot& slot : save_slots()) {
            const double got = slot_value(back, slot);
            // Negative zero equals zero under ==, so the sign bit is compared as well. A NaN read
            // back would fail the first half, as it equals nothing.
            ASSERT_TRUE(got == v && std::signbit(got) == std::signbit(v)) << slot.key << '=' << got;
        }
        EXPECT_TRUE(reads_as_save(read_text(file())));
    }
}

// Not a number is no value a save can keep: it writes the field's starting value, which reads
// back, so the file holds nothing its reader refuses and never gives a NaN.
TEST_F(SaveFile, NotANumberIsWrittenAsTheStartingValue) {
    store_record s;
    for (const save_slot& slot : save_slots())
        slot_value(s, slot) = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(save_game(s, disk));
    const std::string text = read_text(file());
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_NE(text.find("\ngems=100\n"), std::string::npos);
    EXPECT_NE(text.find("\nnext_level=25\n"), std::string::npos);
    store_record back;
    // Moves gems off its default, so the 100 expected below can only have come from the file.
    back.gems = 5;
    load_game(back, storage{folder.path()});
    EXPECT_EQ(back.gems, 100);
    EXPECT_EQ(dump(back), dump(store_record{}));
}

TEST_F(SaveFile, HandEditedFileStillLoads) {
    // Mixes a byte order mark, both comment signs, CRLF line ends, spaces around '=', a quoted
    // number and a repeated key. Only [save1] counts: gems=5 stands in an earlier section and
    // level=9 in a later one, so gems is 300 and level keeps its default of 1. Of the two gold
    // lines the later wins.
    write_text(file(),
               "\xEF\xBB\xBF; my save\r\n[settings]\r\ngems=5\r\n\r\n[save1]\r\n# note\r\n"
               "gems = 300\r\nhp=\"50.5\"\r\ngold=1\r\ngold=2\r\n[later]\r\nlevel=9\r\n");
    const store_record s = loaded();
    EXPECT_EQ(s.gems, 300);
    EXPECT_EQ(s.hp, 50.5);
    EXPECT_EQ(s.gold, 2);
    EXPECT_EQ(s.level, 1);
}

TEST_F(SaveFile, LeftoverTemporaryFileDoesNotBreakLoadingOrSaving) {
    store_record s;
    s.gems = 640;
    ASSERT_TRUE(save_game(s, disk));
    write_text(folder.path() / "savegame.ini.tmp-1-1", "[save1]\ngems=");  // cut off by a kill
    EXPECT_EQ(loaded().gems, 640);
    s.gems = 650;
    // A new storage stands for the next run of the game. Once it has claimed the folder and saved,
    // the leftover must be gone, as the count at the end checks.
    storage fresh{folder.path()};
    ASSERT_EQ(fresh.claim_folder(), folder_claim::ours);
    ASSERT_TRUE(save_game(s, fresh));
    EXPECT_EQ(loaded().gems, 650);
    EXPECT_EQ(test_support::temp_files_in(folder.path()), 0);
}

// Told once per run of failures of the save itself: a good write of another file in between
// (the consent answer) does not make it be told again.
TEST_F(SaveFile, FailedWriteLeavesTheOldFileWholeAndSaysSoOnce) {
    const fs::path dir = folder.path() / "save";
    storage own{dir};
    // The blocker renames the folder, so block() may only be called once the first save has made
    // it. Using a subfolder keeps the renamed copy inside the fixture's folder, where it is
    // cleaned up.
    test_support::blocked_folder blocker{dir};
    store_record s;
    s.gems = 500;
    ASSERT_TRUE(save_game(s, own));
    const std::string old = read_text(dir / "savegame.ini");
    blocker.block();

    std::ostringstream err;
    // Sends std::cerr to err until the old buffer is put back. No ASSERT may stand in between: its
    // early return would leave std::cerr pointing at a destroyed buffer.
    auto* saved_buf = std::cerr.rdbuf(err.rdbuf());
    s.gems = 900;
    std::string told_first, told_second;
    const bool first = save_game(s, own, &told_first);
    own.write_atomic("consent.ini", "answered=accept\n");
    const bool second = save_game(s, own, &told_second);
    const std::string after_two = err.str();
    // While blocked, the path of dir is a plain file, so the old save has to be read from where it
    // was moved.
    const std::string during = read_text(blocker.aside() / "savegame.ini");
    blocker.unblock();
    const bool third = save_game(s, own);
    std::cerr.rdbuf(saved_buf);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    EXPECT_NE(after_two.find("savegame.ini"), std::string::npos);
    EXPECT_EQ(after_two.find("savegame.ini"), after_two.rfind("savegame.ini"));  // said once
    EXPECT_FALSE(told_first.empty());
    EXPECT_TRUE(told_second.empty());
    // The third save succeeded, and it must add nothing to what was already printed.
    EXPECT_EQ(err.str(), after_two);
    EXPECT_EQ(during, old);
    store_record back;
    load_game(back, storage{dir});
    EXPECT_EQ(back.gems, 900);
}

// The save folder removed while the game plays: the player is told once that nothing more is
// saved, not that the game keeps trying.
TEST_F(SaveFile, AFolderRemovedWhileTheGamePlaysIsToldOnce) {
    const fs::path dir = folder.path() / "save";
    storage own{dir};
    ASSERT_EQ(own.claim_folder(), folder_claim::ours);
    store_record s;
    ASSERT_TRUE(save_game(s, own));
    fs::remove_all(dir);
    std::ostringstream err;
    auto* saved_buf = std::cerr.rdbuf(err.rdbuf());
    std::string first, second;
    // The gems change before each save, so both have new text to write and neither could pass as
    // already saved.
    s.gems = 1;
    EXPECT_FALSE(save_game(s, own, &first));
    s.gems = 2;
    EXPECT_FALSE(save_game(s, own, &second));
    std::cerr.rdbuf(saved_buf);
    EXPECT_NE(first.find("was removed while the game ran"), std::string::npos) << first;
    EXPECT_EQ(first.find("keeps trying"), std::string::npos) << first;
    EXPECT_EQ(second, "");
    EXPECT_EQ(err.str().find("removed"), err.str().rfind("removed")) << err.str();
    // A failed save must not bring the removed folder back.
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SaveFile, ReadOnlyFolderFailsWithoutHarm) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(save_game(store_record{}, disk));
    const std::string old = read_text(file());
    // Taking away write permission stops new files from being made in the folder, while read and
    // search permission stay.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    store_record s;
    s.gems = 42;
    std::ostringstream err;
    auto* saved_buf = std::cerr.rdbuf(err.rdbuf());
    EXPECT_FALSE(save_game(s, disk));
    std::cerr.rdbuf(saved_buf);
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(read_text(file()), old);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(SaveText, ALaterDuplicateKeyWinsEvenWhenItIsNoNumber) {
    store_record s;
    // The last gems line is chosen before its value is judged: falling back to the earlier valid
    // line would give 5, not 100. The gold=99 under [other] is not read, so gold stays at 12.
    load_game_from_text(s, "[save1]\ngold=7\ngold=12\ngems=5\ngems=lots\n[other]\ngold=99\n");
    EXPECT_EQ(s.gold, 12);
    EXPECT_EQ(s.gems, 100);  // the last gems line is not a number: the field keeps its value
}

}  // namespace
}  // namespace qv
