/*
 * Drives the code button of the settings screen through its text dialog and checks what a word
 * pays, which flag it sets and what reaches the disk. The screen fixture taps the button, answers
 * the dialog and steps the game, after which a test compares the live store with earlier amounts
 * or with a record loaded afresh from storage. Two tests go round the dialog: one hands results
 * straight to the button, the other redeems a word directly under many seeds. The closing tests
 * tap the link buttons and read back which pages the browser was asked to open.
 */
#include "menus/bonus_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "menus/outside_links.h"
#include "state/fields.h"
#include "state/save.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::menu_fixture;

// The settings screen, where the code button stands.
struct code_screen : menu_fixture {
    // The random-gems test passes a different seed on each round to get different draws; the other
    // tests keep 1.
    explicit code_screen(std::uint64_t seed = 1) : menu_fixture(seed) { enter("rm_menu_settings"); }
    btn_code& button() { return *g->first<btn_code>(); }
    // Taps the button and answers the dialog as the player would.
    void enter_code(const std::string& text) {
        // A failed ASSERT leaves only this helper, so the calling test runs on and may report
        // further mismatches.
        ASSERT_TRUE(tap("btn_code"));
        ASSERT_TRUE(dialog.active());
        EXPECT_EQ(dialog.prompt(), btn_code::prompt);
        EXPECT_EQ(dialog.current_text(), "");
        dialog.answer(text);
        // Callers read the store right after this, so these steps must cover the answer's way to
        // the button and the payment.
        steps(2);
    }
    // Reads the disk into a new record, so a value that was never written shows its starting
    // amount instead of the live one.
    store_record saved() {
        store_record r;
        start_store(r);
        load_game(r, disk);
        return r;
    }
};

TEST(BonusCodes, EachWordPaysOnceWithItsBannerAndIsSaved) {
    struct code_case {
        const char* word;
        // A member pointer lets one loop check gems, seeds and items alike, in the live store and
        // in the saved one.
        double store_record::*prize;
        double amount;  // 0: the random gems
        const char* banner;
    };
    using s = store_record;
    const code_case cases[] = {
        {"mulrex", &s::gems, 200, "Rewarded 200 Gems!"},
        {"bronzewil", &s::gems, 300, "Rewarded 300 Gems!"},
        {"quasp", &s::gems, 0, nullptr},
        {"ferngloam", &s::have_luckyclover, 7, "+7 Lucky Clovers!"},
        {"thimbrack", &s::seed_quickfruit, 10, "+10 Quick Fruit!"},
        {"pewterhold", &s::seed_carrot, 10, "Rewarded 10 Carrots!"},
        {"vostm", &s::seed_wisdomfruit, 10, "+10 Wisdom Berries!"},
        {"snarlpit", &s::have_megapotion, 5, "+5 Mega Potions!"},
        {"gumbrow", &s::have_mirror, 5, "+5 Mirrors!"},
        {"wobblequintex", &s::gems, 500, "Rewarded 500 Gems!"},
    };
    // A code added to the game without a row here fails at this line, since the loop below walks
    // only this table.
    ASSERT_EQ(bonus_codes().size(), std::size(cases));
    for (const code_case& c : cases) {
        SCOPED_TRACE(c.word);
        code_screen f;
        const double before = f.s().*c.prize, earned = f.s().gems_earned;
        f.enter_code(c.word);
        const double paid = f.s().*c.prize - before;
        if (c.amount > 0) {
            EXPECT_EQ(paid, c.amount);
            EXPECT_EQ(f.button().reward, c.amount);
        } else {
            EXPECT_GE(paid, 1);
            EXPECT_LE(paid, 999);
        }
        ASSERT_EQ(f.count("show_reward"), 1);
        // A random prize has no fixed banner, so it is built from the amount just paid: 137 gems
        // give "Rewarded 137 Gems!". The cast to int keeps decimals out of the text.
        const std::string banner =
            c.banner ? c.banner : "Rewarded " + std::to_string(int(paid)) + " Gems!";
        EXPECT_EQ(f.g->first<show_reward>()->myReward.text, banner);
        EXPECT_EQ(f.s().gems_earned, earned);  // a gift, not earned
        const bonus_code* code = find_bonus_code(c.word);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(f.s().*code->flag, 1);
        EXPECT_EQ(f.saved().*code->flag, 1);  // saved at once
        EXPECT_EQ(f.saved().*c.prize, f.s().*c.prize);

        // The second time: nothing, and no message.
        f.steps(400);  // the banner has faded
        // The first banner must be gone, or the count after the second entry could not tell an old
        // banner from a new one.
        ASSERT_EQ(f.count("show_reward"), 0);
        // A copy of the whole record, not a reference, so it keeps the amounts from before the
        // second entry.
        const store_record after = f.s();
        f.enter_code(c.word);
        EXPECT_EQ(f.s().*c.prize, after.*c.prize);
        EXPECT_EQ(f.count("show_reward"), 0);
    }
}

