/*
 * Drives the settings buttons the way a player does, with queued presses and releases, and checks
 * what each tap does to the store, the label, the sound and the save file. The fixture owns the
 * services and a game built on them. A test creates controls in that game or opens the settings
 * room, then taps and steps. Results are read from three places: the live store, a record freshly
 * loaded from disk, and the draw calls of a frame. Comparing the first two tells controls that
 * save at once from those that wait for a later save.
 */
#include "menus/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content.h"
#include "platform/backend.h"
#include "platform/recording_renderer.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/runtime_fixture.h"
#include "state/fields.h"
#include "state/save.h"
#include "state/temp_folder.h"
#include "storage/storage.h"

namespace qv {
namespace {

// A menu screen with the settings controls, saving into a folder of its own; with `mixer`, on
// the real mixer (the dummy driver in tests), else on the silent audio that glides alike.
struct settings_fixture {
    // The order of these members matters. The services hold plain pointers to the sprites, fonts,
    // sound and disk, so the game comes last: it is built after them and destroyed before them.
    // The folder likewise stands before the storage that is opened on its path.
    sprite_bank sprites;
    estimated_metrics fonts;
    std::unique_ptr<audio> sound;
    test_support::temp_folder dir;
    storage disk{dir.path()};
    std::unique_ptr<game> g;

