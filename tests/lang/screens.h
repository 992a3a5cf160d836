// Every screen of the game as the real program reaches it: a room, a save (none, or one of the
// late saves, some with a value changed to bring a screen up) and a few scripted inputs. The
// English test compares their texts with those recorded before the game had other languages;
// the fit test draws them in every language.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace qv::test {

struct screen_case {
    const char* name;
    const char* save;   // a save in tests/saves, or "" for a first start
    const char* edits;  // "key=value" lines put into the save, separated by ';'
    const char* room;   // "" for the title
    int steps;
    const char* script;  // "STEP event" lines separated by ';'
    // A screen the game did not have before its languages: no English texts recorded from then.
    bool new_with_languages = false;
};

// clang-format off
inline const std::vector<screen_case>& screen_cases() {
    static const std::vector<screen_case> cases{
        {"title",              "",            "",                    "",                   90,  ""},
        {"story_first",        "",            "",                    "",                   200, "30 tap 240 640"},
        {"story_third",        "",            "",                    "",                   400, "30 tap 240 640;200 tap 240 400;300 tap 240 400"},
        {"story_last",         "",            "",                    "",                   700, "30 tap 240 640;200 tap 240 400;300 tap 240 400;400 tap 240 400;500 tap 240 400;600 tap 240 400"},
        {"first_day",          "",            "",                    "rm_maingame",        120, ""},
        {"first_day_seeds",    "",            "",                    "rm_maingame",        160, "60 tap @dirt_patch"},
        {"home_starter",       "",            "",                    "rm_menu_home",       90,  ""},
        {"resume",             "day060.ini",  "",                    "rm_resume",          60,  ""},
        {"home_60",            "day060.ini",  "",                    "rm_menu_home",       60,  ""},
        {"home_400",           "day400.ini",  "",                    "rm_menu_home",       60,  ""},
        {"upgrades_fresh",     "",            "",                    "rm_menu_upgrades",   60,  ""},
        {"upgrades_150",       "day150.ini",  "",                    "rm_menu_upgrades",   60,  ""},
        {"upgrades_400",       "day400.ini",  "",                    "rm_menu_upgrades",   60,  ""},
        {"cards_fresh",        "",            "",                    "rm_menu_cards_one",  60,  ""},
        {"cards_150",          "day150.ini",  "",                    "rm_menu_cards_one",  60,  ""},
        {"cards_400",          "day400.ini",  "",                    "rm_menu_cards_one",  60,  ""},
        {"cardshop_150",       "day150.ini",  "",                    "rm_menu_cardshop",   60,  ""},
        {"cardshop_open",      "day150.ini",  "",                    "rm_menu_cardshop",   400, "30 tap @btn_buy_cards_more"},
        {"inventory_fresh",    "",            "",                    "rm_menu_inventory",  60,  ""},
        {"inventory_150",      "day150.ini",  "",                    "rm_menu_inventory",  60,  ""},
        {"bestiary_150",       "day150.ini",  "",                    "rm_menu_bestiary",   60,  ""},
        {"bestiary_next",      "day150.ini",  "",                    "rm_menu_bestiary",   120, "30 tap @btn_bestiary_next;60 tap @btn_bestiary_next"},
        {"bestiary_guardians", "day400.ini",  "",                    "rm_menu_bestiary",   120, "30 tap @btn_guardians"},
        {"statistics_150",     "day150.ini",  "",                    "rm_menu_statistics", 60,  ""},
        {"statistics_400",     "day400.ini",  "",                    "rm_menu_statistics", 60,  ""},
        {"settings",           "day150.ini",  "",                    "rm_menu_settings",   60,  ""},
        {"settings_access",    "day150.ini",  "",                    "rm_menu_settings",   120, "30 tap @btn_accessibility"},
        {"settings_languages", "day150.ini",  "",                    "rm_menu_settings",   120, "30 tap @btn_language", true},
        {"settings_code",      "day150.ini",  "",                    "rm_menu_settings",   120, "30 tap @btn_code"},
        {"first_day_seed_info", "",           "",                    "rm_maingame",        200, "60 tap @dirt_patch;120 tap @btn_seed"},
        {"credits",            "day150.ini",  "",                    "rm_menu_credits",    60,  ""},
        {"rating",             "day150.ini",  "",                    "rm_menu_rating",     60,  ""},
        {"run_150",            "day150.ini",  "",                    "rm_maingame",        100, ""},
        {"run_attack",         "day150.ini",  "",                    "rm_maingame",        100, "30 tap @btn_attack"},
        {"run_defense",        "day150.ini",  "",                    "rm_maingame",        100, "30 tap @btn_defense"},
        {"run_utility",        "day150.ini",  "",                    "rm_maingame",        100, "30 tap @btn_utility"},
        {"run_items",          "day400.ini",  "",                    "rm_maingame",        100, "30 tap @btn_items"},
        {"run_paused",         "day150.ini",  "",                    "rm_maingame",        100, "30 tap @btn_pause"},
        {"run_levelup",        "day150.ini",  "xp=5000",             "rm_maingame",        100, ""},
        {"run_over",           "day060.ini",  "hp=1;maxhp=1;defense=0;regen=0;attack_damage=0;reflect=0", "rm_maingame", 1500, ""},
        {"run_wagon",          "day060.ini",  "current_stage=55",    "rm_maingame",        2000, ""},
        {"run_wagon_items",    "day060.ini",  "current_stage=55",    "rm_maingame",        2100, "2000 tap @btn_items"},
        {"run_day_end",        "day400.ini",  "hp=1;maxhp=1;defense=0", "rm_maingame",   1500, ""},
        {"run_400",            "day400.ini",  "",                    "rm_maingame",        300, ""},
    };
    return cases;
}
// clang-format on

// The save folder of one case: its save (with its edits) and its script, made afresh.
inline std::string screen_args(const screen_case& c, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string args = "--headless --seed 7 --steps " + std::to_string(c.steps) + " --save-dir '" +
                       dir.string() + "'";
    if (*c.save) {
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/saves/" + c.save);
        std::stringstream text;
        text << in.rdbuf();
        std::string save = text.str();
        std::stringstream edits(c.edits);
        for (std::string e; std::getline(edits, e, ';');) {
            const std::string key = e.substr(0, e.find('=') + 1);
            const auto at = save.find("\n" + key);
            if (at == std::string::npos) continue;
            const auto end = save.find('\n', at + 1);
            save.replace(at + 1, end - at - 1, e);
        }
        std::ofstream(dir / "savegame.ini") << save;
    }
    if (*c.room) args += std::string(" --room ") + c.room;
    if (*c.script) {
        std::stringstream lines(c.script);
        std::ofstream out(dir / "script.txt");
        for (std::string l; std::getline(lines, l, ';');) out << l << '\n';
        args += " --script '" + (dir / "script.txt").string() + "'";
    }
    return args;
}

// The text calls of the last frame of a case, one a line; without the measured block each
// line ends with since the game has languages, when `with_box` is false.
inline std::string screen_texts(const std::string& out, bool with_box = true) {
    std::istringstream in(out);
    std::string texts;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("text ", 0) != 0) continue;
        const auto box = line.rfind(" box ");
        if (!with_box && box != std::string::npos) line.erase(box);
        texts += line + '\n';
    }
    return texts;
}

}  // namespace qv::test
