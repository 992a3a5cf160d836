// The software-surface renderer: gradients, sprite placement, text, PNG output, and the
// letterbox maths that maps window points onto the canvas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "assets/sprite_bank.h"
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

// A one-frame sprite of w x h pixels, `pixel(x, y)` each, its origin at (xorig, yorig).
template <class Pixel>
sprite_def test_sprite(const char* name, int w, int h, int xorig, int yorig, Pixel pixel) {
    sprite_def s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorig = xorig;
    s.yorig = yorig;
    image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, pixel(x, y));
    s.frames.push_back(img);
    return s;
}

// A 4x2 sprite whose left column is red, origin at pixel (1, 1), scaled by 10.
sprite_def marked_sprite() {
    return test_sprite("spr_test", 4, 2, 1, 1, [](int x, int) { return x == 0 ? red : white; });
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

// Pictures tinted black and turned, as shadows are, go onto the frame by tables read from
// SDL's own blits: opacities of the picture and the tint over colours and opacities
// below, at fractional and negative spots and across the canvas's edges, come out as the
// plain renderer's blit makes it.
TEST_F(SdlRender, BlackTurnedPicturesLandAsSdlBlitsThem) {
    // Every opacity across its pixels, in colours of every kind.
    const sprite_def s = test_sprite("spr_test_shade", 23, 11, 11, 5, [](int x, int y) {
        return rgba{std::uint8_t(x * 11), std::uint8_t(y * 23), 90,
                    std::uint8_t((x * 37 + y * 91) % 256)};
    });
    auto plain = make_surface_renderer(bank, fonts);
    plain->draw_plainly(true);
    struct spot {
        double x, y, xscale, angle;
    };
    // clang-format off
    const spot spots[] = {
        { 240.0,  400.0,  1.0, 340},
        { 100.5,  300.25, 1.0, 346},
        {  -4.5,   10.75, 2.5,  17},
        { 476.3,  797.6,  1.0, 340},
        { 240.0,   -3.2, -1.0,  90},
        {-200.0,  400.0,  1.0, 340},
        {  60.9,  120.1,  8.0, 200},
    };
    // clang-format on
    for (double alpha : {0.02, 0.2, 0.5, 0.8, 1.0}) {
        for (surface_renderer* out : {r.get(), plain.get()}) {
            out->begin_frame({30, 120, 200, 140});
            for (int i = 0; i < 12; ++i)
                out->rect(i * 40, 0, i * 40 + 39, 800,
                          gradient::solid({std::uint8_t(i * 21), std::uint8_t(255 - i * 20),
                                           std::uint8_t(i * 9), 255}),
                          0.1 + i * 0.07, false);
            for (const spot& p : spots) {
                sprite_draw d;
                d.x = p.x, d.y = p.y, d.xscale = p.xscale, d.yscale = 1.05, d.angle = p.angle;
                d.tint = black;
                d.alpha = alpha;
                out->sprite(s, d);
            }
            out->end_frame();
        }
        int differing = 0;
        for (int y = 0; y < canvas_h; ++y)
            for (int x = 0; x < canvas_w; ++x) differing += r->pixel(x, y) != plain->pixel(x, y);
        EXPECT_EQ(differing, 0) << "opacity " << alpha;
    }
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

// Every kind of call the game makes, with tints, fades, mirrors, turns and odd scales, over
// real sprites: what the surface is asked to blend in every way it can be.
void draw_busy_scene(renderer& r, const sprite_bank& bank) {
    r.begin_frame({60, 120, 60, 255});
    const auto& all = bank.all();
    for (std::size_t i = 0; i < all.size() && i < 400; ++i) {
        sprite_draw d;
        d.x = double((i * 37) % 480);
        d.y = double((i * 53) % 800);
        d.frame = int(i);
        d.angle = i % 7 == 0 ? double(i * 3 % 360) : 0;
        d.xscale = i % 5 == 0 ? -1 : (i % 3 == 0 ? 1.5 : 1);
        d.yscale = i % 11 == 0 ? 0.75 : 1;
        d.alpha = i % 4 == 0 ? 0.45 : 1;
        if (i % 6 == 0) d.tint = {255, 120, 90, 255};
        r.sprite(*all[i], d);
    }
    r.rect(10, 10, 200, 80, {red, green, blue, yellow}, 0.8, false);
    r.rect(30, 600, 300, 640, gradient::vertical(red, black), 1, false);
    r.rect(30, 600, 300, 640, gradient::solid(white), 1, true);
    r.line(0, 0, 480, 800, white, 0.5, 3);
    r.circle(240, 400, 90, yellow, 0.6, false);
    r.circle(240, 400, 120, white, 1, true);
    text_style st;
    st.colors = gradient::vertical(white, {192, 192, 192, 255});
    r.text(20, 300, "Attack Speed 12", st);
    st.colors = gradient::solid(yellow);
    st.alpha = 0.7;
    r.text(20, 340, "Gold +25", st);
    r.rect(0, 0, 480, 800, gradient::solid({10, 10, 40, 255}), 0.35, false);  // the dusk
    r.end_frame();
}

// The surface moved from RGBA to ARGB pixels for the software blitters' sake; the picture
// (and so every screenshot) is the one an RGBA surface draws.
TEST(SdlRenderFormat, ScreenshotsMatchTheRgbaSurfacePixelForPixel) {
    sprite_bank bank;
    build_all_sprites(bank);
    auto fonts = load_fonts();
    auto ours = make_surface_renderer(bank, fonts);
    SDL_Surface* rgba_surface =
        SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(rgba_surface, nullptr);
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(rgba_surface);
    ASSERT_NE(soft, nullptr);
    {
        auto old = make_sdl_canvas(soft, fonts, 480, 800, false, SDL_PIXELFORMAT_RGBA32);
        draw_busy_scene(*ours, bank);
        draw_busy_scene(*old, bank);
    }
    SDL_RenderFlush(soft);
    int differing = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(rgba_surface->pixels) +
                            y * rgba_surface->pitch + x * 4;
            const rgba want{p[0], p[1], p[2], p[3]};
            if (ours->pixel(x, y) != want && ++differing <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(differing, 0);
    // The PNG carries the same pixels as an RGBA surface saved the same way.
    const auto dir = std::filesystem::temp_directory_path();
    const auto a = dir / "qv_format_ours.png", b = dir / "qv_format_rgba.png";
    ASSERT_TRUE(ours->save_png(a.string()));
    ASSERT_EQ(IMG_SavePNG(rgba_surface, b.string().c_str()), 0);
    SDL_Surface* la = IMG_Load(a.string().c_str());
    SDL_Surface* lb = IMG_Load(b.string().c_str());
    ASSERT_TRUE(la && lb);
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_RGBA32, 0);
    bool same = ca->w == cb->w && ca->h == cb->h;
    for (int y = 0; same && y < ca->h; ++y)
        same = std::memcmp(static_cast<const std::uint8_t*>(ca->pixels) + y * ca->pitch,
                           static_cast<const std::uint8_t*>(cb->pixels) + y * cb->pitch,
                           std::size_t(ca->w) * 4) == 0;
    EXPECT_TRUE(same);
    for (SDL_Surface* s : {ca, cb, la, lb}) SDL_FreeSurface(s);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(rgba_surface);
}

// A window on SDL's software renderer gets the canvas drawn once at 480x800 and scaled in
// one copy: at twice the size every canvas pixel is a 2x2 block, and bars stay black.
TEST(SdlSoftwareWindow, TheCanvasIsDrawnOnceAndScaledIntoTheWindow) {
    sprite_bank bank;
    build_all_sprites(bank);
    auto fonts = load_fonts();
    auto canvas = make_surface_renderer(bank, fonts);
    auto doubled = make_software_window_surface(fonts, 960, 1600);
    auto wide = make_software_window_surface(fonts, 1000, 800);  // bars of 260 px each side
    draw_busy_scene(*canvas, bank);
    draw_busy_scene(*doubled, bank);
    draw_busy_scene(*wide, bank);
    int differing = 0;
    for (int y = 0; y < 800; y += 3)
        for (int x = 0; x < 480; x += 3) {
            const rgba want = canvas->pixel(x, y);
            for (int k = 0; k < 4; ++k)
                differing += doubled->pixel(2 * x + k % 2, 2 * y + k / 2) != want;
            differing += wide->pixel(260 + x, y) != want;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(wide->pixel(100, 400), black);
    EXPECT_EQ(wide->pixel(900, 400), black);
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
