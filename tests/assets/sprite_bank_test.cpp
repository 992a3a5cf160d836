#include <gtest/gtest.h>

#include "assets/art.h"
#include "assets/sprite_bank.h"

#include <tuple>

namespace qv {

namespace {

// The two banks hold the same sprites in the same order, each with the same size, origin,
// box, speed and frames.
void expect_same_art(const sprite_bank& got, const sprite_bank& want, const char* what) {
    const auto &g = got.all(), &w = want.all();
    ASSERT_EQ(g.size(), w.size()) << what;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const sprite_def &p = *g[i], &s = *w[i];
        EXPECT_EQ(p.name, s.name) << what;
        EXPECT_EQ(std::tie(p.width, p.height, p.xorig, p.yorig, p.frame_speed),
                  std::tie(s.width, s.height, s.xorig, s.yorig, s.frame_speed))
            << what << ": " << s.name;
        EXPECT_EQ(std::tie(p.box.left, p.box.top, p.box.right, p.box.bottom),
                  std::tie(s.box.left, s.box.top, s.box.right, s.box.bottom))
            << what << ": " << s.name;
        ASSERT_EQ(p.frames.size(), s.frames.size()) << what << ": " << s.name;
        for (std::size_t f = 0; f < s.frames.size(); ++f)
            EXPECT_TRUE(p.frames[f].w == s.frames[f].w && p.frames[f].px == s.frames[f].px)
                << what << ": " << s.name << " frame " << f;
    }
}

}  // namespace

TEST(SpriteBank, UnknownNameGivesPlaceholderAndReplacementKeepsOneEntry) {
    sprite_bank bank;
    sprite_def a;
    a.name = "spr_a";
    a.width = 2;
    bank.add(a);
    a.width = 3;
    bank.add(a);
    ASSERT_EQ(bank.all().size(), 1u);
    EXPECT_EQ(bank.get("spr_a").width, 3);
    // find reports a miss as null, while get still returns a sprite.
    EXPECT_EQ(bank.find("spr_b"), nullptr);
    EXPECT_EQ(bank.get("spr_b").name, "missing");
}

// Art given for later is painted, once, by the first lookup the bank cannot answer yet (or by
// a look at every sprite), and the game's art built in parts is the whole art, unchanged.
TEST(SpriteBank, ArtForLaterIsPaintedOnceOnFirstUse) {
    static int painted = 0;
    painted = 0;
    sprite_bank bank;
    bank.add_later([](sprite_bank& b) {
        ++painted;
        sprite_def d;
        d.name = "spr_later";
        d.width = 7;
        b.add(d);
    });
    sprite_def now;
    now.name = "spr_now";
    bank.add(now);
    EXPECT_NE(bank.find("spr_now"), nullptr);
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(bank.get("spr_later").width, 7);
    EXPECT_EQ(bank.find("spr_none"), nullptr);
    EXPECT_EQ(bank.all().size(), 2u);
    EXPECT_EQ(painted, 1);

    sprite_bank whole, parts;
    build_all_sprites(whole);
    int count = 0;
    for (sprite_steps steps(parts); steps.next();) ++count;
    EXPECT_GT(count, 20);
    expect_same_art(parts, whole, "the art in steps");
}

// Each piece of art the start paints over steps of its own (the field's ground in bands, the
// largest pictures a part at a time, the families a few sprites a step) is the art painted in
// one go: the same sprites in the same order, every frame the same pixels.
TEST(SpriteBank, ArtPaintedInStepsIsTheArtPaintedAtOnce) {
    ASSERT_FALSE(art_painted_in_steps().empty());
    for (const art_in_steps& art : art_painted_in_steps()) {
        sprite_bank at_once, stepped;
        art.at_once(at_once);
        std::unique_ptr<painting_in_steps> painting = art.start();
        int steps = 1;
        while (!painting->step(stepped)) {
            EXPECT_LT(stepped.all().size(), at_once.all().size()) << art.what;
            ++steps;
        }
        EXPECT_GT(steps, 1) << art.what;
        expect_same_art(stepped, at_once, art.what);
    }
}

}  // namespace qv
