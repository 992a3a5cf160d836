// The screens around the runs: the title's load and its first taps, the story's scenes and
// tap timing, the home menu's music and starter kit, and the credits' falling gems.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/credits.h"
#include "menus/menu_fixture.h"
#include "platform/language.h"
#include "run/story.h"
#include "run/title.h"
#include "state/fields.h"
#include "state/save.h"
#include "ui/draw_text.h"

namespace qv {
namespace {

using test::menu_fixture;

bool alive_serial(game& g, long long serial) {
    for (const auto& e : g.instances())
        if (e && e->alive() && e->serial() == serial) return true;
    return false;
}

int plays_of(const test::recording_audio& a, std::string_view name) {
    return int(
        std::count_if(a.log.begin(), a.log.end(), [&](const auto& p) { return p.name == name; }));
}

// ---- title ----

TEST(Title, LoadsOneStepAfterOpeningAndTakesTapsFiveStepsLater) {
    menu_fixture f;  // the program has just started: the title stands, nothing loaded yet
    store_record saved;
    start_store(saved);
    saved.gems = 77, saved.total_runs = 2;
    save_game(saved, f.disk);
    ASSERT_EQ(f.room(), "rm_title");
    EXPECT_NE(f.s().gems, 77);
    f.steps(1);
    EXPECT_EQ(f.s().gems, 77);
    EXPECT_EQ(plays_of(f.sound, "bgm_title"), 1);
    // Taps in the first five steps after the load do nothing.
    f.tap(240, 640);
    f.tap(240, 640);
    EXPECT_EQ(f.room(), "rm_title");
    f.steps(2);
    f.tap(240, 640);
    EXPECT_EQ(f.room(), "rm_menu_home");
    // The title's music goes on into the home menu.
    EXPECT_EQ(plays_of(f.sound, "bgm_title"), 1);
    EXPECT_TRUE(f.sound.is_playing("bgm_title"));
}

TEST(Title, TheHomeMenuStartsTheTitleMusicWhenComingFromElsewhere) {
    menu_fixture f;
    f.enter("rm_maingame");
    ASSERT_FALSE(f.sound.is_playing("bgm_title"));
    f.enter("rm_menu_home");
    EXPECT_TRUE(f.sound.is_playing("bgm_title"));
}

// ---- story ----

struct story_fixture : menu_fixture {
    story_controller* c = nullptr;
    story_fixture() {
        enter("rm_story_intro", 0);
        c = g->first<story_controller>();
    }
    int scene() const { return int(c->scene); }
    // A tap, then the scene change it brings 15 steps after it.
    void next() {
        tap(240, 400);
        steps(14);
    }
};

TEST(Story, ATapCountsOnlyAfter15StepsAndTheSceneChanges15StepsAfterTheLastTap) {
    story_fixture f;
    ASSERT_NE(f.c, nullptr);
    EXPECT_EQ(f.s().story_scene, 0);
    EXPECT_EQ(plays_of(f.sound, "bgm_story"), 1);
    f.tap(240, 400);  // too early
    f.steps(40);
    EXPECT_EQ(f.scene(), 0);
    // A burst of taps: the change waits for the last of them.
    for (int i = 0; i < 4; ++i) {
        f.tap(240, 400);
        f.steps(6);
        EXPECT_EQ(f.scene(), 0);
    }
    f.tap(240, 400);
    f.steps(12);
    EXPECT_EQ(f.scene(), 0);
    f.steps(2);
    EXPECT_EQ(f.scene(), 1);
    EXPECT_LT(f.c->box_alpha, 0) << "the new text fades in from -1";
    f.steps(40);
    EXPECT_GE(f.c->box_alpha, 1);
}

TEST(Story, WalkersAndBackdropsComeWithTheirScenesAndTheEndSavesAndStartsTheRun) {
    story_fixture f;
    // Every scene has a picture behind it, the night of the fire as much as the woods.
    const char* pictures[] = {"spr_story_bells", "spr_story_hunt",  "spr_story_gate",
                              "spr_story_hill",  "spr_story_woods", "spr_story_burningvillage",
                              "spr_story_woods"};
    auto backdrop = [&] {
        story_backdrop* b = f.g->first<story_backdrop>();
        return b && b->sprite ? b->sprite->name : std::string("(none)");
    };
    f.steps(15);
    EXPECT_EQ(backdrop(), pictures[0]);
    f.next();
    ASSERT_EQ(f.scene(), 1);
    EXPECT_EQ(f.count("story_knight"), 1);
    EXPECT_EQ(backdrop(), pictures[1]);
    f.next();
    ASSERT_EQ(f.scene(), 2);
    EXPECT_EQ(f.count("story_bonesy"), 4);
    f.g->each<story_bonesy>([](story_bonesy& b) { EXPECT_LT(b.image_xscale, 0); });
    EXPECT_EQ(backdrop(), pictures[2]);
    f.next();
    EXPECT_EQ(backdrop(), pictures[3]);
    f.next();
    ASSERT_EQ(f.scene(), 4);
    EXPECT_EQ(f.count("story_knight") + f.count("story_bonesy"), 0);
    for (int scene = 4; scene <= 6; ++scene) {
        f.steps(1);
        EXPECT_EQ(backdrop(), pictures[scene]) << scene;
        if (scene < 6) f.next();
    }
    EXPECT_EQ(f.count("story_backdrop"), 1);
    f.next();
    ASSERT_EQ(f.scene(), 7);
    f.steps(30);
    EXPECT_EQ(backdrop(), pictures[6]) << "the last picture stays under the fade";
    EXPECT_EQ(f.room(), "rm_story_intro") << "the fade takes about 40 steps";
    f.steps(15);
    EXPECT_EQ(f.room(), "rm_maingame");
    EXPECT_EQ(f.s().story_scene, 1);
    EXPECT_TRUE(f.disk.read("savegame.ini").has_value());
}

// Over the burning village and the woods the reminder must still read: it stands on a dark
// patch that holds the whole text.
TEST(Story, TheTapReminderStandsOnADarkPatch) {
    story_fixture f;
    f.steps(15);
    for (int i = 0; i < 5; ++i) f.next();
    ASSERT_EQ(f.scene(), 5);
    f.steps(45);
    recording_renderer r(f.fonts);
    f.c->on_draw(r);
    const draw_call* patch = nullptr;
    const draw_call* hint = nullptr;
    for (const draw_call& c : r.calls()) {
        if (c.k == draw_call::what::rect && !c.outline && c.colors.tl == colours::black) patch = &c;
        if (c.k == draw_call::what::text && c.name == "Tap to continue") hint = &c;
    }
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(patch, nullptr);
    EXPECT_LT(patch, hint) << "drawn under the text";
    const double half = f.fonts.text_width(hint->font, hint->name) / 2;
    EXPECT_LE(patch->x1, hint->x1 - half);
    EXPECT_GE(patch->x2, hint->x1 + half + 2);
    EXPECT_GE(patch->alpha, 0.5);
}

TEST(Story, TheSevenScenesAreToldInOrder) {
    for (int i = 0; i < story_scenes; ++i) EXPECT_FALSE(story_text(i).empty()) << i;
    EXPECT_TRUE(story_text(story_scenes).empty());
    EXPECT_NE(story_text(0).find("burn"), std::string_view::npos);
    EXPECT_NE(story_text(6).find("tower"), std::string_view::npos);
}

// ---- the starter kit ----

class stand_in_starter_pack : public entity {};

TEST(HomeMenu, TheStarterKitComesOnceASave) {
    menu_fixture f;
    if (!kinds().find("starter_pack")) kinds().add<stand_in_starter_pack, entity>("starter_pack");
    f.enter("rm_menu_home");
    EXPECT_EQ(f.count("starter_pack"), 1);
    EXPECT_EQ(f.s().starterpack, 1);
    f.enter("rm_menu_credits");
    f.enter("rm_menu_home");
    EXPECT_EQ(f.count("starter_pack"), 0);
    // Erased progress brings it again.
    reset_progress(f.s());
    f.enter("rm_menu_home");
    EXPECT_EQ(f.count("starter_pack"), 1);
}

TEST(HomeMenu, EverySubMenuButtonIsThere) {
    menu_fixture f;
    f.enter("rm_menu_home");
    for (const char* kind : {"btn_start_run", "btn_permupgrades", "btn_cards", "btn_inventory",
                             "btn_bestiary", "btn_statistics", "btn_settings", "btn_credits"})
        EXPECT_EQ(f.count(kind), 1) << kind;
}

// ---- credits ----

TEST(Credits, GemsFallFrom30StepsOnAndTheFirstEverCaughtIsASecret) {
    menu_fixture f;
    f.s().gems = 10;
    f.enter("rm_menu_credits", 0);
    f.steps(28);
    EXPECT_EQ(f.count("menu_gem"), 0);
    f.steps(2);
    ASSERT_EQ(f.count("menu_gem"), 1);
    entity* gem = f.first("menu_gem");
    EXPECT_GE(gem->x, 40);
    EXPECT_LE(gem->x, 440);
    EXPECT_LT(gem->y, -40);
    // A finger resting on the gem's way catches it.
    const long long first = gem->serial();
    f.hold(gem->x, 300, 160);
    EXPECT_FALSE(alive_serial(*f.g, first));
    EXPECT_EQ(f.s().gems, 11);
    EXPECT_EQ(f.s().secrets, 1);
    EXPECT_EQ(f.s().secret_creditgem, 1);
    EXPECT_GE(plays_of(f.sound, "sfx_enemy_die"), 1);
    // More gems keep coming; a second catch pays a gem but no second secret.
    f.steps(160);
    entity* next = f.first("menu_gem");
    ASSERT_NE(next, nullptr);
    f.hold(next->x, next->y + 60, 40);
    EXPECT_GE(f.s().gems, 12);
    EXPECT_EQ(f.s().secrets, 1);
}

TEST(Credits, AGemNobodyCatchesFallsOffAndIsRemoved) {
    menu_fixture f;
    f.enter("rm_menu_credits", 0);
    f.steps(31);
    entity* gem = f.first("menu_gem");
    ASSERT_NE(gem, nullptr);
    const long long serial = gem->serial();
    f.steps(300);
    EXPECT_TRUE(alive_serial(*f.g, serial)) << "still falling below the screen";
    f.steps(100);
    EXPECT_FALSE(alive_serial(*f.g, serial));
    EXPECT_EQ(f.s().secrets, 0);
}

TEST(Credits, EveryRoleLineHasAName) {
    EXPECT_EQ(credit_lines().size(), 9u);
    for (const credit_line& c : credit_lines()) EXPECT_NE(std::string(c.name), "");
    EXPECT_EQ(fill(credit_lines().back().role, {credit_lines().back().name}),
              "Special thanks to Discord Community");
}

}  // namespace
}  // namespace qv
