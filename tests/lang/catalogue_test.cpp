// The catalogues as shipped: each one whole (no fuzzy entry, at least 95 % translated), its
// plural rule the one the game applies, every letter in the baked fonts; and the language
// machinery: choosing from the environment, --lang, the saved choice, plural forms, placeholders.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/baked_fonts.h"
#include "platform/font_table.h"
#include "platform/language.h"
#include "program_runner.h"
#include "state/temp_folder.h"
#include "storage/language_file.h"
#include "storage/storage.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator promises no order: the tests then visit the catalogues, and
// report failures, in the same order on every machine.
std::vector<fs::path> po_files() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "po"))
        if (e.path().extension() == ".po") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Reads the whole file through its stream buffer, line ends and blanks included. A file that
// cannot be opened comes back as an empty string, with no error of its own.
std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every msgstr of a po file (plural forms each on its own), unescaped.
std::vector<std::string> translations(const std::string& po) {
    std::vector<std::string> out;
    std::istringstream in(po);
    // True from a msgstr line through the quoted lines that continue it; a blank line, a comment
    // or another keyword ends it. Obsolete entries start with "#~", so they are never taken up.
    bool in_str = false;
    for (std::string line; std::getline(in, line);) {
        // Matches "msgstr" and "msgstr[0]", "msgstr[1]" alike, which is how each plural form gets
        // an element of its own.
        if (line.rfind("msgstr", 0) == 0) {
            out.emplace_back();
            in_str = true;
        } else if (line.empty() || line[0] != '"') {
            in_str = false;
        }
        if (!in_str) continue;
        const auto q = line.find('"');
        // Runs from after the opening quote to before the last character, which is the closing
        // quote. An empty msgstr therefore adds nothing and leaves an empty element, or one that
        // the following quoted lines fill.
        for (std::size_t i = q + 1; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) {
                const char c = line[++i];
                // Only \n and \t become control characters; for any other escape the character
                // after the backslash stands for itself, as in \" and \\.
                out.back() += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                out.back() += line[i];
            }
        }
    }
    return out;
}

// A tiny reader of the C expressions of Plural-Forms.
struct plural_expr {
    std::string s;
    std::size_t i = 0;
    unsigned long long n = 0;
    void blanks() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    // Moves past op only if it comes next, after any blanks; on a mismatch just the blanks are
    // consumed, so callers can try one operator after another. It compares a prefix, so a longer
    // operator must be tried before a shorter one that begins it.
    bool take(std::string_view op) {
        blanks();
        if (s.compare(i, op.size(), op) != 0) return false;
        i += op.size();
        return true;
    }
    // A bracketed expression, n, a negation or a decimal number. Where none of these stands it
    // gives 0 without moving on.
    unsigned long long primary() {
        blanks();
        if (take("(")) {
            const auto v = ternary();
            take(")");
            return v;
        }
        if (take("n")) return n;
        // Binds to the next primary only, so !n%10 means (!n)%10, as in C.
        if (take("!")) return !primary();
        unsigned long long v = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            v = v * 10 + (s[i++] - '0');
        return v;
    }
    // The loop makes operators of one rank group from the left: n%100/10 for 125 is first 25, then
    // 2.
    unsigned long long mul() {
        auto v = primary();
        for (;;) {
            if (take("%"))
                v %= primary();
            else if (take("*"))
                v *= primary();
            else if (take("/"))
                v /= primary();
            else
                return v;
        }
    }
    // The two-character operators are tried first: if "<" were taken from "<=", the "=" would be
    // left over and the right side would read as 0. A comparison yields 1 or 0.
    unsigned long long cmp() {
        auto v = mul();
        for (;;) {
            if (take("<="))
                v = v <= mul();
            else if (take(">="))
                v = v >= mul();
            else if (take("<"))
                v = v < mul();
            else if (take(">"))
                v = v > mul();
            else
                return v;
        }
    }
    unsigned long long eq() {
        auto v = cmp();
        for (;;) {
            if (take("=="))
                v = v == cmp();
            else if (take("!="))
                v = v != cmp();
            else
                return v;
        }
    }
    unsigned long long both() {
        auto v = eq();
        while (take("&&")) v = eq() && v;
        return v;
    }
    unsigned long long either() {
        auto v = both();
        while (take("||")) v = both() || v;
        return v;
    }
    // Both branches are parsed, then one is chosen. The third part calls ternary() again, so
    // chains such as n==1 ? 0 : n==2 ? 1 : 2 group from the right.
    unsigned long long ternary() {
        const auto c = either();
        if (!take("?")) return c;
        const auto a = ternary();
        take(":");
        const auto b = ternary();
        return c ? a : b;
    }
    // Starts again from the beginning of the text, so one object serves for every n. For "n != 1",
    // at(1) gives 0 and at(5) gives 1.
    unsigned long long at(unsigned long long value) {
        n = value, i = 0;
        return ternary();
    }
};

