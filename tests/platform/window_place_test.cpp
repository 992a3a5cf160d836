// Where the window opens: the size asked for, else where it was when the game last closed
// (while that still shows on a screen), else the largest whole multiple of the canvas the
// screen holds. The place lives in its own file beside the save, never in the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/window_place.h"
#include "program_runner.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

TEST(WindowPlace, FileRoundTripsAndRefusesWhatCannotBeAWindow) {
    window_place p;
    p.r = {-1700, 40, 600, 1000};  // on a screen left of the main one
    p.has_position = true;
    p.maximized = true;
    auto back = parse_window_place(format_window_place(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->r.x, -1700);
    EXPECT_EQ(back->r.y, 40);
    EXPECT_EQ(back->r.w, 600);
    EXPECT_EQ(back->r.h, 1000);
    EXPECT_TRUE(back->has_position && back->maximized);

    auto sized = parse_window_place("[window]\nwidth=480\nheight=800\n");
    ASSERT_TRUE(sized);
    EXPECT_FALSE(sized->has_position);  // no place kept: centred
    for (const char* bad :
         {"", "garbage", "[window]\nwidth=480\n", "[window]\nwidth=40\nheight=800\n",
          "[window]\nwidth=480px\nheight=800\n", "[other]\nwidth=480\nheight=800\n",
          "[window]\nwidth=99999999999\nheight=800\n"})
        EXPECT_FALSE(parse_window_place(bad)) << bad;
}

// A remembered place at the ends of int's range is no place (the window is centred), and
// reading it does nothing undefined: the smallest int has no absolute value.
TEST(WindowPlace, PlacesAtTheEndsOfIntsRangeAreRefused) {
    for (const char* x : {"-2147483648", "2147483647", "-65537", "65537"}) {
        SCOPED_TRACE(x);
        const auto p = parse_window_place(std::string("[window]\nx=") + x +
                                          "\ny=-2147483648\nwidth=480\nheight=800\n");
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->has_position);
    }
    const auto edge = parse_window_place("[window]\nx=-65536\ny=65536\nwidth=480\nheight=800\n");
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->has_position);
}

struct start_case {
    const char* what;
    std::optional<window_place> remembered;
    int asked_w, asked_h;
    std::vector<screen_rect> screens;
    screen_rect want;  // x, y only when placed
    bool placed;
};

window_place at(int x, int y, int w, int h) {
    window_place p;
    p.r = {x, y, w, h};
    p.has_position = true;
    return p;
}

TEST(WindowPlace, StartPlaceFollowsTheCommandLineThenMemoryThenTheScreen) {
    const screen_rect hd{0, 0, 1920, 1040}, uhd{0, 0, 3840, 2100}, small{0, 0, 1366, 728},
        right{1920, 0, 1920, 1040};
    const start_case cases[] = {
        {"fresh, ordinary screen", std::nullopt, 0, 0, {hd}, {0, 0, 480, 800}, false},
        {"fresh, 4K screen in pixels", std::nullopt, 0, 0, {uhd}, {0, 0, 960, 1600}, false},
        {"fresh, small laptop", std::nullopt, 0, 0, {small}, {0, 0, 400, 668}, false},
        {"fresh, no screen known", std::nullopt, 0, 0, {}, {0, 0, 480, 800}, false},
        {"remembered", at(100, 50, 600, 1000), 0, 0, {hd}, {100, 50, 600, 1000}, true},
        {"on the second screen",
         at(2000, 30, 600, 1000),
         0,
         0,
         {hd, right},
         {2000, 30, 600, 1000},
         true},
        {"its screen unplugged", at(2000, 30, 600, 1000), 0, 0, {hd}, {0, 0, 600, 1000}, false},
        {"title bar above the screen",
         at(100, -900, 480, 800),
         0,
         0,
         {hd},
         {0, 0, 480, 800},
         false},
        {"from a larger screen", at(0, 0, 1400, 2000), 0, 0, {hd}, {0, 0, 1400, 1040}, true},
        {"--window over memory",
         at(100, 50, 600, 1000),
         960,
         1600,
         {hd},
         {100, 50, 960, 1600},
         true},
        {"--window, fresh", std::nullopt, 720, 1200, {hd}, {0, 0, 720, 1200}, false},
    };
    for (const start_case& c : cases) {
        window_place p = start_place(c.remembered, c.asked_w, c.asked_h, c.screens);
        EXPECT_EQ(p.has_position, c.placed) << c.what;
        EXPECT_EQ(p.r.w, c.want.w) << c.what;
        EXPECT_EQ(p.r.h, c.want.h) << c.what;
        if (c.placed) {
            EXPECT_EQ(p.r.x, c.want.x) << c.what;
        }
        if (c.placed) {
            EXPECT_EQ(p.r.y, c.want.y) << c.what;
        }
    }
}

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A real window (on the dummy driver, whose memory the leak checker can follow): it closes
// remembering its size beside the save, the next start opens at that size, and the save itself
// holds nothing of it.
TEST(WindowPlace, TheGameRemembersItsWindowBesideTheSave) {
    test_support::temp_folder d;
    const std::string run = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                            std::string(QV_GAME_BINARY) + " --steps 3 --save-dir " +
                            d.path().string();
    ASSERT_EQ(std::system((run + " --window 420x700 >/dev/null 2>&1").c_str()), 0);
    auto first = parse_window_place(read_all(d.path() / window_place_file));
    if (!first) GTEST_SKIP() << "no window could open here";
    EXPECT_EQ(first->r.w, 420);
    EXPECT_EQ(first->r.h, 700);

    ASSERT_EQ(std::system((run + " >/dev/null 2>&1").c_str()), 0);
    auto second = parse_window_place(read_all(d.path() / window_place_file));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->r.w, 420);
    EXPECT_EQ(second->r.h, 700);
    const std::string save = read_all(d.path() / "savegame.ini");
    EXPECT_EQ(save.find("width"), std::string::npos);
    EXPECT_EQ(save.find("window"), std::string::npos);
}

}  // namespace
}  // namespace qv
