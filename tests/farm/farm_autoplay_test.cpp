// The built-in player on the farm: it picks, clears and plants through the same touches a
// player makes, so the long autoplay runs cover the plots and the seed bag.
#include <gtest/gtest.h>

#include "autoplay/autoplay.h"
#include "farm/farm_fixture.h"
#include "farm/mushrooms.h"
#include "farm/seed_bag.h"

namespace qv {
namespace {

TEST(FarmAutoplay, PicksClearsAndPlantsFromTheSeedsItHas) {
    test::farm_fixture f;
    autoplay_player player{3};
    f.plot(1, 60, 260);
    f.plot(2, 160, 260);
    f.plot(3, 260, 460);
    store_record& s = f.s();
    s.crop_state = {};
    s.crop_state[1] = 9;  // a ripe heart fruit
    s.crop_state[2] = 1;  // weeds
    s.seed_strawberry = 1, s.seed_watermelon = 0, s.seed_carrot = 0;
    auto& m = f.g->create<mushrooms>(0, 0);
    m.x = 400, m.y = 120;
    for (int i = 0; i < 600; ++i) {
        player.before_step(*f.g);
        f.g->step();
    }
    EXPECT_FALSE(m.alive());
    EXPECT_EQ(s.crops_harvested, 1);
    EXPECT_EQ(s.crop_state[1], 3);  // picked, then planted with the one seed
    EXPECT_EQ(s.crop_state[2], 0);
    EXPECT_EQ(s.crop_state[3], 0);  // no seed left for it: the bag was not opened again
    EXPECT_EQ(s.seed_strawberry, 0);
    EXPECT_FALSE(f.g->exists<btn_seed_cancel>());
    EXPECT_EQ(f.run->play.paused, false);
}

}  // namespace
}  // namespace qv
