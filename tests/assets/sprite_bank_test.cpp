#include <gtest/gtest.h>

#include "assets/sprite_bank.h"

#include <tuple>

namespace qv {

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
    while (build_sprite_part(parts, count)) ++count;
    EXPECT_GT(count, 1);
    ASSERT_EQ(parts.all().size(), whole.all().size());
    for (const sprite_def* s : whole.all()) {
        const sprite_def& p = parts.get(s->name);
        EXPECT_EQ(p.frames.size(), s->frames.size()) << s->name;
        EXPECT_EQ(std::tie(p.width, p.height, p.xorig, p.yorig),
                  std::tie(s->width, s->height, s->xorig, s->yorig))
            << s->name;
        EXPECT_TRUE(s->frames.empty() || p.frames.front().px == s->frames.front().px) << s->name;
    }
}

}  // namespace qv