    explicit settings_fixture(bool mixer = false)
        : sound(mixer ? make_sdl_audio() : make_silent_audio()) {
        // Content is registered and the sprites are in the bank before the game is built. The game
        // gets empty hooks and is not started, so the store is given its starting values by hand
        // at the end.
        register_content();
        for (const char* name : {"spr_btn_bgm", "spr_btn_sfx", "spr_btn_gamespeed",
                                 "spr_btn_set_colorscheme", "spr_btn_clear_progress"})
            sprites.add(test::square_sprite(name, 40));
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = sound.get();
        svc.disk = &disk;
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, game_hooks{}, 1);
        start_store(g->store());
    }
    store_record& s() { return g->store(); }
    // The mixer has its own update, so stepping the game alone would leave a gain glide standing
    // still. Tests here step through this method for that reason.
    void step() {
        g->step();
        sound->update();  // as the game loop does after each step
    }
    // Takes two steps, one for the press and one for the release, and aims at the entity's own
    // position. The glide checks below count on those two steps having passed.
    void tap(const entity& e) {
        g->queue_input({raw_input::kind::press, e.x, e.y, {}, {}});
        step();
        g->queue_input({raw_input::kind::release, e.x, e.y, {}, {}});
        step();
    }
    // The comma runs the taps strictly left to right, so the second press comes two steps after
    // the first, which the buttons take as a double tap.
    void double_tap(const entity& e) { tap(e), tap(e); }
    // Reads the file back into a new record instead of looking at the live store, so a change that
    // was made but not written out shows up as a difference.
    store_record saved() {
        store_record out;
        load_game(out, disk);
        return out;
    }
    // Draws without stepping, so taking a frame does not move the game on. The calls are returned
    // by value because the recorder ends with this method.
    std::vector<draw_call> frame() {
        recording_renderer rec(fonts);
        g->draw(rec);
        return rec.calls();
    }
};

// Matches a whole text call, not a part of one: "x0.50" is found only if it is drawn as a string
// of its own.
bool draws_text(const std::vector<draw_call>& calls, std::string_view text) {
    return std::any_of(calls.begin(), calls.end(), [&](const draw_call& c) {
        return c.k == draw_call::what::text && c.name == text;
    });
}

// Asks the start-up code for the starting gems, so the erase test follows that value if it
// changes.
double fresh_gems() {
    store_record s;
    start_store(s);
    return s.gems;
}

// One row per switch. The member pointer picks the volume in the store, and the three labels are
// the one before the first step, the one while on and the one while off.
struct switch_case {
    const char* name;
    audio_group group;
    double store_record::*field;
    const char *first, *on, *off;
};

// Returns the base type so that two different switch kinds can be the two arms of one conditional
// expression.
template <class Kind>
def_button& make(settings_fixture& f) {
    return f.g->create<Kind>(240, 400);
}

TEST(SettingsControls, MusicAndSoundSwitchesFlipGlideAndShowTheirState) {
    const switch_case cases[] = {
        {"music", audio_group::music, &store_record::bgm_volume, "BGM", "BGM On", "BGM Off"},
        {"effects", audio_group::sfx, &store_record::sfx_volume, "SFX", "SFX On", "SFX Off"},
    };
    for (const switch_case& c : cases) {
        // A new fixture for each switch, on the real mixer, so the second case does not inherit
        // gains or volumes from the first.
        settings_fixture f(true);
        const audio_group other =
            c.group == audio_group::music ? audio_group::sfx : audio_group::music;
        def_button& b = c.group == audio_group::music ? make<btn_bgm>(f) : make<btn_sfx>(f);
        // The short label stands until the button's first step, which reads the store and adds the
        // state.
        EXPECT_EQ(b.myName, c.first) << c.name;
        f.step();
        EXPECT_EQ(b.myName, c.on);
        EXPECT_EQ(b.greyed_out, 0);

        f.tap(b);
        EXPECT_EQ(f.s().*c.field, 0) << c.name;
        EXPECT_EQ(b.myName, c.off);
        EXPECT_EQ(b.greyed_out, 1);  // greyed out, and still taking taps
        // The gain glides down over 60 ms: the steps nearest to it, not at once.
        const double during = f.sound->gain(c.group);
        // A value strictly between 0 and 1 tells a glide from a jump: 1 would mean nothing had
        // begun, 0 that the sound was cut off at once. Two more steps bring it to rest.
        EXPECT_GT(during, 0) << c.name;
        EXPECT_LT(during, 1) << c.name;
        f.step(), f.step();
        EXPECT_EQ(f.sound->gain(c.group), 0) << c.name;
        EXPECT_EQ(f.sound->gain(other), 1) << c.name;
        // Not saved at once: it waits for the next save.
        EXPECT_EQ(f.saved().*c.field, 1) << c.name;

        f.tap(b);
        f.step(), f.step();
        EXPECT_EQ(f.s().*c.field, 1);
        EXPECT_EQ(b.myName, c.on);
        EXPECT_EQ(f.sound->gain(c.group), 1) << c.name;

        // A stray value from an edited save counts as on, and a tap turns it off.
        f.s().*c.field = 0.5;
        // Flipping by 1 minus the value would turn 0.5 into 0.5 again and the switch would seem
        // stuck. The expected 0 rules that out.
        f.tap(b);
        EXPECT_EQ(f.s().*c.field, 0) << c.name;
    }
}

TEST(SettingsControls, GameSpeedWalksUpToThreeThenStartsAgainAtAQuarter) {
    settings_fixture f;
    def_button& b = make<btn_gamespeed>(f);
    // Starts from the default of 1 and adds 0.25 a tap. After 3 comes 0.25, not 0, so the game
    // never stands still, and twelve taps lead back to 1. Quarters are exact in a double, so plain
    // equality is enough.
    const double walk[] = {1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3, 0.25, 0.5, 0.75, 1};
    for (double want : walk) {
        f.tap(b);
        EXPECT_EQ(f.s().game_speed, want);
    }
    // Written straight into the store with no step before the frame, so the label has to be made
    // from the store at drawing time, with two decimals.
    f.s().game_speed = 0.5;
    const auto calls = f.frame();
    EXPECT_TRUE(draws_text(calls, "Game Speed"));
    EXPECT_TRUE(draws_text(calls, "x0.50"));
    EXPECT_TRUE(draws_text(calls, "Experimental"));
    EXPECT_EQ(f.saved().game_speed, 1);  // not saved at once
}

TEST(SettingsControls, ColourSchemeTapsForwardDoubleTapsBackSavesAndRecoloursEveryButton) {
    // The schemes form a ring from 0 to 20: a tap on 20 gives 0, a double tap on 0 gives 20. For a
    // double tap the wanted value is the end result of both taps, one below the start, as in 5 to
    // 4.
    struct row {
        double from;
        bool double_tap;
        double want;
        const char* name;
    } rows[] = {
        {4, false, 5, "Night Sky"}, {20, false, 0, "Water"}, {0, true, 20, "Night"},
        {5, true, 4, "Dark Sky"},   {1, true, 0, "Water"},
    };
    for (const row& r : rows) {
        settings_fixture f;
        def_button& b = make<btn_set_colorscheme>(f);
        def_button& other = f.g->create<btn_gamespeed>(240, 600);
        f.s().color_scheme = r.from;
        if (r.double_tap)
            f.double_tap(b);
        else
            f.tap(b);
        EXPECT_EQ(f.s().color_scheme, r.want) << "from " << r.from;
        EXPECT_EQ(f.saved().color_scheme, r.want) << "saved at once";
        const auto calls = f.frame();
        EXPECT_TRUE(draws_text(calls, r.name)) << r.name;
        // The other button's background already wears the new scheme.
        const box ob = other.rect();
        const gradient want = scheme_of(r.want).corners;
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [&](const draw_call& c) {
                                    // The rectangle is picked out by the other button's left and
                                    // top edges, then its two corner colours are compared with the
                                    // wanted scheme, so the tapped button's own background cannot
                                    // pass for it.
                                    return c.k == draw_call::what::rect && c.x1 == ob.left &&
                                           c.y1 == ob.top && c.colors.tl == want.tl &&
                                           c.colors.br == want.br;
                                }))
            << "from " << r.from;
    }
}

