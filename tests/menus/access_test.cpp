// The accessibility options: their file, their switches, and that each changes only the look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/battle_fixture.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "items/merchant_wagon.h"
#include "menus/access_panel.h"
#include "menus/menu_fixture.h"
#include "program_runner.h"
#include "state/access.h"
#include "state/save.h"
#include "state/temp_folder.h"
#include "storage/storage.h"
#include "ui/captions.h"
#include "ui/draw_text.h"
#include "ui/floating_texts.h"

namespace qv {
namespace {

access_options only(int row) {
    access_options a;
    a.*access_rows[row].field = true;
    return a;
}

// ---- the file ----

TEST(AccessFile, EveryCombinationReadsBackAsWritten) {
    for (int bits = 0; bits < 16; ++bits) {
        access_options a;
        for (int i = 0; i < 4; ++i) a.*access_rows[i].field = (bits >> i & 1) != 0;
        EXPECT_EQ(access_from_text(access_text(a)), a) << access_text(a);
    }
}

TEST(AccessFile, BrokenTextFallsBackToTheDefaults) {
    const access_options defaults;
    for (const char* text : {"", "garbage\n\x01\xff", "[access]\ncolours=yes\nmotion=2\n",
                             "[save1]\ncolours=1\n", "[access]\ncaptions\n=1\n"})
        EXPECT_EQ(access_from_text(text), defaults) << text;
    // A good key survives beside a broken one.
    EXPECT_TRUE(access_from_text("[access]\ncontrast=1\nmotion=on\n").contrast);
}

TEST(AccessFile, StorageRoundTripAndUnreadableFiles) {
    test_support::temp_folder dir;
    storage disk{dir.path()};
    EXPECT_EQ(load_access(disk), access_options{});  // no file yet
    access_options a = only(2);
    a.captions = true;
    ASSERT_TRUE(save_access(a, disk));
    EXPECT_EQ(load_access(storage{dir.path()}), a);
    // A folder at the file's name is no file: the defaults, and the save is untouched by it all.
    std::filesystem::remove(dir.path() / access_file_name);
    std::filesystem::create_directory(dir.path() / access_file_name);
    EXPECT_EQ(load_access(storage{dir.path()}), access_options{});
    // Nor is a pipe, which must not hold up the start either.
    std::filesystem::remove(dir.path() / access_file_name);
    ASSERT_EQ(mkfifo((dir.path() / access_file_name).c_str(), 0600), 0);
    EXPECT_EQ(load_access(storage{dir.path()}), access_options{});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / save_file_name));
}

// ---- the switches on the settings screen ----

TEST(AccessPanel, OpensOverTheScreenAndEachSwitchIsSavedAtOnce) {
    test_support::temp_folder dir;
    storage disk{dir.path()};
    test::battle_fixture f;
    services svc = f.g->svc();
    svc.disk = &disk;
    game g(svc, game_hooks{}, 1);
    start_store(g.store());
    auto& button = g.create<btn_accessibility>(access_layout::button_x, access_layout::button_y);
    const std::string store_before = save_game_text(g.store());
    auto tap = [&](double x, double y) {
        g.queue_input({raw_input::kind::press, x, y, {}, {}});
        g.step();
        g.queue_input({raw_input::kind::release, x, y, {}, {}});
        g.step();
    };
    tap(button.x, button.y);
    ASSERT_TRUE(access_panel_open(g));
    access_options expected;
    for (int row = 0; row < 4; ++row) {
        const double y = access_layout::first_y + row * access_layout::row_step;
        tap(access_layout::button_x, y);
        expected.*access_rows[row].field = true;
        EXPECT_EQ(g.access(), expected);
        EXPECT_EQ(load_access(disk), expected) << "saved at once";
    }
    tap(access_layout::button_x, access_layout::first_y);  // and off again
    expected.colours = false;
    EXPECT_EQ(load_access(disk), expected);
    EXPECT_EQ(save_game_text(g.store()), store_before);
    // The panel keeps the buttons beneath from being pressed; a tap outside it closes it.
    tap(10, 790);
    EXPECT_FALSE(access_panel_open(g));
    EXPECT_EQ(g.count<btn_access_motion>(), 0);
}

// ---- each option changes what is drawn, never the play ----

// A moment of battle at full dusk with every signal the options touch on the field.
void build_scene(test::battle_fixture& f) {
    hud& h = f.run_in_play();
    h.show_fade = 0;
    h.show_dark = 0.85;
    f.s().focuspill = 2;
    f.place_tower();
    f.make_named("enemy_goblin", 240, 200);
    f.make<effect_show_damage_player>(250, 260).myDamage = 7;
    f.make<show_get_gold>(200, 300).myReward = 5;
    f.make<effect_criticalhit>(180, 240);
    f.make<show_lifesteal>(300, 240);
    f.make<gore>(260, 360);
    f.make<blood_splatter>(220, 360);
    f.make<merchant_wagon>(-40, 400);
    f.steps(3);
    f.g->each<enemy>([](enemy& en) {
        en.hp = en.maxHP / 2;
        en.damaged = 8;
    });
}

std::vector<draw_call> frame(test::battle_fixture& f) {
    recording_renderer rec(f.fonts);
    f.g->draw(rec);
    return rec.calls();
}

std::string frame_text(test::battle_fixture& f) {
    recording_renderer rec(f.fonts);
    f.g->draw(rec);
    std::ostringstream out;
    rec.print(out);
    return out.str();
}

