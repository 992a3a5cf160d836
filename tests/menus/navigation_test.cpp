// Every change of screen of the game, as one table: where the player stands, what the save
// or the state holds, what the player does, and where that leads with what it changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/menu_fixture.h"
#include "state/fields.h"
#include "state/save.h"

namespace qv {
namespace {

using test::menu_fixture;

enum class act { tap_anywhere, tap_kind, back, backspace, space };

// One row of the table. setup runs on the live store before the room is entered. check runs after
// the action, even when the room reached was wrong, but not in a row that ends the program.
struct nav_case {
    const char* name;
    const char* from;
    std::function<void(store_record&)> setup;
    act what;
    const char* kind;  // for tap_kind
    const char* to;    // "" when the program ends
    std::function<void(const store_record&, menu_fixture&)> check;
};

// Rows that need no setup still name a function, and so do rows without a check: the test calls
// both without looking, and calling an empty std::function throws.
void none(store_record&) {}
// The starter kit has been given, so no kit stands over the home menu's buttons.
void kit_given(store_record& s) {
    s.starterpack = 1;
}
void no_check(const store_record&, menu_fixture&) {}

// A day-1 run with something in it, to see whether it is reset.
void day_one_run(store_record& s, double runs) {
    // The 75 gold is the mark to look for: a reset brings it to 0, a kept run still shows 75. With
    // runs at 0 the title leads to the story, with 3 to the home menu.
    s.current_stage = 1, s.gold = 75, s.total_runs = runs;
}

// The saved file's value of one field, read back into a fresh record.
double saved(menu_fixture& f, double store_record::*field) {
    store_record r;
    start_store(r);
    load_game(r, f.disk);
    return r.*field;
}

// Tests are named by a row's position, so a row put in the middle renumbers those after it. Each
// row gets a game and a save folder of its own and cannot build on an earlier one.
const nav_case cases[] = {
    {"title, first start: the story, the run reset", "rm_title",
     [](store_record& s) { day_one_run(s, 0); }, act::tap_anywhere, "", "rm_story_intro",
     [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.gold, 0); }},
    {"title, day 1 after runs: home, the run reset", "rm_title",
     [](store_record& s) { day_one_run(s, 3); }, act::tap_anywhere, "", "rm_menu_home",
     [](const store_record& s, menu_fixture&) {
         EXPECT_EQ(s.gold, 0);
         EXPECT_EQ(s.total_runs, 3);
     }},
    {"title, day 8: the resume prompt, the run kept", "rm_title",
     [](store_record& s) { s.current_stage = 8, s.gold = 75, s.total_runs = 3; }, act::tap_anywhere,
     "", "rm_resume",
     [](const store_record& s, menu_fixture&) {
         EXPECT_EQ(s.current_stage, 8);
         EXPECT_EQ(s.gold, 75);
     }},
    {"title, a saved run with no health left: no run, home", "rm_title",
     [](store_record& s) { s.current_stage = 8, s.hp = 0, s.total_runs = 3, s.gems = 50; },
     act::tap_anywhere, "", "rm_menu_home",
     [](const store_record& s, menu_fixture&) {
         // No health on day 8 means the run is over, so no resume prompt comes. The day goes back
         // to 1 and health above 0, while gems and total_runs outlast the run and keep their 50
         // and 3.
         EXPECT_EQ(s.current_stage, 1);
         EXPECT_GT(s.hp, 0);
         EXPECT_EQ(s.gems, 50);
         EXPECT_EQ(s.total_runs, 3);
     }},
    {"title, Back: the program ends", "rm_title", none, act::back, "", "", no_check},
    {"story, Space: the run at once, unsaved", "rm_story_intro", none, act::space, "",
     "rm_maingame", [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.story_scene, 0); }},
    {"resume, Continue: the run goes on", "rm_resume",
     [](store_record& s) { s.current_stage = 8, s.gold = 75; }, act::tap_kind, "btn_continue",
     "rm_maingame", [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.current_stage, 8); }},
    {"resume, Abandon: reset, saved, home, no run counted", "rm_resume",
     [](store_record& s) { s.current_stage = 8, s.gold = 75, s.total_runs = 3, s.gems = 40; },
     act::tap_kind, "btn_abandon", "rm_menu_home",
     [](const store_record& s, menu_fixture& f) {
         EXPECT_EQ(s.current_stage, 1);
         // Abandoning leaves the counter at 3: it moves when a run is started, as the Start Run
         // row shows with 2 becoming 3.
         EXPECT_EQ(s.total_runs, 3);
         EXPECT_EQ(s.gems, 40) << "no bonus";
         EXPECT_EQ(saved(f, &store_record::current_stage), 1);
     }},
    {"home, Back: the title", "rm_menu_home", none, act::back, "", "rm_title", no_check},
    {"home, Backspace is Back too: the title", "rm_menu_home", none, act::backspace, "", "rm_title",
     no_check},
    {"home, Guardians: greyed out, stays home", "rm_menu_home", kit_given, act::tap_kind,
     "btn_guardians", "rm_menu_home", no_check},
    {"home, the community chat: a page opens, the screen stays", "rm_menu_home", kit_given,
     act::tap_kind, "btn_discord", "rm_menu_home",
     [](const store_record&, menu_fixture& f) { EXPECT_EQ(f.web->opened().size(), 1u); }},
    {"home, Start Run: a run counted", "rm_menu_home",
     [](store_record& s) { s.total_runs = 2, s.starterpack = 1; }, act::tap_kind, "btn_start_run",
     "rm_maingame", [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.total_runs, 3); }},
    {"home, Permanent Upgrades", "rm_menu_home", kit_given, act::tap_kind, "btn_permupgrades",
     "rm_menu_upgrades", no_check},
    {"home, Cards", "rm_menu_home", kit_given, act::tap_kind, "btn_cards", "rm_menu_cards_one",
     no_check},
    {"home, Inventory", "rm_menu_home", kit_given, act::tap_kind, "btn_inventory",
     "rm_menu_inventory", no_check},
    {"home, Bestiary", "rm_menu_home", kit_given, act::tap_kind, "btn_bestiary", "rm_menu_bestiary",
     no_check},
    {"home, Statistics", "rm_menu_home", kit_given, act::tap_kind, "btn_statistics",
     "rm_menu_statistics", no_check},
    {"home, Settings", "rm_menu_home", kit_given, act::tap_kind, "btn_settings", "rm_menu_settings",
     no_check},
    {"home, Credits", "rm_menu_home", kit_given, act::tap_kind, "btn_credits", "rm_menu_credits",
     no_check},
    {"cards, Card Shop with 100 gems: paid before the shop opens", "rm_menu_cards_one",
     [](store_record& s) { s.gems = 100; }, act::tap_kind, "btn_buy_cards", "rm_menu_cardshop",
     [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.gems, 0); }},
    {"shop, Buy Again: the shop afresh", "rm_menu_cardshop", [](store_record& s) { s.gems = 130; },
     act::tap_kind, "btn_buy_cards_more", "rm_menu_cardshop",
     [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.gems, 30); }},
    {"shop, Back: the collection", "rm_menu_cardshop", none, act::tap_kind, "btn_cards_back",
     "rm_menu_cards_one", no_check},
    {"a sub-menu's Home: the home menu", "rm_menu_bestiary",
     [](store_record& s) { s.total_runs = 4; }, act::tap_kind, "btn_home", "rm_menu_home",
     [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.show_rating, 0); }},
    {"Home at five runs: the rating request, once", "rm_menu_statistics",
     [](store_record& s) { s.total_runs = 5; }, act::tap_kind, "btn_home", "rm_menu_rating",
     [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.show_rating, 1); }},
    {"Home at five runs, request already shown: home", "rm_menu_rating",
     [](store_record& s) { s.total_runs = 5, s.show_rating = 1; }, act::tap_kind, "btn_home",
     "rm_menu_home", no_check},
    {"main game, Back: the program starts again at the title", "rm_maingame",
     [](store_record& s) { s.show_rating = 1; }, act::back, "", "rm_title",
     [](const store_record& s, menu_fixture&) { EXPECT_EQ(s.show_rating, 0); }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// nav_case. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const nav_case& c, std::ostream* os) {
    *os << c.name;
}

