/*
 * These tests check what def_button gives its buttons: the colour scheme, the fills and label it
 * draws, and the click and flash of a tap. Apart from the scheme lookup, each registers the test
 * kinds, builds an upgrades_fixture and creates objects in its game. It then reads the draw calls
 * from frame(), or drives the game with taps, presses and steps and counts what is left.
 * Registration has to come before the first create.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../upgrades/upgrades_fixture.h"
#include "ui/button.h"

namespace qv {
namespace {

using test::upgrades_fixture;

constexpr rgba dark_grey{64, 64, 64, 255};

// A plain button of the family, drawn as a 100 x 40 rectangle.
class probe_button : public def_button {
  public:
    int pressed = 0;
    // The base runs first, so the size set here is the one that stays.
    void on_create() override {
        def_button::on_create();
        set_size(100, 40);
    }
    void press() override { ++pressed; }
};

// The tests share one process and each may run alone or after others, so each calls this and the
// static flag lets only the first call register.
void register_probe() {
    static bool done = false;
    if (done) return;
    done = true;
    test::register_test_kinds();
    kinds().add<probe_button, def_button>("test_probe_button");
}

// Outlined rectangles are left out, so the counts below are of fills only.
std::vector<draw_call> rects_of(const std::vector<draw_call>& calls) {
    std::vector<draw_call> out;
    for (const auto& c : calls)
        if (c.k == draw_call::what::rect && !c.outline) out.push_back(c);
    return out;
}

TEST(ButtonSchemes, NamesAndOutOfRangeValuesFallBackToNight) {
    EXPECT_STREQ(colour_schemes[0].name, "Water");
    EXPECT_STREQ(colour_schemes[4].name, "Dark Sky");
    EXPECT_STREQ(colour_schemes[16].name, "Burned Meat");
    EXPECT_STREQ(colour_schemes[19].name, "Dizzy");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 20 is the first index past "Dizzy" at 19. 3.5 lies in range but is not whole, 1e300 fits no
    // integer type, and NaN compares false with everything.
    for (double v : {20.0, 21.0, -1.0, 3.5, 1e300, nan})
        EXPECT_STREQ(scheme_of(v).name, "Night") << v;
    EXPECT_STREQ(scheme_of(19).name, "Dizzy");
    EXPECT_STREQ(scheme_of(0).name, "Water");
}

TEST(ButtonDrawing, SchemeThreeFillsTheRectangleWithItsFourCorners) {
    register_probe();
    upgrades_fixture f;
    f.s().color_scheme = 3;
    f.g->create<probe_button>(200, 300);
    const auto rects = rects_of(f.frame());
    ASSERT_EQ(rects.size(), 1u);
    const draw_call& r = rects[0];
    // The position is the centre: 200 minus half of 100 gives 150, and 300 minus half of 40 gives
    // 280.
    EXPECT_DOUBLE_EQ(r.x1, 150);
    EXPECT_DOUBLE_EQ(r.y1, 280);
    EXPECT_DOUBLE_EQ(r.x2, 250);
    EXPECT_DOUBLE_EQ(r.y2, 320);
    const rgba aqua{0, 255, 255, 255}, blue{0, 0, 255, 255}, teal{0, 128, 128, 255},
        navy{0, 0, 128, 255};
    // The corners run clockwise from the top left.
    EXPECT_EQ(r.colors.tl, aqua);
    EXPECT_EQ(r.colors.tr, blue);
    EXPECT_EQ(r.colors.br, teal);
    EXPECT_EQ(r.colors.bl, navy);
}

TEST(ButtonDrawing, GreyedOutCoversTheWholeRectangleInDarkGreyBeforeTheLabel) {
    register_probe();
    upgrades_fixture f;
    f.s().color_scheme = 9;
    auto& b = f.g->create<probe_button>(200, 300);
    b.myName = "Label";
    b.greyed_out = 1;
    const auto calls = f.frame();
    const auto rects = rects_of(calls);
    // The first fill is the scheme's and the second the grey. An ASSERT, since both are indexed
    // below.
    ASSERT_EQ(rects.size(), 2u);
    // The grey comes last of the fills and covers exactly the scheme's rectangle.
    const draw_call& grey = rects[1];
    EXPECT_EQ(grey.colors.tl, dark_grey);
    EXPECT_EQ(grey.colors.tr, dark_grey);
    EXPECT_EQ(grey.colors.br, dark_grey);
    EXPECT_EQ(grey.colors.bl, dark_grey);
    // At full alpha nothing of the scheme shows through.
    EXPECT_DOUBLE_EQ(grey.alpha, 1);
    EXPECT_EQ(grey.x1, rects[0].x1);
    EXPECT_EQ(grey.y1, rects[0].y1);
    EXPECT_EQ(grey.x2, rects[0].x2);
    EXPECT_EQ(grey.y2, rects[0].y2);
    // The label still shows, over the grey: a black shadow and the white-to-silver text.
    std::vector<draw_call> texts;
    for (const auto& c : calls)
        if (c.k == draw_call::what::text) texts.push_back(c);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colors.tl, (rgba{0, 0, 0, 255}));
    // The shadow is drawn first, 2 to the right of the text that then covers it.
    EXPECT_DOUBLE_EQ(texts[0].x1 - texts[1].x1, 2);
    EXPECT_EQ(texts[1].colors.tl, (rgba{255, 255, 255, 255}));
    EXPECT_EQ(texts[1].colors.bl, (rgba{192, 192, 192, 255}));
}

TEST(ButtonPress, TapClicksFlashesAndActs) {
    register_probe();
    upgrades_fixture f;
    auto& b = f.g->create<probe_button>(200, 300);
    f.tap(b);
    EXPECT_EQ(b.pressed, 1);
    EXPECT_EQ(f.sound.count("sfx_click"), 1);
    EXPECT_EQ(f.g->count<effect_btn_press>(), 1);
    effect_btn_press* fx = f.g->first<effect_btn_press>();
    // The flash takes its size from the button that was pressed.
    EXPECT_DOUBLE_EQ(fx->w, 100);
    EXPECT_DOUBLE_EQ(fx->h, 40);
    EXPECT_DOUBLE_EQ(fx->depth, b.depth - 10);
}

TEST(ButtonPress, EachFlashLivesItsOwnEightSteps) {
    register_probe();
    upgrades_fixture f;
    auto& b = f.g->create<probe_button>(200, 300);
    f.press(b.x, b.y);
    f.steps(1);  // first flash made in this step's input, counter 7 after its step
    f.release(b.x, b.y);
    f.steps(1);
    f.press(b.x, b.y);
    f.steps(1);  // second flash
    f.release(b.x, b.y);
    EXPECT_EQ(f.g->count<effect_btn_press>(), 2);
    // The first flash had 5 left after three steps, so five more end it. The second, made two
    // steps later, goes from 7 to 2 and needs the two steps below.
    f.steps(5);  // the first has counted 8 steps now
    EXPECT_EQ(f.g->count<effect_btn_press>(), 1);
    f.steps(2);
    EXPECT_EQ(f.g->count<effect_btn_press>(), 0);
}

TEST(ButtonPress, FlashInnerOutlineMovesOutward) {
    register_probe();
    upgrades_fixture f;
    auto& fx = f.g->create<effect_btn_press>(100, 100);
    // Created without a button, the flash has to be given its size by hand.
    fx.w = 60, fx.h = 20;
    f.steps(1);  // counter 7
    std::vector<double> insets;
    for (int i = 0; i < 7; ++i) {
        const auto calls = f.frame();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[0].outline && calls[1].outline);
        // calls[0] is the outer outline and calls[1] the inner one. The inset equals the counter:
        // 7 on the first pass, 1 on the seventh, and the step after that removes the flash.
        insets.push_back(calls[1].x1 - calls[0].x1);
        f.steps(1);
    }
    EXPECT_EQ(insets, (std::vector<double>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(f.g->count<effect_btn_press>(), 0);
}

}  // namespace
}  // namespace qv
