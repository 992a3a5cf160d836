#include "state/dev_mode.h"

#include <gtest/gtest.h>

#include "state/fields.h"

namespace qv {
namespace {

void hold(store_record& s, int steps, bool dev_key, bool key_g, double count = 10) {
    for (int i = 0; i < steps; ++i) dev_mode_step(s, dev_key, key_g, count);
}

TEST(DevMode, GChangesNothingWhileOff) {
    store_record s;
    hold(s, 50, false, true);
    EXPECT_EQ(s.gems, 100);
    EXPECT_EQ(s.devMode, 0);
    EXPECT_FALSE(dev_mode_step(s, false, true, 10));
}

TEST(DevMode, ShortHoldsAddUpPastTheCount) {
    store_record s;
    hold(s, 4, true, false);
    hold(s, 7, false, false);  // released: the count is kept
    hold(s, 6, true, false);
    EXPECT_EQ(s.hold_dev, 10);
    EXPECT_EQ(s.devMode, 0);  // it must exceed the count, not just reach it
    hold(s, 1, true, false);
    EXPECT_EQ(s.devMode, 1);
    hold(s, 3, false, false);
    EXPECT_EQ(s.devMode, 1);  // stays on until the program restarts
}

TEST(DevMode, GAddsGemsEveryHeldStepWhileOn) {
    store_record s;
    s.devMode = 1;
    EXPECT_TRUE(dev_mode_step(s, false, true, 10));
    hold(s, 2, false, true);
    hold(s, 5, false, false);
    EXPECT_EQ(s.gems, 100 + 3 * dev_gem_gift);
    EXPECT_EQ(s.gold, 0);  // the run controller pays the gold, not this step
}

TEST(DevMode, RestartTurnsItOffAndCountsFromZero) {
    store_record s;
    hold(s, 12, true, false);
    ASSERT_EQ(s.devMode, 1);
    start_store(s);
    EXPECT_EQ(s.devMode, 0);
    EXPECT_EQ(s.hold_dev, 0);
    hold(s, 5, true, false);
    EXPECT_EQ(s.devMode, 0);
}

TEST(DevMode, DefaultCountTurnsItOnAfter180HeldSteps) {
    store_record s;
    for (int i = 0; i < 180; ++i) dev_mode_step(s, true, false);
    EXPECT_EQ(s.devMode, 0);
    dev_mode_step(s, true, false);
    EXPECT_EQ(s.devMode, 1);
}

}  // namespace
}  // namespace qv
