/*
 * Checks at which run count a promotion button for another game stays alive, and what a tap on it
 * does. Each case builds its own game on recording sound and browser services, sets the run count
 * in the store, and only then creates the button or enters the settings room. Results are read
 * from the game's objects, the recorders and a recorded draw list.
 */
#include "menus/btn_brackmoor_ad.h"

#include <gtest/gtest.h>

#include <memory>

#include "content.h"
#include "platform/backend.h"
#include "runtime/runtime_fixture.h"
#include "runtime/store.h"
#include "storage/settings.h"

namespace qv {
namespace {

// The game gets raw pointers to the members above it, so it is declared last and destroyed first.
struct promotion_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    test::recording_audio sound;
    std::unique_ptr<browser> web = make_recording_browser();
    release_settings settings;
    std::unique_ptr<game> g;

    promotion_fixture() {
        register_content();
        settings.other_game_page = "https://store.example.net/apps/other-game";
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.web = web.get();
        svc.settings = &settings;
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, game_hooks{}, 1);
    }
};

TEST(BrackmoorAd, ShownFromTheFifthRunOn) {
    // 4 and 5 sit on either side of the threshold.
    for (double runs : {0.0, 4.0, 5.0, 12.0}) {
        promotion_fixture f;
        f.g->store().total_runs = runs;
        btn_brackmoor_ad& b = f.g->create<btn_brackmoor_ad>(240, 600);
        // No step runs before this read, so the count must be set before the button is created.
        EXPECT_EQ(b.alive(), runs >= 5) << runs;
    }
}

TEST(BrackmoorAd, StandsOnTheSettingsScreenFromTheFifthRunOn) {
    for (double runs : {4.0, 5.0}) {
        promotion_fixture f;
        f.g->store().total_runs = runs;
        f.g->goto_room("rm_menu_settings");
        f.g->step();
        EXPECT_EQ(f.g->count<btn_brackmoor_ad>(), runs >= 5 ? 1 : 0) << runs;
    }
}

TEST(BrackmoorAd, ATapClicksAndOpensTheOtherGamesPageWithoutAFlash) {
    promotion_fixture f;
    f.g->store().total_runs = 5;
    btn_brackmoor_ad& b = f.g->create<btn_brackmoor_ad>(240, 600);
    f.g->queue_input({raw_input::kind::press, b.x, b.y, {}, {}});
    f.g->step();
    ASSERT_EQ(f.web->opened().size(), 1u);
    EXPECT_EQ(f.web->opened()[0], "https://store.example.net/apps/other-game");
    EXPECT_EQ(f.sound.count("sfx_click"), 1);
    EXPECT_FALSE(f.g->exists<effect_btn_press>());
    // Its own picture only: no scheme plate behind it, no label.
    recording_renderer r(f.fonts);
    f.g->draw(r);
    // An empty draw list would pass the loop below without checking anything.
    ASSERT_FALSE(r.calls().empty());
    for (const draw_call& c : r.calls()) EXPECT_EQ(c.k, draw_call::what::sprite);
}

}  // namespace
}  // namespace qv