class Navigation : public ::testing::TestWithParam<nav_case> {};

TEST_P(Navigation, LeadsWhereTheTableSays) {
    const nav_case& c = GetParam();
    menu_fixture f;
    c.setup(f.s());
    // The order matters: the title loads the save one step after it opens and would overwrite what
    // setup put in the store, so for those rows the store goes to disk before the room is entered.
    // The other rows play on the store in memory.
    if (std::string(c.from) == "rm_title") save_game(f.s(), f.disk);  // the title loads it
    f.enter(c.from);
    ASSERT_EQ(f.room(), c.from);
    switch (c.what) {
        case act::tap_anywhere:
            f.tap(240, 640);
            break;
        case act::tap_kind:
            // tap returns false when no instance of the kind is alive. Stopping here keeps a
            // missing button from passing in the rows that expect the screen to stay as it is.
            ASSERT_TRUE(f.tap(c.kind)) << "no " << c.kind;
            break;
        case act::back:
            f.key("back");
            break;
        case act::backspace:
            f.key("backspace");
            break;
        case act::space:
            f.key("space");
            break;
    }
    // An empty string has its terminating zero first. The program has ended in that case, so
    // neither the room nor check is looked at.
    if (c.to[0] == 0) {
        EXPECT_TRUE(f.g->ended());
        return;
    }
    EXPECT_FALSE(f.g->ended());
    // Nothing more is stepped after the action, so the change of room must be complete within the
    // two steps that a tap or key takes.
    EXPECT_EQ(f.room(), c.to);
    c.check(f.s(), f);
}

INSTANTIATE_TEST_SUITE_P(Table, Navigation, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<nav_case>& i) {
                             // Parameter names may hold only letters, digits and underscores,
                             // which rules out the rows' own sentences. The index starts at 0, so
                             // the title's Back row is case4.
                             return "case" + std::to_string(i.index);
                         });

}  // namespace
}  // namespace qv
