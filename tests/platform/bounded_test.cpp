// Whole numbers and drawing geometry from doubles that may hold anything: the helpers every
// renderer, the window's placement and the built-in player go through.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/bounded.h"
#include "platform/shapes.h"

namespace qv {
namespace {

// Feeds the bounding helpers values that a plain cast or unbounded drawing could not handle: NaN,
// infinities, and numbers far past the integer types. The tables pair each input with its exact
// result, covering frame indices, whole counts, opacity, circle segments, line clipping and how a
// circle meets the canvas. The helpers keep no state between calls here, so the tests can run in
// any order.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The index is cut to a whole number and its remainder by count is taken, keeping the sign, so -1
// stays -1. 2147483650 is past the int range yet gives 2, as 2147483648 divides by 4. A count of
// 0, NaN and infinity give frame 0.
TEST(Bounded, FramesOfAnyIndexAsTheWholeIndexWouldGive) {
    struct row {
        double index;
        int count, frame;
    };
    // clang-format off
    const row rows[] = {
        {0,        4, 0},  {3.99,    4, 3},  {4,        4, 0},   {-1,     4, -1},
        {-0.0,     4, 0},  {1e-300,  4, 0},  {2e9,      4, 0},   {2147483650.0, 4, 2},
        {1e308,    4, 0},  {-1e308,  4, 0},  {nan,      4, 0},   {inf,    4, 0},
        {7,        0, 0},  {7,       1, 0},
    };
    // clang-format on
    for (const row& r : rows) EXPECT_EQ(frame_at(r.index, r.count), r.frame) << r.index;
}

// Fractions are dropped toward zero, so -12.9 gives -12. The value 2 to the 63rd is one more than
// LLONG_MAX and is held at that limit, while its negative is exactly LLONG_MIN and passes through.
// NaN gives 0.
TEST(Bounded, WholeCountsOfAnyValueStayWithinLongLong) {
    struct row {
        double value;
        long long whole;
    };
    // clang-format off
    const row rows[] = {
        {0,       0},          {-0.0,     0},          {12.9,    12},         {-12.9,   -12},
        {0x1p62,  1LL << 62},  {-0x1p63,  LLONG_MIN},  {0x1p63,  LLONG_MAX},  {1e308,   LLONG_MAX},
        {-1e308,  LLONG_MIN},  {inf,      LLONG_MAX},  {-inf,    LLONG_MIN},  {nan,     0},
    };
    // clang-format on
    for (const row& r : rows) EXPECT_EQ(bounded_whole(r.value), r.whole) << r.value;
}

TEST(Bounded, OpacityAndSegmentCountsStayInTheirRanges) {
    EXPECT_EQ(alpha_byte(1, 255), 255);
    // Half of 255 is 127.5, which rounds up.
    EXPECT_EQ(alpha_byte(0.5, 255), 128);
    EXPECT_EQ(alpha_byte(0.5, 100), 50);
    for (double a : {nan, -inf, -1.0, -0.0, 0.0}) EXPECT_EQ(alpha_byte(a, 255), 0) << a;
    for (double a : {inf, 2e9, 1e308}) EXPECT_EQ(alpha_byte(a, 255), 255) << a;
    EXPECT_EQ(circle_segments(50), 75);
    // NaN and radii too small or negative fall to the lower limit of 16, and huge ones stop at
    // 160.
    for (double r : {nan, -2e9, 0.0, 1e-300}) EXPECT_EQ(circle_segments(r), 16) << r;
    for (double r : {2e9, 1e308, inf}) EXPECT_EQ(circle_segments(r), 160) << r;
    // A NaN fraction yields the first colour, and one far above 1 stops at the second.
    EXPECT_EQ(mix({0, 0, 0, 255}, {255, 255, 255, 255}, nan).r, 0);
    EXPECT_EQ(mix({0, 0, 0, 255}, {255, 255, 255, 255}, 1e308).r, 255);
}

TEST(Bounded, LinesAreCutToTheirPartWithinReachKeepingTheirDirection) {
    // The start is within reach and must not move. The end lies 1e12 across and 1e10 down, so y
    // has to be cut in proportion to x; limiting each coordinate separately would change the slope
    // of 0.01.
    double x1 = 240, y1 = 400, x2 = 1e12, y2 = 400 + 1e10;
    ASSERT_TRUE(clip_to_reach(x1, y1, x2, y2));
    EXPECT_EQ(x1, 240);
    EXPECT_EQ(y1, 400);
    EXPECT_NEAR(x2, draw_reach, 1e-6);
    EXPECT_NEAR((y2 - 400) / (x2 - 240), 0.01, 1e-9);  // the same slope
    double a = 1e9, b = 1e9, c = 2e9, d = 2e9;         // wholly out of reach
    EXPECT_FALSE(clip_to_reach(a, b, c, d));
    double e = 10, f = 20, g = 30, h = 40;  // wholly inside: untouched
    ASSERT_TRUE(clip_to_reach(e, f, g, h));
    EXPECT_EQ(e, 10);
    EXPECT_EQ(f, 20);
    EXPECT_EQ(g, 30);
    EXPECT_EQ(h, 40);
}

TEST(Bounded, ACircleMeetsTheCanvasNotAtAllWhollyOrInPart) {
    struct row {
        double x, y, r;
        // An outline covers only its ring. Around the canvas centre, radius 900 passes outside the
        // corners, so the outline shows nothing while a filled circle would cover everything. From
        // x 5000, radius 100 reaches left only to 4900, but 4600 reaches 400, inside the 480-wide
        // canvas.
        bool outline;
        circle_cover cover;
    };
    // clang-format off
    const row rows[] = {
        {240, 400, 2e9,  true,  circle_cover::none},  // a range ring far past every edge
        {240, 400, 2e9,  false, circle_cover::all},
        {240, 400, 100,  true,  circle_cover::part},
        {240, 400, 100,  false, circle_cover::part},
        {240, 400, 450,  true,  circle_cover::part},  // the corners are 466 away
        {240, 400, 900,  true,  circle_cover::none},
        {240, 400, 480,  false, circle_cover::all},
        {5000, 400, 100, false, circle_cover::none},
        {5000, 400, 4600, true, circle_cover::part},
    };
    // clang-format on
    for (const row& r : rows)
        EXPECT_EQ(circle_on_canvas(r.x, r.y, r.r, r.outline), r.cover) << r.x << " " << r.r;
}

}  // namespace
}  // namespace qv
