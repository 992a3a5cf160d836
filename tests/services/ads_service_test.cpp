/*
 * Drives an ads_service through scripted consent and advert conversations and checks which
 * callbacks it queues, in what order, and the state it is left in. Requests only start a wait:
 * step() moves time on by one, and take_events() hands over what has been queued since it was last
 * called. Forms and adverts are both loaded first and shown afterwards, and an advert shown while
 * the form is up waits for the form to close. Interactive scripts are answered through press(),
 * release() and key(), while headless ones close their modals by themselves.
 */
#include "services/ads_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/overlay_test_canvas.h"

namespace qv {
namespace {

using ev = service_event_type;

// Plays the game's side of the conversation: set up and request consent at start, load the
// form when the status asks for it, show what has loaded. Returns every callback in order.
std::vector<ev> play(ads_service& ads, bool with_advert, bool with_unit = true, int steps = 600) {
    // Left out by the "no unit set up" row, where the load must then answer with
    // interstitial_load_failed.
    if (with_unit) ads.set_interstitial_unit("unit-1");
    ads.init();
    ads.consent_request_update(3);
    // Asked for before the first step, so the load and the consent exchange wait side by side. The
    // "no fill" row expects the load's failure only after the form has closed.
    if (with_advert) ads.load_interstitial();
    std::vector<ev> seen;
    // The steps must cover the whole conversation, including the time a headless modal stays up;
    // cut short, the last callback would be missing and active() still true.
    for (int i = 0; i < steps; ++i) {
        ads.step();
        for (service_event e : ads.take_events()) {
            seen.push_back(e.type);
            // The status is checked too because consent_info_updated also comes when no form is
            // required, and then no form may be asked for.
            if (e.type == ev::consent_info_updated && ads.consent_status() == consent::required)
                ads.consent_load_form();
            if (e.type == ev::consent_form_loaded) ads.consent_show_form();
            // An advert that loads while the form is up is not shown later, since its event is
            // gone by then. A row where that happened would end with interstitial_loaded() still
            // true and fail.
            if (e.type == ev::interstitial_loaded && !ads.active()) ads.show_interstitial();
        }
    }
    return seen;
}

// play() never presses anything, so its scripts must not be interactive: an interactive form or
// advert would stay open to the last step.
ads_script headless() {
    ads_script s;
    s.interactive = false;
    return s;
}

// One script with the switches for play(), and what must come of it. The callback list is compared
// as a whole, so an extra or reordered callback fails as well as a missing one.
struct sequence_case {
    const char* name;
    ads_script script;
    bool with_advert;
    bool with_unit;
    std::vector<ev> expected;
    int status_after;
};

TEST(AdsService, CallbackSequences) {
    // Keeps the script's default consent status, which is required, so the form is part of this
    // conversation.
    ads_script required = headless();
    ads_script not_required = headless();
    not_required.consent_status = consent::not_required;
    ads_script update_fails = headless();
    update_fails.consent_update_fails = true;
    ads_script form_fails = headless();
    form_fails.form_fails = true;
    ads_script no_fill = headless();
    no_fill.ads_fill = false;
    // With no form to show, nothing is on screen when the advert loads and play() can show it at
    // once.
    ads_script advert_only = headless();
    advert_only.consent_status = consent::not_required;

    const sequence_case cases[] = {
        {"form required",
         required,
         false,
         true,
         {ev::consent_info_updated, ev::consent_form_loaded, ev::consent_form_closed},
         consent::obtained},
        {"form not required",
         not_required,
         false,
         true,
         {ev::consent_info_updated},
         consent::not_required},
        {"update fails",
         update_fails,
         false,
         true,
         {ev::consent_info_update_failed},
         consent::unknown},
        {"form fails",
         form_fails,
         false,
         true,
         {ev::consent_info_updated, ev::consent_form_load_failed},
         consent::required},
        {"advert shown and closed",
         advert_only,
         true,
         true,
         {ev::consent_info_updated, ev::interstitial_loaded, ev::interstitial_closed},
         consent::not_required},
        {"no fill",
         no_fill,
         true,
         true,
         {ev::consent_info_updated, ev::consent_form_loaded, ev::consent_form_closed,
          ev::interstitial_load_failed},
         consent::obtained},
        {"no unit set up",
         advert_only,
         true,
         false,
         {ev::consent_info_updated, ev::interstitial_load_failed},
         consent::not_required},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads_service ads(c.script);
        EXPECT_EQ(play(ads, c.with_advert, c.with_unit), c.expected);
        EXPECT_EQ(ads.consent_status(), c.status_after);
        // However the conversation went, no modal may be left up and no advert left over: a shown
        // advert is used up, a failed load leaves none.
        EXPECT_FALSE(ads.active());
        EXPECT_FALSE(ads.interstitial_loaded());
    }
}

// Both requests are made at the same moment with the same delay, so both answers must arrive in
// one step, neither earlier.
TEST(AdsService, NothingAnswersBeforeItsDelay) {
    struct delay_case {
        int delay;
        int answers_at;  // a zero delay still waits for the next step
    };
    // Delays 0 and 1 both answer at step 1, so the quiet loop below does not run for them. Delay
    // 90 gives 89 quiet steps and an answer at the 90th.
    for (delay_case d : {delay_case{0, 1}, delay_case{1, 1}, delay_case{90, 90}}) {
        SCOPED_TRACE(d.delay);
        ads_script s = headless();
        s.load_delay_steps = d.delay;
        s.consent_delay_steps = d.delay;
        ads_service ads(s);
        ads.set_interstitial_unit("unit-1");
        ads.init();
        ads.consent_request_update(3);
        ads.load_interstitial();
        // Even with a zero delay no answer is queued from inside the request itself.
        EXPECT_TRUE(ads.take_events().empty());
        for (int step = 1; step < d.answers_at; ++step) {
            ads.step();
            ASSERT_TRUE(ads.take_events().empty()) << "answered at step " << step;
            ASSERT_FALSE(ads.interstitial_loaded());
            ASSERT_EQ(ads.consent_status(), consent::unknown);
        }
        ads.step();
        std::vector<service_event> got = ads.take_events();
        ASSERT_EQ(got.size(), 2u);
        // The consent answer comes first although both fall due in the same step.
        EXPECT_EQ(got[0].type, ev::consent_info_updated);
        EXPECT_EQ(got[1].type, ev::interstitial_loaded);
        EXPECT_TRUE(ads.interstitial_loaded());
        EXPECT_EQ(ads.consent_status(), consent::required);
        EXPECT_EQ(ads.consent_mode(), 3);
    }
}

TEST(AdsService, LoadRequestsJoinAndAnAdvertIsUsedUpByShowing) {
    ads_script s;
    s.load_delay_steps = 10;
    ads_service ads(s);
    ads.set_interstitial_unit("unit-1");
    ads.init();
    ads.load_interstitial();
    ads.load_interstitial();  // a second chest asking while the first request is on its way
    int loaded = 0;
    // 30 steps are three times the delay of 10, enough for a second, separate load to show up as a
    // second callback.
    for (int i = 0; i < 30; ++i) {
        ads.step();
        for (auto e : ads.take_events()) loaded += e.type == ev::interstitial_loaded;
    }
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(ads.interstitial_loaded());

    // A request while the advert is ready answers at the next step; if the advert is shown
    // before then, the request waits for a fresh advert instead.
    ads.load_interstitial();
    ads.step();
    ASSERT_EQ(ads.take_events().size(), 1u);
    // Asked while an advert is ready, but the show below takes that advert before the next step
    // can answer.
    ads.load_interstitial();
    ads.show_interstitial();
    EXPECT_TRUE(ads.active());
    EXPECT_FALSE(ads.interstitial_loaded());
    // The fresh advert comes at the 11th step, one more than the delay of 10: the first step is
    // the one at which the request would have been answered had the advert still been there.
    for (int i = 0; i < 10; ++i) {
        ads.step();
        EXPECT_TRUE(ads.take_events().empty());
    }
    ads.step();
    EXPECT_TRUE(ads.interstitial_loaded());
    ASSERT_EQ(ads.take_events().size(), 1u);
    // Showing again while the advert is up, or without a new load, opens nothing new.
    ads.key("back");
    // Had the back key closed the first advert, this call would open the fresh one and use it up.
    // The default close delay must therefore be longer than the 11 steps taken since the showing.
    ads.show_interstitial();
    EXPECT_TRUE(ads.active());
    EXPECT_TRUE(ads.interstitial_loaded());  // the fresh advert waits for the next chest
}

TEST(AdsService, ConsentFormAnswersThroughItsButtons) {
    // The button pressed and the button released on are separate, so a row can slide from one to
    // the other. use_back replaces both, and accepted is looked at only when the form closes.
    struct answer_case {
        const char* name;
        bool use_accept_press, use_accept_release, use_back;
        bool closes, accepted;
    };
    const answer_case cases[] = {
        {"accept", true, true, false, true, true},
        {"decline", false, false, false, true, false},
        {"slide from accept to decline", true, false, false, false, false},
        {"back key declines", false, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads_script s;
        s.consent_delay_steps = 1;
        ads_service ads(s);
        ads.init();
        ads.consent_request_update(3);
        ads.step();
        // Drops consent_info_updated, so that the form's own callback is the first one taken
        // below.
        ads.take_events();
        ads.consent_load_form();
        ads.step();
        ASSERT_EQ(ads.take_events().at(0).type, ev::consent_form_loaded);
        ads.consent_show_form();
        ASSERT_TRUE(ads.active());
        // The script is interactive by default, so no number of steps may close the form for the
        // player.
        for (int i = 0; i < 1000; ++i) ads.step();  // the player takes their time
        ASSERT_TRUE(ads.active());

        if (c.use_back) {
            ads.key("back");
        } else {
            ui_box p = c.use_accept_press ? ads.accept_box() : ads.decline_box();
            ui_box r = c.use_accept_release ? ads.accept_box() : ads.decline_box();
            ads.press(p.cx(), p.cy());
            ads.release(r.cx(), r.cy());
        }
        std::vector<service_event> got = ads.take_events();
        EXPECT_EQ(ads.active(), !c.closes);
        ASSERT_EQ(got.size(), c.closes ? 1u : 0u);
        if (c.closes) {
            EXPECT_EQ(got[0].type, ev::consent_form_closed);
            EXPECT_EQ(ads.consent_accepted(), c.accepted);
            // Declining ends in obtained as well: the status says that the question was answered,
            // consent_accepted() says how.
            EXPECT_EQ(ads.consent_status(), consent::obtained);
        }
    }
}

TEST(AdsService, AdvertClosesOnlyAfterItsCountdown) {
    ads_script s;
    s.load_delay_steps = 1;
    // 120 steps are shown as two seconds, which makes 60 steps a second.
    s.close_delay_steps = 120;
    ads_service ads(s);
    ads.set_interstitial_unit("unit-1");
    ads.init();
    ads.load_interstitial();
    ads.step();
    ads.take_events();
    ads.show_interstitial();
    ui_box x = ads.close_box();

    {
        testing::test_canvas c;
        ads.draw(c);
        EXPECT_TRUE(c.drew("2"));  // two seconds to go
        EXPECT_FALSE(c.off_canvas);
    }
    // One of the 120 steps is left, so the countdown must still read 1; closing is allowed only
    // once it reads 0.
    for (int i = 0; i < 119; ++i) ads.step();
    EXPECT_EQ(ads.close_countdown(), 1);
    // Neither the close box nor the back key may work yet, and the refused attempts must not queue
    // a callback.
    ads.press(x.cx(), x.cy());
    ads.release(x.cx(), x.cy());
    ads.key("back");
    EXPECT_TRUE(ads.active());
    EXPECT_TRUE(ads.take_events().empty());

    ads.step();
    EXPECT_EQ(ads.close_countdown(), 0);
    ads.press(x.cx(), x.cy());
    ads.release(x.cx(), x.cy());
    EXPECT_FALSE(ads.active());
    std::vector<service_event> got = ads.take_events();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, ev::interstitial_closed);
    EXPECT_FALSE(ads.interstitial_loaded());
}

TEST(AdsService, HeadlessModalsCloseByThemselves) {
    ads_script s = headless();
    s.auto_close_steps = 5;
    // The form that closes by itself must then count as declined.
    s.auto_accept = false;
    s.consent_delay_steps = 1;
    ads_service ads(s);
    ads.init();
    ads.consent_request_update(3);
    ads.step();
    ads.consent_load_form();
    ads.step();
    ads.take_events();
    ads.consent_show_form();
    // With auto_close_steps at 5 the form is still up after five steps and closes at the sixth.
    for (int i = 0; i < 5; ++i) ads.step();
    EXPECT_TRUE(ads.active());
    ads.step();
    EXPECT_FALSE(ads.active());
    EXPECT_FALSE(ads.consent_accepted());
    EXPECT_EQ(ads.take_events().size(), 1u);
}

TEST(AdsService, AdvertAskedForDuringTheFormFollowsIt) {
    ads_script s;
    s.consent_delay_steps = 1;
    s.load_delay_steps = 1;
    // No countdown, so the back key can close the advert below without a step in between.
    s.close_delay_steps = 0;
    ads_service ads(s);
    ads.set_interstitial_unit("unit-1");
    ads.init();
    ads.consent_request_update(3);
    ads.load_interstitial();
    ads.step();
    ads.consent_load_form();
    ads.step();
    ads.take_events();
    ads.consent_show_form();
    // The form keeps the screen; the advert is reserved at once and opens when the form closes.
    ads.show_interstitial();
    EXPECT_FALSE(ads.interstitial_loaded());  // promised to this showing already
    ui_box no = ads.decline_box();
    ads.press(no.cx(), no.cy());
    // Declining closes the form and brings up the advert within this call, with no step() needed.
    ads.release(no.cx(), no.cy());
    ASSERT_TRUE(ads.active());  // now the advert
    ads.key("back");
    EXPECT_FALSE(ads.active());
    std::vector<ev> got;
    for (auto e : ads.take_events()) got.push_back(e.type);
    EXPECT_EQ(got, (std::vector<ev>{ev::consent_form_closed, ev::interstitial_closed}));
}

TEST(AdsService, DrawsEachModalOnTheCanvas) {
    ads_script s;
    s.consent_delay_steps = 1;
    s.load_delay_steps = 1;
    ads_service ads(s);
    {
        testing::test_canvas idle;
        ads.draw(idle);
        // With no modal up the service must draw nothing at all, neither shapes nor texts.
        EXPECT_EQ(idle.shapes + int(idle.texts.size()), 0);
    }
    ads.set_interstitial_unit("unit-1");
    ads.init();
    ads.consent_request_update(3);
    ads.step();
    ads.consent_load_form();
    // Both delays are 1, so the form and the advert are ready after the same step.
    ads.load_interstitial();
    ads.step();
    ads.consent_show_form();
    testing::test_canvas form;
    ads.draw(form);
    EXPECT_TRUE(form.drew("Accept"));
    EXPECT_TRUE(form.drew("Decline"));
    EXPECT_FALSE(form.off_canvas);

    // Declines the form, which frees the screen for the advert on the next line.
    ads.key("back");
    ads.show_interstitial();
    for (int i = 0; i < s.close_delay_steps; ++i) ads.step();
    testing::test_canvas advert;
    ads.draw(advert);
    EXPECT_TRUE(advert.drew("Quillvale"));
    EXPECT_FALSE(advert.off_canvas);
}

}  // namespace
}  // namespace qv
