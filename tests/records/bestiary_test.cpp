/*
 * Checks the bestiary screen by entering its room in a menu fixture, tapping its pagers and
 * reading what the panel holds and draws. The panel's my_id is the page and also the index into
 * bestiary_rows(), while the kill counts come from the store. Tests set either of them directly
 * and then run steps so that the panel picks the change up. Another test checks the table itself,
 * and the last one leaves this screen for a button on the home menu.
 */
#include "records/bestiary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "state/numbers.h"

namespace qv {
namespace {

using test::menu_fixture;

// Enters the room on construction, so a new object starts again at page 0. panel() looks the
// object up at each call and needs the room to be open.
struct bestiary_screen : menu_fixture {
    bestiary_screen() { enter("rm_menu_bestiary"); }
    show_bestiary& panel() { return *g->first<show_bestiary>(); }
};

TEST(Bestiary, ScreenHoldsTitlePanelAndTheTwoCrossedPagers) {
    bestiary_screen f;
    ASSERT_EQ(f.count("show_menu_bestiary"), 1);
    ASSERT_EQ(f.count("show_bestiary"), 1);
    EXPECT_EQ(f.panel().my_id, 0);
    // This is the highest page index, not the number of pages: pages run from 0 to 20, which makes
    // 21.
    EXPECT_EQ(f.panel().total_ids, 20);
    EXPECT_TRUE(f.drew("Bestiary"));
    // The kind named "last" turns forward and says so; its partner the other way round.
    auto* forward = static_cast<def_button*>(f.first("btn_bestiary_last"));
    auto* back = static_cast<def_button*>(f.first("btn_bestiary_next"));
    // A null from first() stays null through the casts, so a missing pager stops the test here
    // before it is used.
    ASSERT_TRUE(forward && back);
    EXPECT_EQ(forward->myName, "Next");
    EXPECT_EQ(back->myName, "Last");
    EXPECT_GT(forward->x, back->x);
}

TEST(Bestiary, PagingBothWaysWrapsAtEitherEnd) {
    struct paging_case {
        const char* name;
        double start;
        const char* button;
        double expected;
    };
    const paging_case cases[] = {
        {"Next from the first page", 0, "btn_bestiary_last", 1},
        {"Next from the Dark One wraps to the Bone Archer", 20, "btn_bestiary_last", 0},
        {"Last from the Bone Archer wraps to the Dark One", 0, "btn_bestiary_next", 20},
        {"Last from the middle", 11, "btn_bestiary_next", 10},
    };
    for (const paging_case& c : cases) {
        SCOPED_TRACE(c.name);
        bestiary_screen f;
        f.panel().my_id = c.start;
        // Drops the sounds logged so far, so that the single click counted below belongs to this
        // tap.
        f.sound.log.clear();
        ASSERT_TRUE(f.tap(c.button));
        EXPECT_EQ(f.panel().my_id, c.expected);
        EXPECT_EQ(f.sound.count("sfx_click"), 1);
        EXPECT_EQ(f.count("effect_btn_press"), 0);  // the pagers click but do not flash
        EXPECT_EQ(f.panel().myName, bestiary_rows()[std::size_t(c.expected)].name_and_type);
    }
    // A whole round of Next visits every page once and comes home.
    bestiary_screen f;
    std::vector<double> seen;
    // The page is noted before each tap, so 21 rounds record the start page and the 20 after it,
    // and the last tap returns to page 0.
    for (int i = 0; i < 21; ++i) {
        seen.push_back(f.panel().my_id);
        f.tap("btn_bestiary_last");
    }
    EXPECT_EQ(f.panel().my_id, 0);
    // std::unique finds only neighbouring duplicates, hence the sort. It returns the end when no
    // page came twice.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(Bestiary, PageShowsTheCountInShortTextFromTheStart) {
    bestiary_screen f;
    EXPECT_TRUE(f.drew("Killed: 0"));  // nothing to unlock: every page shows from the start
    EXPECT_TRUE(f.drew("Name: Bone Archer\nType: Enemy - Ground"));
    f.s().slain_darkone = 12345;
    f.panel().my_id = 20;
    // The page and the count were set behind the panel's back; it needs a step to read and draw
    // them.
    f.steps(1);
    EXPECT_EQ(f.panel().mySlain, 12345);
    EXPECT_TRUE(f.drew("Killed: " + calc_number(12345)));
    // Makes sure the number is large enough to be shortened, otherwise the check above would also
    // accept plain digits.
    EXPECT_NE(calc_number(12345), "12345");
    EXPECT_EQ(f.panel().picture, f.g->sprites().find("spr_boss_darkone"));
    // Each entry's flavour text is read afresh.
    EXPECT_EQ(f.panel().myDesc, bestiary_rows()[20].flavour);
}

TEST(Bestiary, PictureRunsAtThreeQuartersOfAFrameAStep) {
    bestiary_screen f;
    const int frames = int(f.panel().picture->frames.size());
    ASSERT_GT(frames, 1);
    const double before = f.panel().picture_frame;
    f.steps(2);
    // Two steps of 0.75 make 1.5 frames. Adding the frame count before fmod handles a wrap: with 4
    // frames, going from 3 to 0.5 gives -2.5 + 4 = 1.5.
    EXPECT_NEAR(std::fmod(f.panel().picture_frame - before + frames, frames), 1.5, 1e-9);
    // Turning the page starts the new picture at its first frame.
    f.tap("btn_bestiary_last");
    // The bound allows two steps of movement since the page turned, instead of demanding exactly
    // frame 0.
    EXPECT_LT(f.panel().picture_frame, 2 * show_bestiary::picture_speed + 1e-9);
}

TEST(Bestiary, EveryEntryIsCompleteAndItsFlavourShort) {
    const auto rows = bestiary_rows();
    ASSERT_EQ(rows.size(), 21u);
    const sprite_bank& art = test::game_sprites();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name_and_type);
        EXPECT_NE(art.find(rows[i].picture), nullptr);
        EXPECT_NE(std::string(rows[i].name_and_type).find('\n'), std::string::npos);
        // Splits at white space, so the limits of 3 and 7 count words, not characters.
        std::istringstream words(rows[i].flavour);
        int n = 0;
        for (std::string w; words >> w;) ++n;
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 7);
        // Bosses come after the eleven ordinary enemies.
        const bool boss =
            std::string(rows[i].name_and_type).find("Type: Boss") != std::string::npos;
        // Compared for equality, so a boss among the first eleven rows fails just as an ordinary
        // enemy after them does.
        EXPECT_EQ(boss, i >= 11);
    }
    EXPECT_STREQ(rows[7].picture, rows[8].picture);  // the two slimes share one picture
}

TEST(Bestiary, GuardiansIsAlwaysGreyedAndOnlyClicks) {
    menu_fixture f;
    f.s().starterpack = 1;  // no starter kit over the home menu's buttons
    f.enter("rm_menu_home");
    auto* guardians = static_cast<def_button*>(f.first("btn_guardians"));
    ASSERT_NE(guardians, nullptr);
    EXPECT_EQ(guardians->myName, "Guardians");
    f.sound.log.clear();
    f.tap("btn_guardians");
    EXPECT_EQ(guardians->greyed_out, 1);
    EXPECT_EQ(f.sound.count("sfx_click"), 1);
    // Unlike the pagers, this button does show the press effect, although it is greyed.
    EXPECT_EQ(f.count("effect_btn_press"), 1);
    // Gives a room change time to happen before checking that none did.
    f.steps(2);
    EXPECT_EQ(f.room(), "rm_menu_home");
}

}  // namespace
}  // namespace qv
