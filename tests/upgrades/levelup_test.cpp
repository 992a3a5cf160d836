/*
 * Tests how experience becomes levels and how a perk is chosen. check_lvl_up spends the XP, pauses
 * play and opens a show_levelup overlay, which creates three cards a step later; releasing on a
 * fully visible card takes its perk, closes the overlay and either resumes play or leads to the
 * next level. The Perks tests call the table functions on a bare store record, or draw_offer on an
 * overlay created by hand. The card tests depend on step counts, because texts, opacity and the
 * taking of a card all need time.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "upgrades/levelup.h"
#include "upgrades/perks.h"
#include "upgrades_fixture.h"

namespace qv {
namespace {

using test::upgrades_fixture;

// Inherits the base constructors so that a test can pass its own random seed, as the offer test
// does.
struct levelup : upgrades_fixture {
    using upgrades_fixture::upgrades_fixture;
    // Lists the live cards in the order the game visits them. The pointers hold only while the
    // cards exist, and the list is empty until the overlay has had its first step, so indexing it
    // earlier is not allowed.
    std::vector<btn_lvl_upgrade*> cards() {
        std::vector<btn_lvl_upgrade*> out;
        g->each<btn_lvl_upgrade>([&](btn_lvl_upgrade& b) { out.push_back(&b); });
        return out;
    }
    // Releases on a card (a press elsewhere first, so only the release lands on it).
    void release_on(const btn_lvl_upgrade& b) {
        press(b.x, b.y);
        steps(1);
        release(b.x, b.y);
        // Press and release each get their own step. The choice itself takes effect later, so
        // tests run a few more steps before they look at the result.
        steps(1);
    }
};

TEST(ExperienceCurve, ThresholdsFromLevelTwoUp) {
    // The four values fit 25 * (level + 1): level 2 gives 75 and level 10 gives 275.
    EXPECT_EQ(next_level_after(2), 75);
    EXPECT_EQ(next_level_after(3), 100);
    EXPECT_EQ(next_level_after(4), 125);
    EXPECT_EQ(next_level_after(10), 275);
}

TEST(LevelUp, TwentyFiveExperienceGivesLevelTwoAndTwentyFourNothing) {
    levelup f;
    // A new record needs 25 XP for level 2, so 24 is the highest amount that must do nothing.
    f.s().xp = 24;
    check_lvl_up(*f.g);
    EXPECT_FALSE(f.g->exists<show_levelup>());
    EXPECT_EQ(f.run->play.paused, false);
    f.s().xp = 25;
    check_lvl_up(*f.g);
    EXPECT_TRUE(f.g->exists<show_levelup>());
    EXPECT_EQ(f.run->play.paused, true);
    EXPECT_EQ(f.s().level, 2);
    // The price of the level is subtracted: 25 - 25 leaves 0.
    EXPECT_EQ(f.s().xp, 0);
    EXPECT_EQ(f.s().next_level, 75);
    EXPECT_EQ(f.sound.count("sfx_levelup"), 1);
    EXPECT_EQ(f.g->count<effect_confetti>(), 500);
    // The offer comes one step later: three cards, first id on top.
    EXPECT_TRUE(f.cards().empty());
    f.steps(1);
    auto cards = f.cards();
    ASSERT_EQ(cards.size(), 3u);
    // A smaller y is higher on the screen, so the cards run from top to bottom in visiting order.
    EXPECT_LT(cards[0]->y, cards[1]->y);
    EXPECT_LT(cards[1]->y, cards[2]->y);
}

TEST(LevelUp, TempleCardPaysGoldOnEveryLevel) {
    levelup f;
    // The card counts through its id in a slot, and its level sets the payment: 75 gold at level
    // 2. The same sum must reach gold_earned as well as gold.
    f.s().card_slot_3 = 11;
    f.s().card_lvl_temple = 2;
    f.s().xp = 25;
    check_lvl_up(*f.g);
    EXPECT_EQ(f.s().gold, 75);
    EXPECT_EQ(f.s().gold_earned, 75);
}

TEST(LevelUp, TwoLevelsAtOnceOfferTwoChoicesOneAfterTheOther) {
    levelup f;
    // Enough for exactly two levels: 25 for level 2 leaves 75, which is just the threshold for
    // level 3.
    f.s().xp = 100;
    check_lvl_up(*f.g);
    check_lvl_up(*f.g);  // a second call while the overlay is open waits
    EXPECT_EQ(f.g->count<show_levelup>(), 1);
    // The second call must not spend the remaining 75 XP, or the first choice would be lost behind
    // another overlay.
    EXPECT_EQ(f.s().level, 2);
    EXPECT_EQ(f.s().xp, 75);
    f.steps(25);  // cards fully visible
    f.release_on(*f.cards()[0]);
    // Taking a card is not immediate; these steps let it finish, remove the old overlay and open
    // the next.
    f.steps(3);
    // The first choice is taken; the next overlay is open for level 3.
    EXPECT_EQ(f.s().level, 3);
    EXPECT_EQ(f.s().xp, 0);
    EXPECT_EQ(f.s().next_level, 100);
    // Exactly one overlay: the first is gone by the time the second opens, and play stays paused
    // between them.
    EXPECT_EQ(f.g->count<show_levelup>(), 1);
    EXPECT_EQ(f.run->play.paused, true);
    EXPECT_EQ(f.sound.count("sfx_upgrade"), 1);
    EXPECT_EQ(f.sound.count("sfx_levelup"), 2);
    EXPECT_EQ(f.g->count<effect_confetti>(), 500);  // the first overlay's went with it
    // The second set of cards fades in from the start again, so it needs the same wait before a
    // release counts.
    f.steps(25);
    f.release_on(*f.cards()[1]);
    f.steps(3);
    // With no XP left, the last choice clears overlay, cards and confetti together and play goes
    // on.
    EXPECT_FALSE(f.g->exists<show_levelup>());
    EXPECT_FALSE(f.g->exists<btn_lvl_upgrade>());
    EXPECT_FALSE(f.g->exists<effect_confetti>());
    EXPECT_EQ(f.run->play.paused, false);
}

TEST(LevelUp, ReleaseBeforeTheCardIsFullyVisibleTakesNothing) {
    levelup f;
    f.s().xp = 25;
    check_lvl_up(*f.g);
    f.steps(2);
    // The same pointer is used for both releases, so the refused card must stay alive.
    btn_lvl_upgrade* card = f.cards()[0];
    const double perks_before = f.s().perk_lvl_brawn + f.s().perk_lvl_miner;
    f.release_on(*card);  // a few steps in: far from opaque when its timer fires
    // Gives the release time to be judged, so the checks below see a real refusal and not a choice
    // still on its way.
    f.steps(4);
    EXPECT_EQ(f.run->play.paused, true);
    EXPECT_TRUE(f.g->exists<show_levelup>());
    EXPECT_EQ(f.sound.count("sfx_upgrade"), 0);
    EXPECT_EQ(f.sound.count("sfx_click"), 0);  // perk cards never click
    EXPECT_EQ(f.s().perk_lvl_brawn + f.s().perk_lvl_miner, perks_before);
    // Once it is opaque, a second release takes it.
    f.steps(20);
    f.release_on(*card);
    f.steps(3);
    EXPECT_EQ(f.run->play.paused, false);
    EXPECT_EQ(f.sound.count("sfx_upgrade"), 1);
}

TEST(LevelUp, CardTextsAreFilledThreeStepsInAndOpacityRisesToOne) {
    levelup f;
    // A card made without an overlay, so that its timing can be tested alone. Its id is set after
    // creation, which works because the texts are filled only on the third step.
    auto& b = f.g->create<btn_lvl_upgrade>(240, 300);
    f.run->play.paused = true;
    b.my_id = 1;
    f.s().perk_lvl_brawn = 2;
    f.steps(2);
    EXPECT_EQ(b.myHeader, "");
    f.steps(1);
    EXPECT_EQ(b.myHeader, "Brawn");
    // Brawn's gain grows with the level already held, 3 + level, so level 2 offers +5.
    EXPECT_EQ(b.myInfo, "Gain +5 Attack Damage");
    EXPECT_EQ(b.myLevel, "Level 2>3");
    EXPECT_EQ(b.isNew, 0);
    f.steps(30);
    // After 33 steps in all the opacity has reached 1 and must not have gone past it.
    EXPECT_DOUBLE_EQ(b.image_alpha, 1);
}

TEST(LevelUp, CardInfoInWhiteOverTheUsualShadow) {
    levelup f;
    f.run->play.paused = true;
    auto& b = f.g->create<btn_lvl_upgrade>(240, 300);
    // Miner at level 0, whose gain is 25 gems.
    b.my_id = 7;
    f.steps(3);
    EXPECT_TRUE(f.shadowed(f.frame(), "Gain +25 Gems", rgba{255, 255, 255, 255}));
}

TEST(LevelUp, AnEmptySlotTakenChangesNothingButResumes) {
    levelup f;
    f.run->play.paused = true;
    auto& b = f.g->create<btn_lvl_upgrade>(240, 300);
    b.my_id = 0;
    f.steps(25);
    EXPECT_EQ(b.myHeader, "Slot Empty");
    // A full copy of the record, so the comparison is with the state just before the release.
    const store_record before = f.s();
    f.release_on(b);
    f.steps(3);
    // Even an empty card must end the pause, or a player who picked one could not go on.
    EXPECT_EQ(f.run->play.paused, false);
    EXPECT_EQ(f.s().attack_damage, before.attack_damage);
    EXPECT_EQ(f.s().gems, before.gems);
}

TEST(Perks, OfferTexts) {
    store_record s;
    struct row {
        int id;
        double level;
        const char *header, *info, *level_text;
        bool is_new;
    };
    const std::vector<row> rows = {
        {7, 0, "Miner", "Gain +25 Gems", "Level 0>1", true},
        {11, 3, "Flawless", "+40 Gold Each Day Undamaged", "Level 3>4", false},
        {12, 0, "Tutor", "+10 XP each day.", "Level 0>1", true},
        {13, 1, "Boss Slayer", "Deal +10 damage to Bosses", "Level 1>2", false},
        {14, 0, "Limit Break", "Every 5th Arrow +10 damage", "Level 0>1", true},
        {15, 4, "Greenthumb", "Crops get +25% Seed Drop", "Level 4>5", false},
        {16, 0, "Zen", "Increases XP earned when\nHarvesting Crops", "Level 0>1", true},
        {1, 0, "Brawn", "Gain +3 Attack Damage", "Level 0>1", true},
        {2, 1, "Toughskin", "Gain +.5% Defense", "Level 1>2", false},
        {3, 0, "Swift", "Gain +.10 Attack Speed", "Level 0>1", true},
        {4, 2, "Mended", "Gain +2 Regen", "Level 2>3", false},
        {5, 49, "Iron Walls", "Gain +20 Max HP", "Level 49>50", false},
        {6, 0, "Sharpshooter", "Gain +.5% Critical Chance", "Level 0>1", true},
        {7, 24, "Miner", "Gain +145 Gems", "Level 24>25", false},
        {8, 0, "Heavy Hitter", "Gain +2 Knockback", "Level 0>1", true},
        {9, 0, "Snake Eyes", "Gain +.5% Luck", "Level 0>1", true},
        {10, 1, "Wisdom", "Souls worth +1 XP", "Level 1>2", false},
        {17, 0, "Fungi", "More Mushrooms Spawn", "Level 0>1", true},
        {0, 0, "Slot Empty", "", "", false},
    };
    for (const row& r : rows) {
        // Id 0 has no table row, so no level is set for it. The record is shared by all rows,
        // which is fine because each sets its own perk's level first; Miner appears twice, at 0
        // and at 24 (25 + 5 * 24 = 145 gems).
        if (const perk_row* p = perk_row_of(r.id)) s.*p->level = r.level;
        const perk_offer o = perk_offer_of(s, r.id);
        EXPECT_EQ(o.header, r.header) << r.id;
        EXPECT_EQ(o.info, r.info) << r.id;
        EXPECT_EQ(o.level_text, r.level_text) << r.id;
        EXPECT_EQ(o.is_new, r.is_new) << r.id;
    }
}

TEST(Perks, EffectsWhenTaken) {
    store_record s;
    s.perk_lvl_brawn = 2;
    level_upgrade(s, 1);
    // The gain is worked out from the level before the purchase: 3 + 2 = 5, and only then does the
    // level become 3. Using the new level would give 6.
    EXPECT_EQ(s.attack_damage, 5 + 5);
    EXPECT_EQ(s.perk_lvl_brawn, 3);
    const double gems = s.gems;
    level_upgrade(s, 7);
    EXPECT_EQ(s.gems, gems + 25);
    const double hp = s.hp, maxhp = s.maxhp;
    level_upgrade(s, 5);
    EXPECT_EQ(s.maxhp, maxhp + 20);
    EXPECT_EQ(s.hp, hp);  // Iron Walls raises the maximum only
    level_upgrade(s, 3);
    EXPECT_DOUBLE_EQ(s.attack_speed, 1.1);
    level_upgrade(s, 10);
    EXPECT_EQ(s.perk_lvl_wisdom, 1);
    // An empty slot changes nothing.
    const store_record before = s;
    // Neither 0 nor 18 belongs to a perk, as the ids run from 1 to 17, so both calls must leave
    // the record alone.
    level_upgrade(s, 0);
    level_upgrade(s, 18);
    EXPECT_EQ(s.attack_damage, before.attack_damage);
    EXPECT_EQ(s.perk_lvl_brawn, before.perk_lvl_brawn);
}

// Each perk taken at level 2: its level rises by one, and only its own stat moves, by its amount.
TEST(Perks, EveryPerkRaisesItsLevelAndOnlyItsOwnStat) {
    using S = store_record;
    struct row {
        int id;
        double S::*stat;  // null: read elsewhere by its level
        double gain;
    };
    // The gains are those at level 2. Only two depend on the level: Brawn with 3 + 2 = 5 and Miner
    // with 25 + 5 * 2 = 35.
    const std::vector<row> rows = {
        {1, &S::attack_damage, 5}, {2, &S::defense, 0.5}, {3, &S::attack_speed, 0.1},
        {4, &S::regen, 2},         {5, &S::maxhp, 20},    {6, &S::critical_chance, 0.5},
        {7, &S::gems, 35},         {8, &S::knockback, 2}, {9, &S::luck, 0.5},
        {10, nullptr, 0},          {11, nullptr, 0},      {12, nullptr, 0},
        {13, nullptr, 0},          {14, nullptr, 0},      {15, nullptr, 0},
        {16, nullptr, 0},          {17, nullptr, 0},
    };
    // A perk added to the table without a row here fails at once.
    ASSERT_EQ(rows.size(), perk_rows.size());
    // Also watches hp, gold and xp, which no row names, so a perk that touches one of them by
    // mistake is caught.
    const std::vector<double S::*> stats = {&S::attack_damage, &S::defense,
                                            &S::attack_speed,  &S::regen,
                                            &S::maxhp,         &S::critical_chance,
                                            &S::gems,          &S::knockback,
                                            &S::luck,          &S::hp,
                                            &S::gold,          &S::xp};
    for (const row& r : rows) {
        store_record s;
        const perk_row& p = *perk_row_of(r.id);
        s.*p.level = 2;
        const store_record before = s;
        level_upgrade(s, r.id);
        EXPECT_EQ(s.*p.level, 3) << p.header;
        for (double S::*f : stats) {
            // Compares member pointers: only the perk's own stat expects a gain. A null stat
            // matches nothing, so such a perk must leave the whole list unchanged.
            const double want = before.*f + (f == r.stat ? r.gain : 0);
            // A tolerance is needed because steps such as 0.1 have no exact binary value.
            EXPECT_NEAR(s.*f, want, 1e-9) << p.header;
        }
    }
}

TEST(Perks, NeverOfferedAgainAtTheirMaximum) {
    struct row {
        int id;
        double max;
    };
    const std::vector<row> rows = {{2, 3},  {3, 3},   {4, 3},     {6, 3},      {8, 3},     {9, 3},
                                   {17, 3}, {10, 2},  {15, 5},    {16, 7},     {12, 10},   {7, 25},
                                   {5, 50}, {11, 50}, {1, 99999}, {13, 99999}, {14, 99999}};
    ASSERT_EQ(rows.size(), perk_rows.size());
    for (const row& r : rows) {
        store_record s;
        const perk_row& p = *perk_row_of(r.id);
        // Checks both sides of the limit: one level below the maximum is still on offer, the
        // maximum itself is not.
        s.*p.level = r.max - 1;
        EXPECT_TRUE(check_lvl_valid(s, r.id)) << p.header;
        s.*p.level = r.max;
        EXPECT_FALSE(check_lvl_valid(s, r.id)) << p.header;
    }
    store_record s;
    // An id without a perk has no maximum to reach and counts as valid, which lets 0 serve as the
    // empty slot.
    EXPECT_TRUE(check_lvl_valid(s, 0));
    EXPECT_TRUE(check_lvl_valid(s, 42));
}

// With nearly every perk used up, the offer must still find three different valid ids.
TEST(Perks, ThreeOffersAlwaysDifferAndAreValid) {
    // The offer is random, so forty seeds are tried to reach many orders of drawing.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        levelup f(seed);
        // Every perk is set to its maximum, then three are reopened, leaving just enough for an
        // offer without repeats.
        for (const perk_row& p : perk_rows) f.s().*p.level = p.max_level;
        f.s().perk_lvl_brawn = 0;
        f.s().perk_lvl_bossslayer = 0;
        f.s().perk_lvl_limitbreak = 0;
        auto& o = f.g->create<show_levelup>(0, 0);
        // Called directly, so the slots can be read without waiting for the overlay's first step.
        o.draw_offer();
        // A set drops duplicates, so its size is 3 only if the three slots differ.
        const std::set<double> ids{o.slot_1, o.slot_2, o.slot_3};
        EXPECT_EQ(ids.size(), 3u) << seed;
        for (double id : ids) {
            EXPECT_TRUE(check_lvl_valid(f.s(), static_cast<int>(id))) << id;
            EXPECT_GE(id, 0);
            EXPECT_LE(id, 17);
        }
    }
}

// Should every perk but two run out, the third card is an empty slot rather than a hang.
TEST(Perks, FewerThanThreePerksLeftGiveAnEmptySlot) {
    levelup f;
    for (const perk_row& p : perk_rows) f.s().*p.level = p.max_level;
    f.s().perk_lvl_brawn = 0;
    f.s().perk_lvl_zen = 0;
    auto& o = f.g->create<show_levelup>(0, 0);
    o.draw_offer();
    // Compared as a set because either perk may be drawn first. The empty slot, however, must be
    // the third one.
    EXPECT_EQ((std::set<double>{o.slot_1, o.slot_2}), (std::set<double>{1, 16}));
    EXPECT_EQ(o.slot_3, 0);
}

}  // namespace
}  // namespace qv
