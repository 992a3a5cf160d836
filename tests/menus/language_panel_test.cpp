// The Language list of the settings screen: it opens beside Accessibility without moving
// anything of the screen, speaks a choice at once and keeps it in a file of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "menu_fixture.h"
#include "menus/language_panel.h"
#include "platform/language.h"
#include "shared/game_save.h"
#include "storage/language_file.h"

namespace qv {
namespace {

// The language is shared by the whole process. Restoring it in a destructor also covers a failed
// ASSERT, which returns from the test early and would otherwise leave German on for later tests.
struct spoken_english {
    ~spoken_english() { set_language("en"); }
};

TEST(LanguageList, AChoiceIsSpokenAtOnceAndKeptBesideTheSaveNotInIt) {
    // Declared before the fixture, so it is destroyed after it and English returns once the game
    // is gone.
    spoken_english after;
    test::menu_fixture f;
    f.enter("rm_menu_settings");
    const std::vector<std::string> before = f.drawn_texts();
    ASSERT_TRUE(f.tap("btn_language"));
    f.steps(2);
    ASSERT_EQ(f.count("btn_language_choice"), int(languages().size()));

    // The choices share one type, so the German one is picked by its code. The box is copied
    // before the tap, because the list closes afterwards and the pointer is not used again. The
    // tap goes to the centre: edges at 100 and 300 give 200.
    btn_language_choice* german = nullptr;
    f.g->each<btn_language_choice>([&](btn_language_choice& b) {
        if (b.code == "de") german = &b;
    });
    ASSERT_NE(german, nullptr);
    const box b = german->bbox();
    f.tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    f.steps(3);

    EXPECT_EQ(current_language(), "de");
    EXPECT_EQ(f.room(), "rm_menu_settings");
    EXPECT_EQ(f.count("language_panel"), 0) << "the screen is laid out again, the list closed";
    EXPECT_TRUE(f.drew("Optionen"));
    EXPECT_TRUE(f.drew("Barrierefreiheit"));
    // Read before save_game runs, so the tap alone must have stored the choice.
    EXPECT_EQ(load_language_choice(f.disk), "de");
    save_game(*f.g);
    f.disk.flush();
    const auto save = f.disk.read(save_file_name);
    ASSERT_TRUE(save.has_value());
    // Two searches, so a choice kept under another key would also be found.
    EXPECT_EQ(save->find("language"), std::string::npos);
    EXPECT_EQ(save->find("=de"), std::string::npos);

    // Back to English: the screen says what it said before, the Language button aside.
    set_language("en");
    f.enter("rm_menu_settings");
    std::vector<std::string> now = f.drawn_texts();
    // Order is kept among the remaining texts, so the comparison covers drawing order too.
    now.erase(
        std::remove_if(now.begin(), now.end(),
                       [](const std::string& t) { return t == "Language" || t == "English"; }),
        now.end());
    std::vector<std::string> was = before;
    was.erase(
        std::remove_if(was.begin(), was.end(),
                       [](const std::string& t) { return t == "Language" || t == "English"; }),
        was.end());
    EXPECT_EQ(now, was);
}

TEST(LanguageList, ATapOutsideOrCloseShutsItAndTheButtonNamesTheLanguage) {
    spoken_english after;
    test::menu_fixture f;
    f.enter("rm_menu_settings");
    EXPECT_TRUE(f.drew("English"));
    ASSERT_TRUE(f.tap("btn_language"));
    f.steps(2);
    EXPECT_EQ(f.count("language_panel"), 1);
    f.tap(10, 790);
    f.steps(2);
    EXPECT_EQ(f.count("language_panel"), 0);
    // Opened a second time, since the tap outside has already closed it.
    ASSERT_TRUE(f.tap("btn_language"));
    f.steps(2);
    ASSERT_TRUE(f.tap("btn_language_close"));
    f.steps(2);
    EXPECT_EQ(f.count("btn_language_choice"), 0);
    EXPECT_EQ(current_language(), "en");
}

}  // namespace
}  // namespace qv
