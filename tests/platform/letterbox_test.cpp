// The canvas in windows of many sizes and pixel densities: a whole-number scale where one fills
// the window nearly as well, smooth scaling otherwise, and every window point landing on the
// canvas point drawn under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/letterbox.h"

namespace qv {
namespace {

struct window_case {
    int win_w, win_h;  // points
    double per_point;  // pixels per point (2 on a typical high-DPI screen)
    double scale;      // canvas pixel to output pixel
    bool smooth;
};

// clang-format off
constexpr window_case cases[] = {
    {480,  800,  1,    1,      false},  // the canvas exactly
    {960,  1600, 1,    2,      false},  // twice, on an ordinary screen
    {480,  800,  2,    2,      false},  // the same window on a high-DPI screen
    {480,  800,  1.5,  1.5,    true},   // a screen at 150 %: no whole scale fills it
    {1000, 1700, 1,    2,      false},  // a little over twice: twice, with thin bars
    {700,  1000, 2,    2.5,    true},   // two and a half: filled, smoothly
    {1920, 1040, 1,    1.3,    true},   // a maximised window on a wide screen
    {1920, 1040, 2,    2.6,    true},   // the same, high-DPI: twice would leave a quarter empty
    {300,  500,  1,    0.625,  true},   // smaller than the canvas
    {120,  200,  2,    0.5,    true},   // the smallest window on a high-DPI screen
    {2000, 800,  1,    1,      false},  // very wide: bars left and right
    {480,  3000, 1,    1,      false},  // very tall: bars above and below
};
// clang-format on

TEST(Letterbox, ScaleIsWholeWhereItFitsAndSmoothElsewhere) {
    for (const window_case& c : cases) {
        const int out_w = int(c.win_w * c.per_point), out_h = int(c.win_h * c.per_point);
        letterbox lb = fit_canvas(out_w, out_h);
        SCOPED_TRACE(std::to_string(c.win_w) + "x" + std::to_string(c.win_h) + " at " +
                     std::to_string(c.per_point));
        EXPECT_NEAR(lb.scale, c.scale, 0.01);
        EXPECT_EQ(lb.smooth, c.smooth);
        // Centred on whole pixels, never past the window.
        EXPECT_EQ(lb.off_x, std::floor(lb.off_x));
        EXPECT_EQ(lb.off_y, std::floor(lb.off_y));
        EXPECT_GE(lb.off_x, 0);
        EXPECT_GE(lb.off_y, 0);
        EXPECT_LE(lb.off_x * 2 + canvas_w * lb.scale, out_w + 1e-9);
        EXPECT_LE(lb.off_y * 2 + canvas_h * lb.scale, out_h + 1e-9);
        if (lb.smooth) {  // scaled smoothly, the picture fills the window one way
            const double spare_w = out_w - (lb.off_x * 2 + canvas_w * lb.scale);
            const double spare_h = out_h - (lb.off_y * 2 + canvas_h * lb.scale);
            EXPECT_LE(std::min(spare_w, spare_h), 1.0);
        }
    }
}

TEST(Letterbox, EveryWindowPointLandsOnTheCanvasPointDrawnUnderIt) {
    for (const window_case& c : cases) {
        const int out_w = int(c.win_w * c.per_point), out_h = int(c.win_h * c.per_point);
        const letterbox px = fit_canvas(out_w, out_h);
        const letterbox pt = fit_window(c.win_w, c.win_h, out_w, out_h);
        EXPECT_EQ(pt.smooth, px.smooth);
        SCOPED_TRACE(std::to_string(c.win_w) + "x" + std::to_string(c.win_h) + " at " +
                     std::to_string(c.per_point));
        // Canvas points drawn at these output pixels, clicked at the matching window point.
        for (double cx : {0.0, 1.0, 240.0, 479.0}) {
            for (double cy : {0.0, 400.0, 799.0}) {
                const double wx = (px.off_x + cx * px.scale) / c.per_point;
                const double wy = (px.off_y + cy * px.scale) / c.per_point;
                double gx = 0, gy = 0;
                window_to_canvas(pt, wx, wy, gx, gy);
                EXPECT_NEAR(gx, cx, 1e-6);
                EXPECT_NEAR(gy, cy, 1e-6);
            }
        }
        // A click on a bar is off the canvas, so nothing under it is touched.
        double gx = 0, gy = 0;
        window_to_canvas(pt, pt.off_x - 1, pt.off_y - 1, gx, gy);
        if (pt.off_x >= 1) {
            EXPECT_LT(gx, 0);
        }
        if (pt.off_y >= 1) {
            EXPECT_LT(gy, 0);
        }
    }
}

}  // namespace
}  // namespace qv
