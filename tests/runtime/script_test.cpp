/*
 * Plays short scripts of timed input against a small game and checks which gestures its entities
 * receive, and also checks the error messages of the script parser and the command line. Script
 * text goes through parse_script, which returns events sorted by step or fills a script_error with
 * a line and a reason; a script_player then takes the events over and plays them. In the playing
 * tests feed has to run before the game's own step, so that input for a step reaches the entities
 * within that same step. The pad entity is the probe: its counters, compared after the loop, show
 * what arrived.
 */
#include <gtest/gtest.h>

#include "app/cli.h"
#include "runtime/runtime_fixture.h"
#include "runtime/script.h"

namespace qv {
namespace {

// One refused script: the line is counted from 1 over the whole text, and only a fragment of the
// reason is compared, so messages can be reworded around it.
struct bad_script {
    const char* text;
    int line;
    const char* why_contains;
};

TEST(Script, BadLinesAreRefusedWithTheirLineNumberAndReason) {
    const bad_script cases[] = {
        {"tap 1 2", 1, "step number"},
        {"-4 tap 1 2", 1, "step number"},
        {"# fine\n10 tap 1", 2, "position"},
        {"10 tap x y", 1, "position"},
        {"10 hold 5 5", 1, "step count"},
        {"10 hold @btn_seed 0", 1, "at least 1"},
        {"10 keyhold g", 1, "step count"},
        {"10 key G", 1, "key name"},
        {"10 text hello", 1, "quoted"},
        {"10 text \"open", 1, "unclosed"},
        {"1 quit\n2 jump", 2, "unknown verb"},
        {"10 tap 1 2 3", 1, "unexpected"},
        {"10", 1, "verb"},
        {"10 tap @", 1, "kind name"},
        {"10 key bakc", 1, "key name"},
        {"10 keyhold f13 5", 1, "key name"},
        {"10 key f0", 1, "key name"},
        {"10 tap @btn_seed#0", 1, "whole number"},
        {"10 tap @btn_seed#", 1, "whole number"},
        {"10 tap @btn_seed#two", 1, "whole number"},
        {"10 tap @#2", 1, "kind name"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a line or reason left by the case before cannot satisfy the
        // checks.
        script_error err;
        EXPECT_FALSE(parse_script(c.text, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_NE(err.why.find(c.why_contains), std::string::npos) << c.text << ": " << err.why;
    }
}

TEST(Script, GoodLinesParseWithCommentsAndBlankLines) {
    script_error err;
    auto ev = parse_script(
        "# a comment\n\n120 tap 240 400\n5 hold @btn_attack 30  # trailing\n"
        "7 dbltap 10.5 20\n8 keyhold g 60\n9 key back\n10 text \"SAY \\\"HI\\\"\"\n11 release\n"
        "12 quit\r\n",
        err);
    ASSERT_TRUE(ev) << err.line << ' ' << err.why;
    // Ten lines of text give eight events, since the comment and the blank line yield none. The
    // carriage return after "quit" must not become part of the verb.
    ASSERT_EQ(ev->size(), 8u);
    EXPECT_EQ((*ev)[0].step, 5);  // sorted by step
    // The kind is stored without its "@", as the registry knows it.
    EXPECT_EQ((*ev)[0].kind, "btn_attack");
    EXPECT_EQ((*ev)[0].n, 30);
    // In step order the events are 5, 7, 8, 9, 10, 11, 12 and 120, so index 4 is the text line of
    // step 10. Its escaped quotes arrive as plain ones.
    EXPECT_EQ((*ev)[4].word, "SAY \"HI\"");
    EXPECT_EQ(ev->back().step, 120);
}

// Counts the touch events it gets. It has no sprite, so the box set on creation, 20 units a side
// round its position, is what a press has to hit.
struct pad : entity {
    int taps = 0, releases = 0, doubles = 0, helds = 0;
    void on_create() override {
        set_box(-10, -10, 10, 10);
        touchable = true;
    }
    void on_tap() override { ++taps; }
    void on_held() override { ++helds; }
    void on_release() override { ++releases; }
    void on_double_tap() override { ++doubles; }
};

TEST(Script, PlayerTurnsEventsIntoGesturesOnTheNamedKind) {
    kinds().add<pad, entity>("test_pad");
    test::runtime_fixture f;
    auto& p = f.g->create<pad>(100, 100);
    script_error err;
    auto ev = parse_script("2 tap @test_pad\n40 hold 100 100 5\n80 dbltap @test_pad\n", err);
    ASSERT_TRUE(ev);
    // The events are moved into the player, so anything to be checked on ev has to be checked
    // before this.
    script_player player(std::move(*ev));
    for (long long s = 0; s < 100; ++s) {
        player.feed(*f.g, s, nullptr);
        f.g->step();
    }
    EXPECT_TRUE(player.finished());
    // One press from the tap, one from the hold and two from the double tap, each with its own
    // release. Only the last two presses are close enough to pair, hence a single double.
    EXPECT_EQ(p.taps, 4);
    EXPECT_EQ(p.releases, 4);
    EXPECT_EQ(p.doubles, 1);
    // A tap is held for one step, the hold for its 5, and the double tap for one step per press, 8
    // in all.
    EXPECT_EQ(p.helds, 1 + 5 + 2);
}

// "@kind#N" reaches the N-th live instance in creation order; a comment right after a plain
// word still starts there.
TEST(Script, NumberedTargetsReachTheNthLiveInstance) {
    if (!kinds().find("test_pad")) kinds().add<pad, entity>("test_pad");
    test::runtime_fixture f;
    auto& first = f.g->create<pad>(50, 50);  // boxes of 20: the three stand apart
    auto& second = f.g->create<pad>(100, 100);
    auto& third = f.g->create<pad>(150, 150);
    script_error err;
    auto ev = parse_script(
        "2 tap @test_pad#2\n10 tap @test_pad#3  # the third\n"
        "20 tap @test_pad\n30 tap 150 150#comment\n35 tap @test_pad\n"
        "40 tap @test_pad#9\n",
        err);
    ASSERT_TRUE(ev) << err.why;
    // The number is only stored at parsing; which instance it means is settled when the line's
    // step comes, as the live ones may have changed by then.
    EXPECT_EQ((*ev)[0].nth, 2);
    script_player player(std::move(*ev));
    for (long long s = 0; s < 50; ++s) {
        if (s == 25) first.destroy();  // the first live one is now the second made
        player.feed(*f.g, s, nullptr);
        f.g->step();
    }
    EXPECT_EQ(first.taps, 1);
    // The second pad gets the taps of steps 2 and 35, the third those of steps 10 and 30. The line
    // asking for #9 finds no such instance and adds to no count.
    EXPECT_EQ(second.taps, 2);
    EXPECT_EQ(third.taps, 2);
}

TEST(Script, EveryKeyTheWindowCanSendIsAccepted) {
    // Takes in both ends of the function keys, f1 and f12; f0 and f13 just outside are among the
    // refused lines above.
    for (const char* key : {"back", "g", "x", "0", "9", "space", "return", "left", "right", "up",
                            "down", "delete", "f1", "f12"}) {
        script_error err;
        EXPECT_TRUE(parse_script(std::string("3 key ") + key, err)) << key << ": " << err.why;
    }
}

TEST(Script, AKindNoProgramHasIsRefusedByItsLine) {
    kinds().add<pad, entity>("test_pad");
    script_error err;
    auto ev = parse_script("1 tap @test_pad\n2 tap 5 5\n9 hold @test_pda 4\n4 dbltap @nope\n", err);
    // An unknown kind is no syntax error: parsing succeeds, and a separate pass compares the names
    // with the registry.
    ASSERT_TRUE(ev);
    EXPECT_FALSE(check_script_kinds(*ev, err));
    EXPECT_EQ(err.line, 3);
    EXPECT_NE(err.why.find("test_pda"), std::string::npos) << err.why;
    ev = parse_script("1 tap @test_pad\n2 release\n", err);
    ASSERT_TRUE(ev);
    // A release names no kind, and that must not be taken for an unknown one.
    EXPECT_TRUE(check_script_kinds(*ev, err));
}

// A tap on one step and a hold on the next: the tap's release must not cut the hold short.
TEST(Script, ATapEndsBeforeTheNextLinePresses) {
    kinds().add<pad, entity>("test_pad");
    test::runtime_fixture f;
    auto& a = f.g->create<pad>(100, 100);
    auto& b = f.g->create<pad>(300, 100);
    script_error err;
    auto ev = parse_script("2 tap 100 100\n3 hold 300 100 10\n", err);
    ASSERT_TRUE(ev);
    script_player player(std::move(*ev));
    for (long long s = 0; s < 20; ++s) {
        player.feed(*f.g, s, nullptr);
        f.g->step();
    }
    EXPECT_EQ(a.taps, 1);
    EXPECT_EQ(a.releases, 1);
    EXPECT_EQ(b.taps, 1);
    // The hold covers steps 3 to 12. Had the tap's release come after the new press, it would have
    // ended the hold early and this count would fall short.
    EXPECT_EQ(b.helds, 10);
    EXPECT_EQ(b.releases, 1);
}

// A hold as long as a step number can count is held for good, without the count wrapping round
// into the past and releasing at once.
TEST(Script, AHoldLongerThanAnyRunNeverEnds) {
    kinds().add<pad, entity>("test_pad");
    test::runtime_fixture f;
    auto& p = f.g->create<pad>(100, 100);
    script_error err;
    // The count is the largest signed 64-bit value, so adding the start step 5 to it does not fit.
    auto ev = parse_script("5 hold 100 100 9223372036854775807\n", err);
    ASSERT_TRUE(ev) << err.why;
    script_player player(std::move(*ev));
    for (long long s = 0; s < 20; ++s) {
        player.feed(*f.g, s, nullptr);
        f.g->step();
    }
    // Held on steps 5 to 19, the last the loop runs. The release is still due, so the player is
    // not finished.
    EXPECT_EQ(p.helds, 15);
    EXPECT_EQ(p.releases, 0);
    EXPECT_FALSE(player.finished());
}

// A kind with no live instance when its step comes is passed over; the lines after it still run.
TEST(Script, ALineAimedAtNoLiveInstanceIsSkipped) {
    kinds().add<pad, entity>("test_pad");
    test::runtime_fixture f;
    script_error err;
    auto ev = parse_script("1 tap @test_pad\n5 tap 100 100\n", err);
    ASSERT_TRUE(ev);
    script_player player(std::move(*ev));
    pad* p = nullptr;
    for (long long s = 0; s < 10; ++s) {
        // Made after the first tap's step has passed. That tap is dropped, not kept waiting for a
        // target, so only the one at step 5 is counted.
        if (s == 3) p = &f.g->create<pad>(100, 100);
        player.feed(*f.g, s, nullptr);
        f.g->step();
    }
    EXPECT_TRUE(player.finished());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->taps, 1);
    EXPECT_EQ(p->releases, 1);
}

// A word of a megabyte, or one holding a terminal's escape codes, is cut and escaped before it
// reaches standard error.
TEST(Script, AnOffendingWordIsEchoedCutAndEscaped) {
    script_error err;
    EXPECT_FALSE(parse_script("5 " + std::string(1 << 20, 'w') + "\n", err));
    EXPECT_EQ(err.line, 1);
    EXPECT_LT(err.why.size(), 100u);
    // The closing quote followed by dots marks a word that was cut.
    EXPECT_NE(err.why.find("'..."), std::string::npos) << err.why;

    EXPECT_FALSE(parse_script("1 tap 5 5\n2 \x1b[2Jwipe\x07\n", err));
    EXPECT_EQ(err.line, 2);
    // The doubled backslashes stand for single ones: each control byte is written out as four
    // printable characters.
    EXPECT_EQ(err.why, "unknown verb '\\x1b[2Jwipe\\x07'");
    // The cast matters where char is signed: a byte from 0x80 up would be negative and fail the
    // comparison for the wrong reason.
    for (char c : err.why) EXPECT_GE(static_cast<unsigned char>(c), 0x20);

    std::string error;
    // The command line echoes a bad argument under the same limits, here with a byte beyond ASCII.
    EXPECT_FALSE(parse_args({"--\x9b" + std::string(5000, 'z')}, error));
    EXPECT_LT(error.size(), 100u);
    EXPECT_NE(error.find("\\x9b"), std::string::npos) << error;
}

struct bad_args {
    std::vector<std::string> args;
    const char* why_contains;
};

TEST(CommandLine, BadArgumentsAreNamed) {
    // An option standing where a value belongs is not swallowed as that value: "--room --dump"
    // lacks a value. A single dash is still read as one, so "--steps -3" fails as a number
    // instead. Some cases are well formed alone and fail only in combination, such as a screenshot
    // at step 50 of a 10-step run.
    const bad_args cases[] = {
        {{"--steps"}, "--steps needs a value"},
        {{"--steps", "ten"}, "whole number"},
        {{"--steps", "-3"}, "whole number"},
        {{"--seed", "1.5"}, "whole number"},
        {{"--at-step", "5"}, "--screenshot"},
        {{"--screenshot", "a.png", "--at-step", "50", "--steps", "10"}, "after the last step"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"--room", "--dump"}, "--room needs a value"},
        {{"--window", "960"}, "--window needs a size"},
        {{"--window", "960x"}, "--window needs a size"},
        {{"--window", "x1600"}, "--window needs a size"},
        {{"--window", "96x160"}, "from 120x200"},
        {{"--window", "960x1600x2"}, "--window needs a size"},
        {{"--window", "-960x1600"}, "--window needs a size"},
        {{"--window", "20000x1600"}, "to 16384x16384"},
        {{"--autoplay", "--autoplay-speed", "0"}, "from 0.25 to 3 in steps of 0.25"},
        {{"--autoplay", "--autoplay-speed", "0.3"}, "from 0.25 to 3 in steps of 0.25"},
        {{"--autoplay", "--autoplay-speed", "3.25"}, "from 0.25 to 3 in steps of 0.25"},
        {{"--autoplay", "--autoplay-speed", "nan"}, "from 0.25 to 3 in steps of 0.25"},
        {{"--autoplay", "--autoplay-speed", "2x"}, "from 0.25 to 3 in steps of 0.25"},
        {{"--autoplay-speed", "2"}, "goes with --autoplay"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_args(c.args, error));
        EXPECT_NE(error.find(c.why_contains), std::string::npos) << error;
    }
    std::string error;
    auto o = parse_args({"--headless", "--seed", "7", "--steps", "100", "--dump", "--screenshot",
                         "x.png", "--at-step", "90", "--room", "rm_maingame"},
                        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->dump);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->at_step, 90);
    // Zero means that no window size was given.
    EXPECT_EQ(o->window_w, 0);
    o = parse_args({"--window", "960x1600"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->window_w, 960);
    EXPECT_EQ(o->window_h, 1600);
    // Without the option the speed is 3, the top of the accepted range.
    EXPECT_EQ(o->autoplay_speed, 3);
    o = parse_args({"--autoplay", "--autoplay-speed", "0.25"}, error);
    ASSERT_TRUE(o) << error;
    // The lowest speed accepted; a quarter is exact in binary, so plain equality holds.
    EXPECT_EQ(o->autoplay_speed, 0.25);
}

}  // namespace
}  // namespace qv
