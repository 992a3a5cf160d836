// The game's side of consent: what each callback of the consent and advert services makes
// the game do, and the start-up order that asks for consent without waiting for it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content.h"
#include "menus/ads.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/runtime_fixture.h"
#include "services/ads_service.h"
#include "state/temp_folder.h"
#include "storage/settings.h"
#include "storage/storage.h"

namespace qv {
namespace {

using ev = service_event_type;

// A game that only carries the services; consent_request_async reaches nothing else.
struct consent_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    test::recording_audio sound;
    ads_service ads;
    std::unique_ptr<game> g;

    consent_fixture(int status, bool form_ready) : ads(script(status)) {
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.ads = &ads;
        g = std::make_unique<game>(svc, game_hooks{}, 1);
        ads.init();
        ads.consent_request_update(3);
        answers(5);
        if (form_ready) {
            ads.consent_load_form();
            answers(5);
        }
    }
    static ads_script script(int status) {
        ads_script s;
        s.consent_status = status;
        s.consent_delay_steps = 1;
        return s;
    }
    // The callbacks that come in the next n steps of the service.
    std::vector<ev> answers(int n) {
        std::vector<ev> out;
        for (int i = 0; i < n; ++i) {
            ads.step();
            for (service_event e : ads.take_events()) out.push_back(e.type);
        }
        return out;
    }
};

TEST(ConsentRequestAsync, EveryCallbackTypeAsItsTableSays) {
    struct row {
        const char* what;
        ev callback;
        int status;
        bool form_ready;
        std::vector<ev> then;  // what the services answer afterwards
        bool form_shown;
    };
    const row cases[] = {
        {"no type", ev::none, consent::required, true, {}, false},
        {"updated, form needed",
         ev::consent_info_updated,
         consent::required,
         false,
         {ev::consent_form_loaded},
         false},
        {"updated, no form needed",
         ev::consent_info_updated,
         consent::not_required,
         false,
         {},
         false},
        {"update failed", ev::consent_info_update_failed, consent::required, false, {}, false},
        {"form loaded", ev::consent_form_loaded, consent::required, true, {}, true},
        {"form failed to load", ev::consent_form_load_failed, consent::required, true, {}, false},
        {"form closed", ev::consent_form_closed, consent::required, true, {}, false},
        {"an advert loaded", ev::interstitial_loaded, consent::required, true, {}, false},
        {"an advert closed", ev::interstitial_closed, consent::required, true, {}, false},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        consent_fixture f(c.status, c.form_ready);
        consent_request_async(*f.g, {c.callback});
        EXPECT_EQ(f.answers(5), c.then);
        EXPECT_EQ(f.ads.active(), c.form_shown);
    }
}

// The whole start-up of the program on the stand-in service, as the phone would run it.
struct started_game {
    test_support::temp_folder dir;
    storage disk{dir.path()};
    release_settings settings;
    sprite_bank sprites;
    estimated_metrics fonts;
    test::recording_audio sound;
    ads_service ads;
    std::unique_ptr<game> g;

    started_game() : ads(consent_fixture::script(consent::required)) {
        register_content();
        settings.interstitial_unit = "unit-from-the-release";
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.ads = &ads;
        svc.disk = &disk;
        svc.settings = &settings;
        svc.overlays = {&ads};
        svc.poll_service = [this](std::vector<service_event>& out) { out = ads.take_events(); };
        options opt;
        opt.headless = true;
        opt.seed = 7;
        opt.room = "rm_maingame";  // straight into play, to see it go on under the form
        g = std::make_unique<game>(svc, game_content().hooks(opt), 7);
        g->start();
    }
};

TEST(StartUp, SetsUpTheAdvertUnitAndAsksForConsentWithoutWaitingForIt) {
    started_game s;
    EXPECT_EQ(s.ads.interstitial_unit(), "unit-from-the-release");
    EXPECT_EQ(s.ads.consent_mode(), 3);
    EXPECT_FALSE(s.ads.active());
    for (int i = 0; i < 10; ++i) s.g->step();
    // The status asked for the form: it was loaded and is shown now.
    EXPECT_TRUE(s.ads.active());
    // Play went on meanwhile and goes on under the form.
    hud* h = s.g->first<hud>();
    ASSERT_NE(h, nullptr);
    const double fade = h->show_fade;
    for (int i = 0; i < 10; ++i) s.g->step();
    EXPECT_LT(h->show_fade, fade);
    // An advert can be asked for whatever became of the form.
    ad_load_interstitial(*s.g);
    for (int i = 0; i < 100; ++i) s.g->step();
    EXPECT_TRUE(ad_interstitial_loaded(*s.g));
}

}  // namespace
}  // namespace qv
