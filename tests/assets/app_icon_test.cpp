// The desktop icon, drawn from the tower's sprite at every size of the icon theme.
#include <gtest/gtest.h>

#include "assets/app_icon.h"

namespace qv {
namespace {

TEST(AppIcon, EverySizeIsASquareTileWithTheTowerOnIt) {
    sprite_bank bank;
    build_all_sprites(bank);
    const rgba stone = bank.get("spr_tower").frames.at(0).get(28, 60);
    for (int n : app_icon_sizes) {
        SCOPED_TRACE(n);
        image icon = app_icon(bank, n);
        ASSERT_EQ(icon.w, n);
        ASSERT_EQ(icon.h, n);
        EXPECT_EQ(icon.get(0, 0).a, 0);  // rounded corners
        EXPECT_EQ(icon.get(n - 1, n - 1).a, 0);
        EXPECT_EQ(icon.get(n / 2, n / 8).a, 255);  // the tile is solid inside
        EXPECT_EQ(icon.get(n / 8, n / 2).a, 255);
        // At sizes where the tower is not averaged down, its stone shows unchanged.
        if (n >= 128) {
            bool found = false;
            for (int y = 0; y < n && !found; ++y)
                for (int x = 0; x < n && !found; ++x) found = icon.get(x, y) == stone;
            EXPECT_TRUE(found);
        }
    }
}

}  // namespace
}  // namespace qv
