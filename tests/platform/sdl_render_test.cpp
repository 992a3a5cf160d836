// The software-surface renderer: gradients, sprite placement, text, PNG output, and the
// letterbox maths that maps window points onto the canvas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/backend.h"
#include "platform/font_set.h"
#include "platform/sdl/sdl_canvas.h"

namespace qv {
namespace {

constexpr rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    yellow{255, 255, 0, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255};

int distance(rgba a, rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct SdlRender : ::testing::Test {
    sprite_bank bank;
    std::shared_ptr<font_set> fonts = load_fonts();
    std::unique_ptr<surface_renderer> r = make_surface_renderer(bank, fonts);

    bool inked(int x1, int y1, int x2, int y2) const {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (r->pixel(x, y) != black) return true;
        return false;
    }
};

TEST_F(SdlRender, GradientCornersReadBackAndCentreHasNoSeam) {
    r->begin_frame(black);
    r->rect(100, 100, 300, 300, {red, green, blue, yellow}, 1, false);
    r->end_frame();
    EXPECT_LE(distance(r->pixel(100, 100), red), 12);
    EXPECT_LE(distance(r->pixel(299, 100), green), 12);
    EXPECT_LE(distance(r->pixel(299, 299), blue), 12);
    EXPECT_LE(distance(r->pixel(100, 299), yellow), 12);
    EXPECT_EQ(r->pixel(99, 150), black);
    EXPECT_EQ(r->pixel(301, 150), black);
    // Along both diagonals through the centre the colour changes smoothly: a two-triangle
    // quad would jump where one triangle meets the other.
    for (int d = -20; d < 20; ++d) {
        EXPECT_LE(distance(r->pixel(200 + d, 200 + d), r->pixel(201 + d, 201 + d)), 12) << d;
        EXPECT_LE(distance(r->pixel(200 + d, 200 - d), r->pixel(201 + d, 199 - d)), 12) << d;
    }
    rgba centre = r->pixel(200, 200);
    EXPECT_NEAR(centre.r, 128, 16);
    EXPECT_NEAR(centre.g, 128, 16);
    EXPECT_NEAR(centre.b, 64, 16);
}

TEST_F(SdlRender, OutlineAndAlphaBlend) {
    r->begin_frame(black);
    r->rect(10, 10, 50, 50, gradient::solid(white), 1, true);
    r->rect(60, 10, 100, 50, gradient::solid(white), 0.5, false);
    r->end_frame();
    EXPECT_EQ(r->pixel(10, 30), white);
    EXPECT_EQ(r->pixel(30, 10), white);
    EXPECT_EQ(r->pixel(49, 30), white);
    EXPECT_EQ(r->pixel(30, 30), black);
    EXPECT_NEAR(r->pixel(80, 30).r, 128, 2);
}

// Shapes from values far past any screen or not numbers at all (a range of 2e9 from an edited
// save, an entity thrown to 1e12): what the canvas shows stays right, and nothing is converted
// to an int it cannot be (the sanitizer build runs this too).
TEST_F(SdlRender, FarFlungAndBrokenValuesDrawWhatTheCanvasWouldShow) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (const double radius : {2e9, 1e308, inf, nan, -0.0, 1e-300, -2e9}) {
        SCOPED_TRACE(radius);
        r->begin_frame(black);
        r->circle(240, 400, radius, white, 1, true);  // an outline far beyond the canvas
        r->end_frame();
        EXPECT_FALSE(inked(0, 0, canvas_w, canvas_h));
        r->begin_frame(black);
        r->circle(240, 400, radius, white, 1, false);
        r->end_frame();
        // A finite huge disc covers the canvas; a radius that is no size draws nothing.
        const bool covers = std::isfinite(radius) && radius > 1000;
        EXPECT_EQ(r->pixel(5, 5) == white, covers);
        EXPECT_EQ(r->pixel(475, 795) == white, covers);
    }
    const sprite_def s = [] {
        sprite_def d;
        d.name = "spr_test";
        d.width = d.height = 2;
        image img(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) img.set(x, y, white);
        d.frames.push_back(img);
        return d;
    }();
    r->begin_frame(black);
    for (const double v : {1e12, -1e12, 1e308, nan, inf}) {
        r->sprite(s, {0, v, 100, 1, 1, 0, white, 1});
        r->sprite(s, {0, 100, v, 1, 1, 0, white, 1});
        r->sprite(s, {0, 100, 100, v, 1, 0, white, v});
        r->sprite(s, {0, 100, 100, -v, v, 30, white, 1});
        r->sprite(s, {0, 100, 100, 1, 1, v, white, 1});
        r->sprite(s, {2147483647, 100, 100, 1, 1, 0, white, 0});
        r->rect(v, 10, -v, 20, gradient::solid(white), nan, false);
        r->line(0, 0, v, v, white, 1, v);
        text_style st;
        st.xscale = v;
        r->text(100, 100, "far", st);
        st.xscale = 1;
        r->text(v, -v, "far", st);
    }
    r->end_frame();
    // A picture thrown far off leaves the canvas as it was; one at the canvas with a scale of
    // 1e12 covers its row; a rect whose opacity is not a number draws nothing.
    r->begin_frame(black);
    r->sprite(s, {0, 1e12, 300, 1, 1, 0, white, 1});
    r->sprite(s, {0, 100, 300, 1e12, 1, 0, white, 1});
    r->rect(0, 600, 480, 700, gradient::solid(white), nan, false);
    r->end_frame();
    EXPECT_EQ(r->pixel(240, 300), white);
    EXPECT_EQ(r->pixel(50, 300), black);  // left of the origin: the picture grows rightwards
    EXPECT_EQ(r->pixel(240, 650), black);
    r->begin_frame(black);
    r->rect(-1e308, 10, 1e308, 20, gradient::solid(white), 1, false);
    r->end_frame();
    EXPECT_EQ(r->pixel(240, 15), white);
    EXPECT_EQ(r->pixel(240, 25), black);
}

// A 4x2 sprite whose left column is red, origin at pixel (1, 1), scaled by 10.
sprite_def marked_sprite() {
    sprite_def s;
    s.name = "spr_test";
    s.width = 4;
    s.height = 2;
    s.xorig = 1;
    s.yorig = 1;
    image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) img.set(x, y, x == 0 ? red : white);
    s.frames.push_back(img);
    return s;
}

TEST_F(SdlRender, SpriteOriginScaleAndMirror) {
    sprite_def s = marked_sprite();
    struct row {
        double xscale, yscale;
        int left, top;  // where the 40x20 picture lands for origin (1, 1) drawn at (200, 200)
        bool red_left;
    };
    const row rows[] = {
        {10, 10, 190, 190, true},
        {-10, 10, 170, 190, false},
        {10, -10, 190, 190, true},
        {-10, -10, 170, 190, false},
    };
    for (const row& rw : rows) {
        r->begin_frame(black);
        sprite_draw d;
        d.x = 200;
        d.y = 200;
        d.xscale = rw.xscale;
        d.yscale = rw.yscale;
        r->sprite(s, d);
        r->end_frame();
        SCOPED_TRACE(testing::Message() << rw.xscale << "," << rw.yscale);
        EXPECT_EQ(r->pixel(rw.left - 1, rw.top + 5), black);
        EXPECT_EQ(r->pixel(rw.left + 40, rw.top + 5), black);
        EXPECT_EQ(r->pixel(rw.left + 5, rw.top - 1), black);
        EXPECT_EQ(r->pixel(rw.left + 5, rw.top + 20), black);
        EXPECT_EQ(r->pixel(rw.left + 2, rw.top + 2), rw.red_left ? red : white);
        EXPECT_EQ(r->pixel(rw.left + 37, rw.top + 17), rw.red_left ? white : red);
    }
}

TEST_F(SdlRender, SpriteTurnsCounterClockwiseAboutItsOrigin) {
    sprite_def s = marked_sprite();
    r->begin_frame(black);
    sprite_draw d;
    d.x = 200;
    d.y = 200;
    d.xscale = d.yscale = 10;
    d.angle = 90;  // the long side now points up from the origin
    d.tint = yellow;
    r->sprite(s, d);
    r->end_frame();
    EXPECT_EQ(r->pixel(205, 175), yellow);  // white tinted yellow
    EXPECT_EQ(r->pixel(205, 205), red);     // the red column, now at the bottom
    EXPECT_EQ(r->pixel(230, 200), black);
    EXPECT_EQ(r->pixel(205, 215), black);
}

TEST_F(SdlRender, TextDrawsAndMeasuresAlikeEverywhere) {
    const font_metrics& m = r->metrics();
    EXPECT_GT(m.text_width(font_id::buttons, "Attack Speed"),
              m.text_width(font_id::buttons, "Day"));
    EXPECT_GT(m.text_width(font_id::title, "Day"), m.text_width(font_id::stats_tiny, "Day"));
    EXPECT_GT(m.text_height(font_id::stats, "a\nb"), m.text_height(font_id::stats, "a"));
    EXPECT_DOUBLE_EQ(m.text_width(font_id::stats, "Gold\nAttack Speed"),
                     m.text_width(font_id::stats, "Attack Speed"));
    // A second renderer with its own font set measures exactly the same.
    auto other = make_surface_renderer(bank, load_fonts(), 100, 100);
    for (int f = 0; f < int(font_id::count); ++f) {
        EXPECT_EQ(m.text_width(font_id(f), "Game Paused 12"),
                  other->metrics().text_width(font_id(f), "Game Paused 12"));
        EXPECT_EQ(m.text_height(font_id(f), "Game\nPaused"),
                  other->metrics().text_height(font_id(f), "Game\nPaused"));
    }

    r->begin_frame(black);
    text_style st;
    st.h = halign::center;
    st.v = valign::middle;
    r->text(240, 400, "Game Paused", st);
    r->end_frame();
    int w = int(m.text_width(font_id::buttons, "Game Paused"));
    EXPECT_TRUE(inked(240 - w / 2, 380, 240 + w / 2, 420));
    EXPECT_FALSE(inked(0, 0, 480, 370));
    EXPECT_FALSE(inked(240 + w / 2 + 2, 370, 480, 430));
}

TEST(SdlFonts, LargerPixelSizesDrawTheSameLineLarger) {
    auto fs = load_fonts();
    if (!fs->has_truetype()) GTEST_SKIP() << "font files not installed";
    for (font_id f : {font_id::stats_tiny, font_id::buttons, font_id::title}) {
        int base = fs->point_size(f);
        image one = fs->rasterise(f, "Attack Speed");
        image two = fs->rasterise(f, "Attack Speed", base * 2);
        EXPECT_EQ(one.w, fs->line_width(f, "Attack Speed"));
        EXPECT_NEAR(two.w, 2.0 * one.w, 0.08 * one.w) << font_name(f);
        EXPECT_NEAR(two.h, 2.0 * one.h, 0.08 * one.h) << font_name(f);
    }
}

TEST(SdlFonts, MissingFontFilesFallBackToThePixelFace) {
    font_set fs("no-such-folder");
    EXPECT_FALSE(fs.has_truetype());
    EXPECT_GT(fs.text_width(font_id::buttons, "Attack Speed"),
              fs.text_width(font_id::buttons, "A"));
    image img = fs.rasterise(font_id::buttons, "Day 12");
    ASSERT_GT(img.w, 0);
    int ink = 0;
    for (const rgba& p : img.px) ink += p.a > 0;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(img.w, fs.line_width(font_id::buttons, "Day 12"));
}

TEST_F(SdlRender, SavePngWritesTheFrame) {
    auto small = make_surface_renderer(bank, fonts, 120, 200);
    small->begin_frame({10, 20, 30, 255});
    small->rect(0, 0, 60, 200, gradient::solid(red), 1, false);
    small->end_frame();
    auto path = std::filesystem::temp_directory_path() / "qv_sdl_render_test.png";
    ASSERT_TRUE(small->save_png(path.string()));
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 120);
    EXPECT_EQ(back->h, 200);
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(conv->pixels);
    EXPECT_EQ(px[0], 255);           // red half
    EXPECT_EQ(px[100 * 4 + 2], 30);  // background's blue
    SDL_FreeSurface(conv);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}

