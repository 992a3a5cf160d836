// The language the game speaks: its texts are English in the code, marked for translation, and
// each other language is a gettext catalogue packed into the program at build time (no
// runtime library, the same table on the desktop and in the browser). English needs no
// catalogue: an unmarked or untranslated text is drawn as it stands.
//
// Marking, as xgettext reads it: tr("text") translates now; trn("one", "many", n) chooses the
// plural form for n; N_("text") only marks a text kept in a table, which is translated with tr()
// where it is drawn, and NN_("one", "many") the same for a text with a plural. Where English says
// the same for every count ("Rewarded 1 Gems!" is how the game has always put it), both forms are
// the same English and a language with plurals still gets its own. A text with values in it takes
// them as %s (or %1$s, %2$s when there are more than one, so a translation can put them in its own
// order), filled by fill().
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#define N_(text) text
// Marks a text with a plural kept in a table: its two English forms, for trn() where it is shown.
#define NN_(one, many) one, many

namespace qv {

struct language_row {
    const char* code;  // as gettext names it: "de", "pt_BR"
    const char* name;  // in the language itself, as the Language list shows it
};

// English first, then every language the program has a catalogue for.
const std::vector<language_row>& languages();

// Speaks the language with this code ("" or an unknown code is English); false when unknown.
bool set_language(std::string_view code);
// The code spoken now, "en" for English.
std::string_view current_language();

// The translation of `text`, or `text` itself.
const char* tr(const char* text);
std::string tr(std::string_view text);
// The form for `n` of a text with a plural; English takes `one` for 1 and `many` otherwise.
const char* trn(const char* one, const char* many, double n);
// The pattern with its %s, %1$s ... %9$s replaced by the values in order and %% by %.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The best of our languages for a list of wishes, first wish first ("pt-BR", "de_AT.UTF-8",
// "fr"): the exact language and country, else the language in any country; English ("en")
// when a wish names English or nothing matches.
std::string best_language(const std::vector<std::string>& wishes);
// The language the system asks for, read as gettext reads it: LC_ALL, LC_MESSAGES, LANG decide
// the locale, and C or POSIX there means English whatever LANGUAGE says; otherwise LANGUAGE's
// list (colon-separated) comes first, then the locale.
std::string language_from_environment(const char* (*get)(const char*));

// One language as the build packed it: its code and its own name; its texts are in the packed
// table (platform/catalogue_pack.h), unpacked when it is first spoken.
struct compiled_catalogue {
    const char* code;
    const char* name;
};
// Written by the build from po/*.po.
extern const compiled_catalogue compiled_catalogues[];
extern const std::size_t compiled_catalogue_count;
extern const unsigned char packed_catalogues[];
extern const std::size_t packed_catalogues_size;

// The plural form number a language gives `n`, as its catalogue's Plural-Forms says.
int plural_form(std::string_view code, unsigned long long n);

}  // namespace qv