// Where in the frame the first call that `is` comes, or -1.
template <class Is>
long first_call(const std::vector<draw_call>& calls, Is is) {
    auto it = std::find_if(calls.begin(), calls.end(), is);
    return it == calls.end() ? -1 : long(it - calls.begin());
}
auto text_is(std::string_view t) {
    return [t](const draw_call& c) { return c.k == draw_call::what::text && c.name == t; };
}
auto sprite_is(std::string_view t) {
    return [t](const draw_call& c) { return c.k == draw_call::what::sprite && c.name == t; };
}
bool night_before_day_text(const std::vector<draw_call>& calls) {
    const long tint = first_call(calls, [](const draw_call& c) {
        return c.k == draw_call::what::rect && c.x2 == canvas_w && c.colors.tl == colours::purple;
    });
    const long day = first_call(calls, [](const draw_call& c) {
        return c.k == draw_call::what::text && c.name.rfind("Day ", 0) == 0;
    });
    return tint >= 0 && day >= 0 && tint < day;
}

// Nothing of the settings screen draws over the open panel: not the buttons that draw in the
// late pass ("Enter Code", "Rate Game", "Home", "Privacy Policy"), not a press flash still
// fading from the tap that opened it. After the panel's dimming every call lies on the panel.
TEST(AccessPanel, NothingOfTheScreenBeneathDrawsOverIt) {
    for (const int after : {1, 4, 20}) {
        SCOPED_TRACE(after);
        test::menu_fixture f;
        f.enter("rm_menu_settings", 30);
        // The tap leaves the flash of the Accessibility button beneath the panel.
        ASSERT_TRUE(f.tap("btn_accessibility"));
        f.steps(after - 1);
        ASSERT_TRUE(access_panel_open(*f.g));
        recording_renderer rec(f.fonts);
        f.g->draw(rec);
        const std::vector<draw_call>& calls = rec.calls();
        const long dim = first_call(calls, [](const draw_call& c) {
            return c.k == draw_call::what::rect && c.x1 == 0 && c.x2 == canvas_w && c.alpha == 0.5;
        });
        ASSERT_GE(dim, 0);
        namespace al = access_layout;
        int on_panel = 0;
        for (std::size_t i = std::size_t(dim) + 1; i < calls.size(); ++i) {
            const draw_call& c = calls[i];
            SCOPED_TRACE(c.name);
            EXPECT_NE(c.name, "Enter Code");
            EXPECT_NE(c.name, "Rate Game");
            EXPECT_NE(c.name, "Home");
            EXPECT_NE(c.name, "Privacy Policy");
            EXPECT_GE(c.x1, al::left);
            EXPECT_LE(c.x1, al::right + 2);
            EXPECT_GE(c.y1, al::top);
            EXPECT_LE(c.y1, al::bottom + 2);
            ++on_panel;
        }
        EXPECT_GT(on_panel, 20);
    }
}

// What each option shows that the default look does not.
struct look_case {
    int row;
    bool (*shows)(const std::vector<draw_call>&);
};
// clang-format off
const look_case look_cases[] = {
    {0, [](const std::vector<draw_call>& c) { return first_call(c, text_is("-7")) >= 0 && first_call(c, text_is("CRIT!")) >= 0; }},
    {1, night_before_day_text},
    {2, [](const std::vector<draw_call>& c) { return first_call(c, sprite_is("spr_gore")) < 0; }},
    {3, [](const std::vector<draw_call>& c) { return first_call(c, text_is("[The wagon arrives]")) >= 0; }},
};
// clang-format on

TEST(AccessLook, EachOptionChangesTheFrameButNotThePlay) {
    test::battle_fixture plain(7);
    build_scene(plain);
    plain.steps(30);
    const std::vector<draw_call> plain_calls = frame(plain);
    const std::string plain_frame = frame_text(plain);
    const std::string plain_store = save_game_text(plain.s());
    const double plain_next = plain.g->random().real(0, 1);
    for (const look_case& lc : look_cases) {
        SCOPED_TRACE(access_rows[lc.row].key);
        EXPECT_FALSE(lc.shows(plain_calls)) << "the default look stays as it was";
        test::battle_fixture f(7);
        f.g->access() = only(lc.row);
        build_scene(f);
        f.steps(30);
        EXPECT_TRUE(lc.shows(frame(f)));
        EXPECT_NE(frame_text(f), plain_frame);
        EXPECT_EQ(save_game_text(f.s()), plain_store);
        EXPECT_EQ(f.g->random().real(0, 1), plain_next) << "the same random numbers were taken";
    }
}

TEST(AccessLook, CaptionsNameTheSoundsThatMatter) {
    test::battle_fixture f;
    f.g->access().captions = true;
    build_scene(f);
    ASSERT_NE(f.g->first<show_caption>(), nullptr);
    EXPECT_EQ(f.g->first<show_caption>()->text, "[The wagon arrives]");
    EXPECT_NE(frame_text(f).find("[The wagon arrives]"), std::string::npos);
    f.steps(show_caption::lasting_steps);
    EXPECT_EQ(f.g->count<show_caption>(), 0);
    f.g->access().captions = false;
    show_sound_caption(*f.g, "Tower hit");
    EXPECT_EQ(f.g->count<show_caption>(), 0);
}

// With the same seed the built-in player's run ends the same with any option on.
TEST(AccessLook, AWholeRunPlaysTheSameWithEveryOption) {
    auto run = [](const std::string& file_text) {
        test_support::temp_folder dir;
        if (!file_text.empty()) std::ofstream(dir.path() / access_file_name) << file_text;
        auto dump = test::parse_dump(
            test::run_program("--headless --seed 11 --autoplay --steps 6000 --dump --save-dir " +
                              dir.path().string())
                .out);
        std::erase_if(dump,
                      [](const auto& kv) { return kv.first.rfind("count.show_caption", 0) == 0; });
        return dump;
    };
    const auto plain = run("");
    ASSERT_GT(plain.size(), 300u);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(run(access_text(only(row))), plain) << access_rows[row].key;
}

}  // namespace
}  // namespace qv