TEST(SettingsControls, EraseProgressByDoubleTapLeavesTheDefaultsAndASaveThatHoldsThem) {
    settings_fixture f;
    store_record fresh;
    start_store(fresh);
    store_record& s = f.s();
    // Every saved value changed, progress and run alike.
    for (const save_slot& slot : save_slots()) slot_value(s, slot) = 7;
    def_button& b = f.g->create<btn_clear_progress>(240, 400);
    // A bystander that is not tapped: after the erase its label must follow the reset store.
    def_button& music = f.g->create<btn_bgm>(240, 600);
    f.tap(b);
    EXPECT_EQ(s.gems, 7) << "a single tap erases nothing";
    // Two single taps in a row make up the double tap, with a check squeezed in between that costs
    // no steps.
    f.tap(b);
    const store_record saved = f.saved();
    for (const save_slot& slot : save_slots()) {
        // The owner of each field decides its fate: progress fields return to the starting value,
        // the others must keep the 7, both in memory and in the file.
        const bool progress = slot.row->owner == field_owner::progress;
        const double want = progress ? slot_value(fresh, slot) : 7;
        EXPECT_EQ(slot_value(s, slot), want) << slot.key;
        EXPECT_EQ(slot_value(saved, slot), want) << slot.key << " in the save";
    }
    // The colour scheme was 7 as well, so reading 4 here shows that it counts as progress and goes
    // back to its default.
    EXPECT_EQ(s.color_scheme, 4);
    f.step();
    EXPECT_EQ(music.myName, "BGM On");
}

TEST(SettingsControls, TheSettingsScreenHoldsAllFiveAndErasingLeavesItAsItIs) {
    settings_fixture f;
    f.g->goto_room("rm_menu_settings");
    f.step();
    for (int i = 0; i < 30; ++i) f.step();
    // The erase button is looked up by its own type, apart from the count of four controls.
    EXPECT_EQ(f.g->count<settings_control>(), 4);
    btn_clear_progress* erase = f.g->first<btn_clear_progress>();
    ASSERT_NE(erase, nullptr);
    f.s().gems = 500;
    f.double_tap(*erase);
    EXPECT_EQ(f.s().gems, fresh_gems());
    EXPECT_EQ(f.g->room()->name, "rm_menu_settings");
    EXPECT_EQ(f.g->count<settings_control>(), 4);
}

TEST(SettingsControls, OnAMenuScreenTheControlsStayInARunTheyLeaveWithThePause) {
    settings_fixture f;
    create_settings_controls(*f.g, 120, 360, 300, 80);
    for (int i = 0; i < 10; ++i) f.step();
    EXPECT_EQ(f.g->count<settings_control>(), 4);
    EXPECT_FALSE(f.g->first<btn_bgm>()->draws_late());  // drawn with the screen

    // The presence of a hud is what makes this a run. While it is paused the controls stay and are
    // drawn late; one step after the pause ends they are gone.
    hud& h = f.g->create<hud>(0, 0);
    h.play.paused = true;
    f.step();
    EXPECT_EQ(f.g->count<settings_control>(), 4);
    EXPECT_TRUE(f.g->first<btn_bgm>()->draws_late());
    h.play.paused = false;
    f.step();
    EXPECT_EQ(f.g->count<settings_control>(), 0);
}

}  // namespace
}  // namespace qv