TEST(Catalogues, EachIsCheckedWholeAndAtLeast95PercentTranslated) {
    const auto files = po_files();
    // Also keeps the loop from passing with nothing checked if the folder holds no po files.
    ASSERT_GE(files.size(), 6u) << "German, French, Spanish, Brazilian Portuguese, Italian, Polish";
    for (const fs::path& po : files) {
        // The compiled output is thrown away; the statistics come on the error stream, hence 2>&1.
        const auto r = test::run_command("msgfmt --check --statistics -o /dev/null '" +
                                         po.string() + "' 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        // "N translated messages, M fuzzy translations, K untranslated messages."
        auto count = [&](std::string_view what) {
            std::istringstream words(r.out);
            std::string number, word;
            for (words >> number; words >> word; number = word)
                if (word.rfind(what, 0) == 0 && !number.empty() && std::isdigit(number[0]))
                    return std::stoi(number);
            return 0;
        };
        const int done = count("translated"), fuzzy = count("fuzzy"),
                  missing = count("untranslated");
        EXPECT_EQ(fuzzy, 0) << po.filename() << ": " << r.out;
        // Kept in whole numbers: 190 done and 10 missing gives 19000 against 19000 and passes, 189
        // and 11 gives 18900 and fails.
        EXPECT_GE(done * 100, (done + fuzzy + missing) * 95) << po.filename() << ": " << r.out;
    }
}

TEST(Catalogues, ThePluralRuleOfEachIsTheOneTheGameApplies) {
    for (const fs::path& po : po_files()) {
        // The header is the first msgstr; msgmerge may wrap its lines.
        const std::string text = translations(read_all(po)).front();
        // "nplurals=" does not contain "plural=", so the search goes past the number of forms to
        // the rule itself. A missing Plural-Forms line gives npos here too, which the next check
        // catches.
        const auto at = text.find("plural=", text.find("Plural-Forms:"));
        ASSERT_NE(at, std::string::npos) << po.filename();
        const auto end = text.find_first_of(";\n", at);
        // 7 is the length of "plural="; the rule runs up to the semicolon or the end of the line.
        plural_expr e{text.substr(at + 7, end - at - 7)};
        const std::string code = po.stem().string();
        for (unsigned long long n = 0; n <= 1000; ++n)
            ASSERT_EQ(plural_form(code, n), int(e.at(n))) << po.filename() << " for " << n;
    }
}

TEST(Catalogues, EveryLetterIsInTheFontsAndBakedForTheWeb) {
    for (const fs::path& po : po_files())
        for (const std::string& t : translations(read_all(po)))
            for (std::size_t i = 0; i < t.size();) {
                // Kept for the message, as i is already past the character by then.
                const std::size_t at = i;
                const char32_t cp = next_code_point(t, i);
                const bool baked = cp == '\n' || (cp >= baked_first && cp <= baked_last) ||
                                   baked_extra.find(cp) != std::u32string_view::npos;
                EXPECT_TRUE(baked) << po.filename() << ": U+" << std::hex << unsigned(cp)
                                   << " in \"" << t << "\" at " << std::dec << at;
            }
}

// The msgids of a po or pot file (a plural's singular), the header's empty one aside.
std::vector<std::string> msgids(const std::string& po) {
    std::vector<std::string> out;
    std::istringstream in(po);
    bool in_id = false;
    for (std::string line; std::getline(in, line);) {
        // The blank after msgid keeps msgid_plural lines out.
        if (line.rfind("msgid ", 0) == 0) {
            out.emplace_back();
            in_id = true;
        } else if (line.empty() || line[0] != '"') {
            in_id = false;
        }
        // The quotes and escapes stay in, so a wrapped id starts with "" followed by its pieces.
        // Two files compare equal only if they wrap their ids alike.
        if (in_id) out.back() += line.substr(line.find('"'));
    }
    // Only an id that is nothing but "" goes, which is the header's; a wrapped one has more after
    // it.
    out.erase(std::remove(out.begin(), out.end(), "\"\""), out.end());
    std::sort(out.begin(), out.end());
    return out;
}

// A text marked since the template was last made is not lost to the translators: make po.
TEST(Catalogues, TheTemplateHoldsEveryMarkedTextAndNoOther) {
    test_support::temp_folder dir;
    const fs::path fresh = dir.path() / "fresh.pot";
    const auto r =
        test::run_command("bash '" + std::string(QV_SOURCE_DIR) +
                          "/scripts/update_po.sh' --extract-to '" + fresh.string() + "' 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    // Only the ids are compared, sorted, so a text that merely moved in the source makes no
    // difference.
    EXPECT_EQ(msgids(read_all(fresh)),
              msgids(read_all(fs::path(QV_SOURCE_DIR) / "po" / "quillvale.pot")))
        << "po/quillvale.pot is out of date: run make po and translate what it brings";
}

TEST(Catalogues, EachIsCompiledInWithItsOwnName) {
    std::vector<std::string> codes;
    for (const language_row& l : languages()) codes.emplace_back(l.code);
    for (const fs::path& po : po_files()) {
        const std::string code = po.stem().string();
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
        EXPECT_NE(read_all(po).find("X-Language-Name: "), std::string::npos) << po.filename();
    }
    EXPECT_EQ(codes.front(), "en");
}

// ---- the machinery ----

struct environment {
    std::map<std::string, std::string> vars;
    // get() is static, to be handed over as a plain function, so it finds its variables through
    // this pointer. Set it before the call; the strings it returns live only as long as that
    // environment.
    static environment* now;
    static const char* get(const char* name) {
        const auto it = now->vars.find(name);
        return it == now->vars.end() ? nullptr : it->second.c_str();
    }
};
environment* environment::now = nullptr;

// LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE is a list tried in order, where
// English counts as a match and ends the search: "en_GB:de" gives English. An empty LANGUAGE is as
// good as none.
TEST(Choosing, TheEnvironmentIsReadAsGettextReadsIt) {
    struct row {
        std::map<std::string, std::string> vars;
        const char* want;
    };
    // clang-format off
    const row rows[] = {
        {{},                                                      "en"},
        {{{"LANG", "de_DE.UTF-8"}},                               "de"},
        {{{"LANG", "C"}},                                         "en"},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "fr"}},                 "en"},  // C or POSIX: English whatever LANGUAGE says
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}},               "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pl:de"}},        "pl"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "xx:es_MX"}},     "es"},  // unknown first, then a country's form
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT"}},     "it"},
        {{{"LC_MESSAGES", "it_IT"}, {"LC_ALL", "fr_FR@euro"}},    "fr"},
        {{{"LANG", "pt_PT.UTF-8"}},                               "pt_BR"},  // Portuguese reads Brazilian better than English
        {{{"LANG", "pt_BR"}},                                     "pt_BR"},
        {{{"LANG", "ja_JP.UTF-8"}},                               "en"},
        {{{"LANG", "de_AT"}, {"LANGUAGE", "en_GB:de"}},           "en"},
        {{{"LANG", "fr_CA"}, {"LANGUAGE", ""}},                   "fr"},
    };
    // clang-format on
    for (const row& r : rows) {
        environment env{r.vars};
        environment::now = &env;
        std::string seen;
        for (const auto& [k, v] : r.vars) seen += k + "=" + v + " ";
        EXPECT_EQ(language_from_environment(&environment::get), r.want) << seen;
    }
}