TEST(SdlLetterbox, WindowPointsMapOntoTheCanvas) {
    struct row {
        int ww, wh;
        double wx, wy, cx, cy;
    };
    const row rows[] = {
        {480, 800, 0, 0, 0, 0},  // exact size
        {480, 800, 479, 799, 479, 799},
        {960, 1600, 480, 800, 240, 400},  // doubled
        {1000, 800, 260, 0, 0, 0},        // too wide: bars left and right of 260 px
        {1000, 800, 500, 400, 240, 400},
        {1000, 800, 740, 800, 480, 800},
        {480, 1000, 0, 100, 0, 0},  // too tall: bars above and below of 100 px
        {480, 1000, 240, 900, 240, 800},
        {240, 800, 120, 400, 240, 400},  // narrow: half scale, bars above and below
        {240, 800, 0, 200, 0, 0},
    };
    for (const row& rw : rows) {
        letterbox lb = fit_canvas(rw.ww, rw.wh);
        double cx = 0, cy = 0;
        window_to_canvas(lb, rw.wx, rw.wy, cx, cy);
        EXPECT_NEAR(cx, rw.cx, 1e-9) << rw.ww << "x" << rw.wh << " " << rw.wx << "," << rw.wy;
        EXPECT_NEAR(cy, rw.cy, 1e-9) << rw.ww << "x" << rw.wh << " " << rw.wx << "," << rw.wy;
    }
    letterbox wide = fit_canvas(1000, 800);
    double cx = 0, cy = 0;
    window_to_canvas(wide, 10, 10, cx, cy);
    EXPECT_LT(cx, 0);  // on the left bar: off the canvas, so nothing under it is touched
}

}  // namespace
}  // namespace qv