TEST(BonusCodes, OnlyTheExactWordCounts) {
    // Wrong case, a space before, after or inside, a letter missing or doubled, and the mere
    // beginning of a longer code: matching neither trims nor folds case nor accepts a prefix.
    const char* near_misses[] = {"Mulrex",  "MULREX",  "mulrex ", " mulrex", "mulre",
                                 "mulrexx", "mul rex", "wobble",  "code"};
    for (const char* text : near_misses) {
        SCOPED_TRACE(text);
        code_screen f;
        const store_record before = f.s();
        f.enter_code(text);
        EXPECT_EQ(f.button().myResult, text);  // accepted, just not a code
        EXPECT_EQ(f.s().gems, before.gems);
        EXPECT_EQ(f.s().code_mulrex, 0);
        EXPECT_EQ(f.count("show_reward"), 0);
    }
}

TEST(BonusCodes, RandomGemsStayWithinOneTo999) {
    // Both start outside the allowed range, so the first draw replaces them: a first prize of 412
    // makes low and high 412, and later seeds spread them.
    double low = 1000, high = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        code_screen f(seed);
        const double before = f.s().gems;
        EXPECT_GT(redeem_bonus_code(*f.g, "quasp"), 0);
        const double paid = f.s().gems - before;
        // Gems are kept as a double, so a fractional prize would be possible and is ruled out
        // here.
        EXPECT_EQ(paid, std::floor(paid));
        low = std::min(low, paid), high = std::max(high, paid);
    }
    EXPECT_GE(low, 1);
    EXPECT_LE(high, 999);
    EXPECT_LT(low, high);  // it is drawn, not fixed
}

TEST(BonusCodes, OnlyAConfirmedNonEmptyAnswerToItsOwnRequestIsTaken) {
    struct result_case {
        const char* name;
        int id_offset;  // from the button's own request
        dialog_status status;
        std::string text;
        bool taken;
    };
    const result_case cases[] = {
        {"its own confirmed answer", 0, dialog_status::ok, "mulrex", true},
        {"an answer to another request", 1, dialog_status::ok, "mulrex", false},
        {"a cancelled dialog", 0, dialog_status::cancelled, "mulrex", false},
        {"an empty text", 0, dialog_status::ok, "", false},
    };
    for (const result_case& c : cases) {
        SCOPED_TRACE(c.name);
        code_screen f;
        ASSERT_TRUE(f.tap("btn_code"));
        btn_code& b = f.button();
        ASSERT_GT(b.code, 0);
        // A marker that no case sends: if it is still there afterwards, the button ignored the
        // result.
        b.myResult = "earlier";
        dialog_result r;
        // The button's code field holds the id of its open request. With an id of 4, offset 1
        // makes the answer belong to request 5, which the button must refuse.
        r.request_id = int(b.code) + c.id_offset;
        r.status = c.status;
        r.text = c.text;
        b.on_dialog_result(r);
        f.steps(1);
        EXPECT_EQ(b.myResult, c.taken ? c.text : "earlier");
        EXPECT_EQ(f.s().code_mulrex, c.taken ? 1 : 0);
    }
}

TEST(BonusCodes, PlayerCancelsWithBackOrATapOutside) {
    for (const char* way : {"back", "outside", "cancel"}) {
        SCOPED_TRACE(way);
        code_screen f;
        ASSERT_TRUE(f.tap("btn_code"));
        // A valid code is typed first, so a cancel that still passed the text on would pay and set
        // the flag.
        f.g->queue_input({raw_input::kind::text, 0, 0, {}, "mulrex"});
        f.steps(1);
        EXPECT_EQ(f.dialog.current_text(), "mulrex");
        if (std::string(way) == "back") f.key("back");
        if (std::string(way) == "outside") f.tap(10, 10);
        if (std::string(way) == "cancel")
            f.tap(f.dialog.cancel_box().cx(), f.dialog.cancel_box().cy());
        f.steps(2);
        EXPECT_FALSE(f.dialog.active());
        EXPECT_EQ(f.room(), "rm_menu_settings");  // Back closed the dialog, not the screen
        EXPECT_EQ(f.s().code_mulrex, 0);
        EXPECT_EQ(f.button().myResult, "");
    }
    // Typing, Backspace and Enter as the keyboard sends them.
    code_screen f;
    ASSERT_TRUE(f.tap("btn_code"));
    // One letter too many on purpose: Backspace has to turn it into "mulrex" before Return
    // confirms, so the code counts only if both keys work.
    f.g->queue_input({raw_input::kind::text, 0, 0, {}, "mulrexx"});
    f.steps(1);
    f.key("backspace");
    f.key("return");
    f.steps(2);
    EXPECT_EQ(f.s().code_mulrex, 1);
}

