/*
 * Checks how the sprite bank treats a repeated name and an unknown one.
 */
#include <gtest/gtest.h>

#include "assets/sprite_bank.h"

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
    // find reports a miss as null, while get still returns a sprite.
    EXPECT_EQ(bank.find("spr_b"), nullptr);
    EXPECT_EQ(bank.get("spr_b").name, "missing");
}

}  // namespace qv