// Czech has no catalogue, so the next entry decides and de-CH falls back to de. English stops the
// search, so the French after it is not reached. Case does not matter, and an empty list means
// English.
TEST(Choosing, TheBrowsersListIsReadBestFirst) {
    EXPECT_EQ(best_language({"pt-BR", "en-US"}), "pt_BR");
    EXPECT_EQ(best_language({"cs-CZ", "de-CH", "en"}), "de");
    EXPECT_EQ(best_language({"en-GB", "fr"}), "en");
    EXPECT_EQ(best_language({}), "en");
    EXPECT_EQ(best_language({"PL"}), "pl");
}

TEST(Choosing, TheCommandLineComesFirstThenTheSavedChoiceThenTheSystem) {
    test_support::temp_folder dir;
    storage disk(dir.path());
    // The empty first argument stands for no --lang. Nothing is saved yet, so the system's
    // language wins; the calls below add the saved choice, then the command line, and each
    // outranks the one before.
    EXPECT_EQ(starting_language("", disk, "fr"), "fr");
    ASSERT_TRUE(save_language_choice(disk, "it"));
    EXPECT_EQ(load_language_choice(disk), "it");
    EXPECT_EQ(starting_language("", disk, "fr"), "it");
    EXPECT_EQ(starting_language("pl", disk, "fr"), "pl");
    // A file naming a language the game does not have, or none, is no choice.
    ASSERT_TRUE(disk.write_atomic(language_file_name, "[language]\ncode=xx\n"));
    EXPECT_EQ(load_language_choice(disk), "");
    ASSERT_TRUE(disk.write_atomic(language_file_name, "garbage\n\x01\x02"));
    EXPECT_EQ(starting_language("", disk, "de"), "de");
}

