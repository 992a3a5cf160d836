// The --dump-draw listing: one line per draw call, in drawing order, that tools split on blanks.
#include "platform/recording_renderer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/runtime_fixture.h"

namespace qv {
namespace {

// Splits the printed listing at real line breaks, so a break left unescaped inside a text would
// show up as an extra entry. The last line's own break adds no empty entry, and a listing with no
// calls gives an empty vector.
std::vector<std::string> lines_of(const recording_renderer& rec) {
    std::ostringstream out;
    rec.print(out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(DumpDraw, EveryCallIsOneLineWithItsPositionColoursAndOpacity) {
    estimated_metrics fonts;
    recording_renderer rec(fonts);
    const sprite_def square = test::square_sprite("spr_square");
    rec.begin_frame({0, 0, 0, 255});
    sprite_draw d;
    // yscale is left at its default, which the listing shows as the 1 in "scale -1,1".
    d.frame = 0, d.x = 10, d.y = 20.5, d.xscale = -1, d.angle = 90;
    d.tint = {255, 0, 0, 255}, d.alpha = 0.5;
    rec.sprite(square, d);
    // The listing gives the four corner colours clockwise from the top left, so a vertical
    // gradient prints its top colour twice and then its bottom one; 192 is c0 in hex.
    rec.rect(1, 2, 3, 4, gradient::vertical({255, 255, 255, 255}, {192, 192, 192, 255}), 1, true);
    // The colour's own opacity, 128, is printed as two more hex digits (80), apart from the call's
    // 0.25. Opaque colours print six digits only.
    rec.line(0, 0, 5, 5, {0, 0, 0, 128}, 0.25, 2);
    rec.circle(7, 8, 9, {16, 32, 48, 255}, 1, false);
    text_style st;
    st.font = font_id::stats;
    // The quotes, the line break and the backslash each have to come out escaped, or this one call
    // would break its line or end its quoted text early.
    rec.text(5, 6, "Say \"hi\"\nback\\slash", st);
    rec.end_frame();
    // The text's block, as its font measures it, from its top left corner.
    std::ostringstream corner;
    // Measured with the same metrics the renderer was given, so the expected box follows the font
    // estimates instead of fixed numbers.
    corner << 5 + fonts.text_width(font_id::stats, "Say \"hi\"\nback\\slash") << ','
           << 6 + fonts.text_height(font_id::stats, "Say \"hi\"\nback\\slash");
    const std::string box_corner = corner.str();

    const std::vector<std::string> want = {
        "sprite spr_square 0 at 10,20.5 scale -1,1 angle 90 colour #ff0000 alpha 0.5",
        "rect_outline 1,2 3,4 colour #ffffff/#ffffff/#c0c0c0/#c0c0c0 alpha 1",
        "line 0,0 5,5 width 2 colour #00000080 alpha 0.25",
        "circle 7,8 r 9 colour #102030 alpha 1",
        std::string("text \"Say \\\"hi\\\"\\nback\\\\slash\" ") + font_name(font_id::stats) +
            " at 5,6 scale 1,1 angle 0 colour #ffffff alpha 1 box 5,6 " + box_corner,
    };
    EXPECT_EQ(lines_of(rec), want);
}

TEST(DumpDraw, ANewFrameStartsAnEmptyList) {
    estimated_metrics fonts;
    recording_renderer rec(fonts);
    rec.begin_frame({0, 0, 0, 255});
    rec.circle(1, 1, 1, {255, 255, 255, 255}, 1, true);
    rec.end_frame();
    rec.begin_frame({0, 0, 0, 255});
    rec.end_frame();
    EXPECT_TRUE(lines_of(rec).empty());
}

// The window skips a frame only when it is the very frame last shown: any call, colour,
// place, alignment or the clear colour that differs has it drawn.
TEST(ShownFrame, OnlyTheVeryFrameLastShownIsTheSame) {
    estimated_metrics fonts;
    recording_renderer rec(fonts);
    // Lives across all the calls of frame below, as each answer depends on the frame passed before
    // it.
    shown_frame shown;
    struct variant {
        const char* what;
        rgba clear;
        double x;
        valign v;
        rgba colour;
    };
    // clang-format off
    const variant base{"the frame", {0, 0, 0, 255}, 5, valign::top, {255, 255, 255, 255}};
    // Each row differs from base in a single field, so a failure names the one property the
    // comparison missed.
    const variant changes[] = {
        {"a text moved by a hair",   {0, 0, 0, 255}, 5.001, valign::top,    {255, 255, 255, 255}},
        {"a text anchored lower",    {0, 0, 0, 255}, 5,     valign::bottom, {255, 255, 255, 255}},
        {"a text of another colour", {0, 0, 0, 255}, 5,     valign::top,    {255, 255, 254, 255}},
        {"another clear colour",     {0, 0, 1, 255}, 5,     valign::top,    {255, 255, 255, 255}},
    };
    // clang-format on
    auto frame = [&](const variant& f) {
        rec.begin_frame(f.clear);
        rec.circle(1, 1, 1, {255, 255, 255, 255}, 1, true);
        text_style st;
        st.v = f.v;
        st.colors = gradient::solid(f.colour);
        rec.text(f.x, 6, "Gold", st);
        rec.end_frame();
        // Asking also remembers: a frame that differs becomes the one the next call is compared
        // with.
        return shown.same_as_shown(rec);
    };
    EXPECT_FALSE(frame(base)) << "nothing shown yet";
    EXPECT_TRUE(frame(base));
    for (const variant& c : changes) {
        EXPECT_FALSE(frame(c)) << c.what;
        // Base differs again only because the changed frame took its place as the last shown; the
        // third call then matches, ready for the next row.
        EXPECT_FALSE(frame(base)) << "back from " << c.what;
        EXPECT_TRUE(frame(base));
    }
    shown.forget();
    // Base was also the last frame drawn, so only forget can make this differ.
    EXPECT_FALSE(frame(base)) << "forgotten";
}

}  // namespace
}  // namespace qv
