#include "records/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/menu_fixture.h"
#include "state/fields.h"
#include "state/save.h"

namespace qv {
namespace {

using test::menu_fixture;

// A save written by an earlier session, loaded as the title loads it at every start.
TEST(Statistics, NineLinesInFullFromACraftedSave) {
    menu_fixture f;
    store_record crafted;
    start_store(crafted);
    crafted.best_stage = 37;
    crafted.total_runs = 12;
    crafted.enemies_slain = 123456;  // in full, never "123K"
    crafted.bosses_slain = 3;
    crafted.gems_earned = 2500.5;
    crafted.crops_harvested = 1000;
    crafted.mushrooms_harvested = 0;
    crafted.challenges_completed = 9;
    crafted.secrets = 1;
    save_game(crafted, f.disk);
    f.enter("rm_title");  // the title loads the save one step after it opens
    f.enter("rm_menu_statistics");
    ASSERT_EQ(f.count("show_menu_statistics"), 1);

    const std::string expected[] = {
        "Best Run: 37 Days",      "Total Runs: 12",          "Enemies Slain: 123456",
        "Bosses Slain: 3",        "Gems Earned: 2500.50",    "Crops Harvested: 1000",
        "Mushrooms Harvested: 0", "Challenges Completed: 9", "Secrets Found: 1",
    };
    const auto drawn = f.drawn_texts();
    auto title = std::find(drawn.begin(), drawn.end(), "Statistics");
    ASSERT_NE(title, drawn.end());
    // Each line once below the title, in the table's order (its shadow comes first).
    auto at = title;
    for (const std::string& line : expected) {
        SCOPED_TRACE(line);
        at = std::find(at, drawn.end(), line);
        ASSERT_NE(at, drawn.end());
    }
    // The screen reads the record at every draw.
    f.s().secrets = 2;
    EXPECT_TRUE(f.drew("Secrets Found: 2"));
}

}  // namespace
}  // namespace qv
