// The web build's baked fonts against the desktop's font engine: every line measures the
// same, the glyphs land where the engine draws them, and the bytes read back whole or not
// at all.
#include <gtest/gtest.h>

#include <random>

#include "platform/backend.h"
#include "platform/baked_fonts.h"

namespace qv {
namespace {

// Checks that a face made by bake_face measures and draws like the font_set it came from, and that
// encode_faces and decode_faces carry it through bytes unchanged. Baking happens once for the
// suite, and the faces are pushed in font_id order, so a font's id is also its index in faces.
// Without TrueType fonts faces stays empty, and SetUp skips the fixture's tests before their
// bodies can index it. The last test builds its own face from random numbers, so it runs even
// where the fonts are absent.
struct BakedFonts : ::testing::Test {
    static void SetUpTestSuite() {
        fonts = load_fonts();
        if (!fonts->has_truetype()) return;
        for (int f = 0; f < int(font_id::count); ++f)
            faces.push_back(bake_face(*fonts, font_id(f)));
    }
    void SetUp() override {
        if (!fonts->has_truetype()) GTEST_SKIP() << "the TrueType fonts are not installed";
    }
    static inline std::shared_ptr<font_set> fonts;
    static inline std::vector<baked_face> faces;
};

TEST_F(BakedFonts, EveryLineMeasuresAsTheFontEngineMeasuresIt) {
    std::vector<std::string> lines = {"Critical Chance",
                                      "Resume previous run?",
                                      "Tap to start",
                                      "1.25K",
                                      "+12 Gold",
                                      "Wave 10/25",
                                      "AV",
                                      "Ta.",
                                      "ff",
                                      "LV. 99",
                                      "Buff",
                                      "Effect",
                                      "fflfifff",
                                      "  two  spaces  ",
                                      "(x) [y] {z}",
                                      "100%",
                                      // the translations' letters, kerned against each other
                                      "Schließen Übergröße",
                                      "Améliorations « Ça » cœur",
                                      "¿Qué? ¡Sí! Poção 5ª",
                                      "Zażółć gęślą jaźń Łąka Śnieg"};
    // The fixed seed gives the same lines on each run, so a failing line can be reproduced.
    std::mt19937 rng(7);
    for (int n = 0; n < 2000; ++n) {
        // Lines of 1 to 24 characters. One draw in four is forced to be an f, so that runs of f,
        // and with them the ligatures, turn up far more often than an even pick from 95 characters
        // would give.
        std::string s;
        for (int len = 1 + int(rng() % 24); len > 0; --len)
            s += char(rng() % 4 ? baked_first + rng() % 95 : 'f');
        lines.push_back(s);
    }
    // Lines mixing ASCII with the translations' letters.
    for (int n = 0; n < 500; ++n) {
        // Here len counts letters, not bytes: two draws in three add an ASCII character, the third
        // adds a translation letter, which can take several bytes.
        std::string s;
        for (int len = 1 + int(rng() % 16); len > 0; --len) {
            if (rng() % 3) {
                s += char(baked_first + rng() % 95);
                continue;
            }
            // The baked characters are numbered ASCII first, then the ligatures, then the extra
            // letters. Adding both earlier counts makes the pick land on an extra letter and never
            // on a ligature.
            s += baked_text(baked_ascii + int(baked_ligatures.size()) +
                            int(rng() % baked_extra.size()));
        }
        lines.push_back(s);
    }
    // Widths must be equal exactly, with no tolerance. The assertion ends the test at the first
    // line that differs, and the message names the font and the line.
    for (int f = 0; f < int(font_id::count); ++f)
        for (const std::string& s : lines)
            ASSERT_EQ(faces[std::size_t(f)].line_width(s), fonts->line_width(font_id(f), s))
                << font_name(font_id(f)) << " \"" << s << '"';
}

TEST_F(BakedFonts, LinesAreDrawnWhereTheFontEngineDrawsThem) {
    for (font_id f : {font_id::buttons, font_id::title})
        for (std::string s : {"Critical Chance", "Resume previous run?", "1,234 gold"}) {
            const baked_face& face = faces[std::size_t(f)];
            image ours = face.rasterise(s, 0), theirs = fonts->rasterise(f, s);
            // The sizes are asserted before the pixel loop because it walks both images with one
            // index, bounded only by the size of ours.
            ASSERT_EQ(ours.w, theirs.w);
            ASSERT_EQ(ours.h, theirs.h);
            // The two pictures may differ slightly in coverage. The summed alpha differences must
            // stay below a tenth of the engine's total alpha: with 50,000 of ink, a difference of
            // 4,999 passes and 5,000 fails.
            long diff = 0, ink = 0;
            for (std::size_t i = 0; i < ours.px.size(); ++i) {
                diff += std::abs(ours.px[i].a - theirs.px[i].a);
                ink += theirs.px[i].a;
            }
            EXPECT_LT(double(diff), 0.1 * double(ink)) << font_name(f) << " \"" << s << '"';
            // The second argument is an index into baked_scales, not a factor. The larger picture
            // must be an exact multiple of the width at index 0, so scaling adds no rounding to
            // the layout.
            image big = face.rasterise(s, 2);
            EXPECT_EQ(big.w, ours.w * baked_scales[2]);
        }
}

TEST_F(BakedFonts, BytesReadBackWholeOrNotAtAll) {
    std::string bytes = encode_faces(faces);
    std::vector<baked_face> back;
    ASSERT_TRUE(decode_faces(bytes, back));
    ASSERT_EQ(back.size(), faces.size());
    EXPECT_EQ(back[3].pair, faces[3].pair);
    // Largest first: each scale unpacks on its own.
    for (std::size_t s = baked_scales.size(); s-- > 0;)
        for (int c : {0, 33, baked_chars - 1})
            EXPECT_EQ(back[5].ink(s)[std::size_t(c)].alpha, faces[5].ink(s)[std::size_t(c)].alpha)
                << s << ' ' << c;
    // Cuts at nothing, within the first few bytes, halfway and one byte short. On the first round
    // back still holds the faces decoded above, so finding it empty shows that a failed read
    // clears what was there.
    for (std::size_t cut : {std::size_t(0), std::size_t(3), bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_FALSE(decode_faces(std::string_view(bytes).substr(0, cut), back)) << cut;
        EXPECT_TRUE(back.empty());
    }
    // One byte too many is refused as well: the data has to end exactly where the last face does.
    EXPECT_FALSE(decode_faces(bytes + "x", back));
}

// Any images and kerning come back as they went in, not only a real face's: noise, every
// coverage value, empty glyphs, kerning either way on the first and last pairs.
TEST(BakedFontBytes, AnyFaceComesBackExactly) {
    std::mt19937 rng(3);
    baked_face f;
    f.size = 9, f.line_height = 12, f.line_skip = 14;
    // Advances run from 192 to 576 and repeat every seven characters.
    for (int c = 0; c < baked_chars; ++c) f.advance.push_back(std::uint16_t(64 * (3 + c % 7)));
    // A pair entry is the first character's advance plus the kerning, stored row by row with the
    // first character as the row. About one pair in nine gets a kerning of -100 to 99, so the sums
    // lie between 92 and 675 and fit 16 bits.
    for (int a = 0; a < baked_chars; ++a)
        for (int b = 0; b < baked_chars; ++b)
            f.pair.push_back(std::uint16_t(f.advance[std::size_t(a)] +
                                           (rng() % 9 == 0 ? int(rng() % 200) - 100 : 0)));
    // Overwrites the two end entries with the limits of 16 bits, far outside the range the loop
    // produces.
    f.pair.front() = 0, f.pair.back() = 65535;
    for (int k : baked_scales) {
        auto& set = f.glyphs.emplace_back();
        for (int c = 0; c < baked_chars; ++c) {
            // Each remainder is cast to int before the subtraction, since unsigned arithmetic
            // would wrap below zero. Every eleventh glyph has width 0 but still a height of at
            // least 1, so it is empty without having an all-zero box.
            baked_glyph g{int(rng() % 5) - 2,
                          int(rng() % 7) - 3,
                          c % 11 == 0 ? 0 : int(1 + rng() % (6 * k)),
                          int(1 + rng() % (9 * k)),
                          {}};
            // Every third glyph is noise that can take any byte value. The others repeat one 255
            // and three zeros, which gives a regular pattern with short runs.
            for (int i = 0; i < g.w * g.h; ++i)
                g.alpha.push_back(c % 3 == 0 ? std::uint8_t(rng()) : std::uint8_t(i % 4 ? 0 : 255));
            set.push_back(g);
        }
    }
    std::vector<baked_face> back;
    // The same face goes in twice and the second copy is checked, so reading the first must stop
    // exactly where the next begins.
    ASSERT_TRUE(decode_faces(encode_faces({f, f}), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].advance, f.advance);
    EXPECT_EQ(back[1].pair, f.pair);
    EXPECT_EQ(back[1].line_skip, 14);
    for (std::size_t s = 0; s < baked_scales.size(); ++s)
        for (int c = 0; c < baked_chars; ++c) {
            const baked_glyph &want = f.glyphs[s][std::size_t(c)],
                              &got = back[1].ink(s)[std::size_t(c)];
            ASSERT_EQ(std::tie(got.left, got.top, got.w, got.h),
                      std::tie(want.left, want.top, want.w, want.h));
            ASSERT_EQ(got.alpha, want.alpha) << s << ' ' << c;
        }
}

}  // namespace
}  // namespace qv