// With the accepted word still in the button, erasing progress clears the flags; the same word
// must not pay again until it is typed again.
TEST(BonusCodes, ErasingProgressDoesNotRepayTheWordStillShown) {
    code_screen f;
    f.enter_code("mulrex");
    ASSERT_EQ(f.s().code_mulrex, 1);
    reset_progress(f.s());
    // Read after the reset, so the amount checked below is 200 above whatever the reset left, not
    // above the earlier balance.
    const double gems = f.s().gems;
    f.steps(5);
    EXPECT_EQ(f.s().code_mulrex, 0);
    EXPECT_EQ(f.s().gems, gems);
    f.enter_code("mulrex");
    EXPECT_EQ(f.s().code_mulrex, 1);
    EXPECT_EQ(f.s().gems, gems + 200);
}

TEST(OutsideLinks, CommunityBonusIsPaidOnceAndThePageOpensEveryTime) {
    menu_fixture f;
    f.s().starterpack = 1;  // no starter kit over the home menu's buttons
    f.enter("rm_menu_home");
    ASSERT_TRUE(f.first("btn_discord"));
    EXPECT_TRUE(f.drew("+250 Gems!"));
    const double gems = f.s().gems, earned = f.s().gems_earned;
    // Drops the sounds made on the way into the menu, so the click count below concerns the tap
    // alone.
    f.sound.log.clear();
    f.tap("btn_discord");
    EXPECT_EQ(f.s().gems, gems + 250);
    EXPECT_EQ(f.s().gems_earned, earned);
    EXPECT_EQ(f.s().bonus_discord, 1);
    ASSERT_EQ(f.count("show_reward"), 1);
    EXPECT_EQ(f.g->first<show_reward>()->myReward.text, "Rewarded 250 Gems!");
    // Unlike the rating and privacy buttons tested below, this one gives neither a click nor a
    // press flash.
    EXPECT_EQ(f.sound.count("sfx_click"), 0);
    EXPECT_EQ(f.count("effect_btn_press"), 0);
    f.steps(400);
    EXPECT_FALSE(f.drew("+250 Gems!"));

    f.tap("btn_discord");
    EXPECT_EQ(f.s().gems, gems + 250);
    EXPECT_EQ(f.count("show_reward"), 0);
    // Two entries show that the paying tap opened the page as well, not just the later one.
    const std::vector<std::string> twice = {f.settings.community_page, f.settings.community_page};
    EXPECT_EQ(f.web->opened(), twice);
}

TEST(OutsideLinks, RatingAndPrivacyOpenTheirPagesFromTheReleaseSettings) {
    menu_fixture f;
    f.settings.store_page = "https://example.net/rate-us";
    f.settings.privacy_policy_page = "https://example.net/privacy";
    f.enter("rm_menu_settings");
    f.sound.log.clear();
    ASSERT_TRUE(f.tap("btn_rategame"));
    ASSERT_TRUE(f.tap("btn_privacypolicy"));
    const std::vector<std::string> pages = {"https://example.net/rate-us",
                                            "https://example.net/privacy"};
    EXPECT_EQ(f.web->opened(), pages);
    EXPECT_EQ(f.sound.count("sfx_click"), 2);
    EXPECT_EQ(f.count("effect_btn_press"), 2);
    EXPECT_EQ(f.room(), "rm_menu_settings");
    // A release setting that is no web address is never handed on.
    f.settings.privacy_policy_page = "file:///etc/passwd";
    // Called directly, without a tap; the list still holds just the two pages opened before.
    open_privacy_policy(*f.g);
    EXPECT_EQ(f.web->opened().size(), 2u);
}

}  // namespace
}  // namespace qv