TEST(Choosing, LangOnTheCommandLineAndInHelp) {
    EXPECT_NE(test::run_program("--help").out.find("--lang CODE"), std::string::npos);
    const auto bad = test::run_program("--headless --steps 1 --lang xx", true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("de"), std::string::npos) << "it lists the languages it knows";
    test_support::temp_folder dir;
    // The folder is new, so no saved choice plays a part, and de_AT has to find the German
    // catalogue.
    const auto de = test::run_program(
        "--headless --steps 60 --lang de_AT --dump-draw --save-dir '" + dir.path().string() + "'");
    EXPECT_EQ(de.status, 0);
    EXPECT_NE(de.out.find("\"Tippen zum Starten\""), std::string::npos);
    // --lang is for this start only: nothing is written beside the save.
    EXPECT_FALSE(fs::exists(dir.path() / language_file_name));
}

TEST(Texts, PlaceholdersTakeTheirValuesInTheTranslationsOrder) {
    EXPECT_EQ(fill("Rewarded %s Gems!", {"1.12K"}), "Rewarded 1.12K Gems!");
    EXPECT_EQ(fill("%2$s then %1$s, %%", {"a", "b"}), "b then a, %");
    EXPECT_EQ(fill("+5% Luck", {}), "+5% Luck");
    // A placeholder with no value left becomes empty text.
    EXPECT_EQ(fill("%s and %s", {"x"}), "x and ");
    EXPECT_EQ(fill("ends with %", {}), "ends with %");
}

TEST(Texts, PluralFormsFollowTheLanguage) {
    // clang-format off
    struct row { const char* code; unsigned long long n; int form; };
    // Zero is singular in French but plural in English. Polish uses form 1 for 2 to 4 and for 22,
    // but not for 12 or 112, which take form 2.
    const row rows[] = {
        {"en", 1, 0}, {"en", 0, 1}, {"de", 2, 1},
        {"fr", 0, 0}, {"fr", 1, 0}, {"fr", 2, 1}, {"pt_BR", 1, 0}, {"pt_BR", 5, 1},
        {"pl", 1, 0}, {"pl", 2, 1}, {"pl", 4, 1}, {"pl", 5, 2}, {"pl", 12, 2}, {"pl", 22, 1},
        {"pl", 25, 2}, {"pl", 112, 2}, {"pl", 0, 2},
    };
    // clang-format on
    for (const row& r : rows) EXPECT_EQ(plural_form(r.code, r.n), r.form) << r.code << ' ' << r.n;
    ASSERT_TRUE(set_language("en"));
    EXPECT_STREQ(trn("%s Card", "%s Cards", 1), "%s Card");
    EXPECT_STREQ(trn("%s Card", "%s Cards", 3), "%s Cards");
}

TEST(Texts, ALanguageSpeaksItsCatalogueAndEnglishFillsItsGaps) {
    ASSERT_TRUE(set_language("de"));
    EXPECT_EQ(current_language(), "de");
    EXPECT_STREQ(tr("Tap to start"), "Tippen zum Starten");
    EXPECT_STREQ(tr("no such text in any catalogue"), "no such text in any catalogue");
    EXPECT_EQ(fill(trn("Merge %s Cards", "Merge %s Cards", 1), {"1"}), "1 Karte nötig");
    // An unknown code does not leave German in place: the game goes back to English. The chosen
    // language is shared by the whole program, so this also leaves English set for whatever runs
    // next.
    EXPECT_FALSE(set_language("xx"));
    EXPECT_EQ(current_language(), "en");
    EXPECT_STREQ(tr("Tap to start"), "Tap to start");
}

}  // namespace
}  // namespace qv
