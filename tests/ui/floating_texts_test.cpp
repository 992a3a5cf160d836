/*
 * Checks the short-lived texts shown for damage, gold, items and rewards. Each test builds its own
 * battle_fixture, creates the texts in it, and either steps the game to measure movement and
 * lifetime or draws into a recording_renderer and inspects the recorded calls. The last test also
 * turns recorded colours into a contrast ratio, using the two helpers above it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "combat/battle_fixture.h"
#include "runtime/access_options.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

using test::battle_fixture;

// Steps until the text has gone, counting the step in which it is removed.
int lifetime(battle_fixture& f, entity& e) {
    // The serial is copied first because the entity may be destroyed during a step; from then on
    // the loop looks for the number and does not touch e.
    const long long serial = e.serial();
    for (int n = 1; n <= 1000; ++n) {
        f.steps(1);
        bool alive = false;
        // A text counts as gone when it is no longer listed, and also when it is still listed but
        // not alive.
        for (const auto& p : f.g->instances())
            if (p->serial() == serial && p->alive()) alive = true;
        if (!alive) return n;
    }
    // Still there after 1000 steps. The caller adds 10 and gets 9, below the smallest min_life of
    // 28, so the test fails.
    return -1;
}

TEST(FloatingTexts, EachLivesAsLongAsItsFadeAndRisesAtItsRate) {
    struct row {
        const char* kind;
        double depth;
        int min_life, max_life;  // about fade / step; the sum of decimal steps may land either side
        double rise;
    };
    const row rows[] = {
        {"effect_show_damage", -10006, 70, 71, 0.2},
        {"effect_show_damage_player", -10006, 70, 71, 0.2},
        {"show_get_gold", -10001, 28, 29, 0.25},
        {"show_get_item", -10010, 180, 181, 0.1},
        {"show_reward", -10101, 250, 251, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        battle_fixture f;
        entity* e = f.make_named(r.kind, 100, 200);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->depth, r.depth);
        // Read after creation, not taken from the 200 passed in, because show_reward moves itself
        // to another height.
        const double y0 = e->y;
        f.steps(10);
        // For a rise of 0.2, ten steps take y from 200 to 198; up is towards smaller y.
        EXPECT_NEAR(e->y, y0 - 10 * r.rise, 1e-9);
        // The ten steps already run belong to the lifetime, so they are added to what remains.
        const int life = 10 + lifetime(f, *e);
        EXPECT_GE(life, r.min_life);
        EXPECT_LE(life, r.max_life);
    }
}

TEST(FloatingTexts, RewardMessageAlwaysStandsMidScreen) {
    battle_fixture f;
    // Asked for y 700, the message must end up at 400 as soon as it is made, before any step.
    auto& r = f.make<show_reward>(50, 700);
    EXPECT_EQ(r.y, 400);
}

// The texts drawn by one entity, in drawing order.
std::vector<draw_call> texts_of(battle_fixture& f, const std::function<void(renderer&)>& draw) {
    recording_renderer rec(f.fonts);
    rec.begin_frame({});
    draw(rec);
    rec.end_frame();
    // The calls are copied out because the recorder ends with this function. Their order is kept,
    // so callers can take index 0 as the shadow and 1 as the text over it.
    std::vector<draw_call> out;
    for (const auto& c : rec.calls())
        if (c.k == draw_call::what::text) out.push_back(c);
    return out;
}

TEST(FloatingTexts, NumbersShowInTheirDefaultText) {
    struct row {
        double value;
        const char* shown;
    };
    // A fraction is shown with two decimals and a whole number with none.
    const row rows[] = {{7.5, "7.50"}, {12, "12"}, {0, "0"}};
    for (const row& r : rows) {
        battle_fixture f;
        auto& dealt = f.make<effect_show_damage>(100, 100);
        dealt.myDamage = r.value;
        auto calls = texts_of(f, [&](renderer& rr) { dealt.on_draw(rr); });
        ASSERT_EQ(calls.size(), 2u);  // the black shadow, then the number
        EXPECT_EQ(calls[0].name, r.shown);
        EXPECT_EQ(calls[1].name, r.shown);
        // The shadow lies 2 units to the right of the number.
        EXPECT_EQ(calls[1].x1 - calls[0].x1, -2);

        auto& item = f.make<show_get_item>(100, 100);
        item.myReward = r.value;
        // This text is drawn from on_late_draw, the other two from on_draw; the recorder holds
        // just what the called handler draws.
        calls = texts_of(f, [&](renderer& rr) { item.on_late_draw(rr); });
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].name, r.shown);

        auto& gold = f.make<show_get_gold>(100, 100);
        gold.myReward = r.value;
        calls = texts_of(f, [&](renderer& rr) { gold.on_draw(rr); });
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].name, std::string("Gold +") + r.shown);
    }
}

TEST(FloatingTexts, DamageTakenIsRedAndDealtIsWhite) {
    battle_fixture f;
    auto& taken = f.make<effect_show_damage_player>(100, 100);
    auto calls = texts_of(f, [&](renderer& r) { taken.on_draw(r); });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].colors.tl, (rgba{0, 0, 0, 255}));
    EXPECT_EQ(calls[1].colors.tl, (rgba{255, 0, 0, 255}));
    auto& dealt = f.make<effect_show_damage>(100, 100);
    calls = texts_of(f, [&](renderer& r) { dealt.on_draw(r); });
    EXPECT_EQ(calls[1].colors.tl, (rgba{255, 255, 255, 255}));
}

TEST(FloatingTexts, TwoRewardMessagesDimTheScreenTwice) {
    battle_fixture f;
    auto& a = f.make<show_reward>(0, 0);
    auto& b = f.make<show_reward>(0, 0);
    a.myReward = "Rewarded 5 Gems!";
    b.myReward = "Rewarded 7 Gems!";
    recording_renderer rec(f.fonts);
    rec.begin_frame({});
    // Draws the whole game, not one handler, so that both messages take part. Two layers at alpha
    // 0.3 leave 0.7 * 0.7 = 0.49 of what lies beneath.
    f.g->draw(rec);
    rec.end_frame();
    int dims = 0;
    for (const auto& c : rec.calls())
        if (c.k == draw_call::what::rect && c.x1 == 0 && c.y1 == 0 && c.x2 == canvas_w &&
            c.y2 == canvas_h && c.alpha == 0.3)
            ++dims;
    EXPECT_EQ(dims, 2);
}

// Relative luminance as WCAG defines it for sRGB. The weights add up to 1, so black gives 0 and
// white 1; alpha is ignored.
double luminance(rgba c) {
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The order of the colours does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21.
double contrast_ratio(rgba a, rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The reward banner's text against its box: with the contrast option it reads at 4.5:1 or
// better; without it the banner keeps the game's own grey box.
TEST(FloatingTexts, RewardBannerReadsAgainstItsBoxWithHighContrast) {
    for (bool contrast : {false, true}) {
        SCOPED_TRACE(contrast);
        battle_fixture f;
        f.g->access().contrast = contrast;
        auto& banner = f.make<show_reward>(0, 0);
        banner.myReward = "Rewarded 22350 Gold!";
        recording_renderer rec(f.fonts);
        rec.begin_frame({});
        banner.on_late_draw(rec);
        rec.end_frame();
        const draw_call* box = nullptr;
        const draw_call* text = nullptr;
        for (const auto& c : rec.calls()) {
            // The left edge at 130 tells the box from the dimming rectangle, which starts at 0. If
            // the banner's layout moves, box stays null and the assertion below stops the test.
            if (c.k == draw_call::what::rect && !c.outline && c.x1 == 130) box = &c;
            if (c.k == draw_call::what::text) text = &c;  // the last one lies on top
        }
        ASSERT_NE(box, nullptr);
        ASSERT_NE(text, nullptr);
        if (contrast) {
            EXPECT_GE(contrast_ratio(text->colors.tl, box->colors.tl), 4.5);
        } else {
            // This grey has a luminance of about 0.216, so even white text on it reaches just 1.05
            // / 0.266, about 3.95; that is why 4.5 is asked for only with the option on.
            EXPECT_EQ(box->colors.tl, (rgba{128, 128, 128, 255}));
        }
    }
}

}  // namespace
}  // namespace qv
