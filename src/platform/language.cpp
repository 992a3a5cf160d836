/*
 * Finds the language to speak and looks up its texts. language_from_environment() turns locale
 * variables into a list of wishes, best_language() matches them against the compiled catalogues,
 * and set_language() points the state in now() at the map texts_of() unpacks. tr() and trn() read
 * that map and fall back to the English they were given, and fill() then puts values into a
 * pattern. The state is one per process and has no lock.
 */
#include "platform/language.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/catalogue_pack.h"

namespace qv {
namespace {

// The language spoken now: its code and its texts, a text's msgid (the singular for a text
// with a plural) to its forms one after another, each ended by a NUL byte. A language is
// unpacked the first time it is spoken and kept, so the texts tr() gave stay valid for the
// program's life, as they were when they pointed into the program's own bytes.
struct spoken {
    std::string code = "en";
    // Not null at any time: English is the empty map, so lookups miss and callers get their own
    // text back.
    const std::unordered_map<std::string_view, std::string_view>* texts = &none();
    static const std::unordered_map<std::string_view, std::string_view>& none() {
        static const std::unordered_map<std::string_view, std::string_view> empty;
        return empty;
    }
};

spoken& now() {
    static spoken s;
    return s;
}

std::string_view table() {
    return {reinterpret_cast<const char*>(packed_catalogues), packed_catalogues_size};
}

// The texts of a language, unpacked on first use; a broken table gives none (English).
const std::unordered_map<std::string_view, std::string_view>& texts_of(std::string_view code) {
    // The keys of the unpacked maps point into this string, so it has to live as long as they do;
    // being declared first, it is also destroyed after them.
    static const std::string english = unpack_english(table());
    static std::map<std::string, unpacked_language, std::less<>> unpacked;
    auto it = unpacked.find(code);
    if (it == unpacked.end()) {
        // The entry is made first and filled in place, because the views point into its own
        // `forms`; map nodes do not move when other languages are added. After a failed unpacking
        // the empty entry stays, so it is not tried again.
        it = unpacked.try_emplace(std::string(code)).first;
        unpack_language(table(), english, code, it->second);
    }
    return it->second.by_id;
}

// Codes match exactly, case included: "pt-br" would not find an entry "pt_BR" until plain_code()
// has rewritten it.
const compiled_catalogue* catalogue_of(std::string_view code) {
    for (std::size_t i = 0; i < compiled_catalogue_count; ++i)
        if (code == compiled_catalogues[i].code) return &compiled_catalogues[i];
    return nullptr;
}

// "pt-BR.UTF-8@euro" as gettext names it: "pt_BR".
std::string plain_code(std::string_view wish) {
    wish = wish.substr(0, wish.find_first_of(".@"));
    std::string code(wish);
    std::replace(code.begin(), code.end(), '-', '_');
    // Without a country `bar` is npos, so the whole code becomes lower case: "FR" gives "fr", and
    // "C" gives "c".
    const auto bar = code.find('_');
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = char(i < bar ? std::tolower(code[i]) : std::toupper(code[i]));
    return code;
}

}  // namespace

const std::vector<language_row>& languages() {
    static const std::vector<language_row> rows = [] {
        std::vector<language_row> r{{"en", "English"}};
        for (std::size_t i = 0; i < compiled_catalogue_count; ++i)
            r.push_back({compiled_catalogues[i].code, compiled_catalogues[i].name});
        return r;
    }();
    return rows;
}

bool set_language(std::string_view code) {
    spoken& s = now();
    // Back to English first, so an unknown code returns false with English spoken and not the
    // previous language.
    s.texts = &spoken::none();
    s.code = "en";
    const compiled_catalogue* c = catalogue_of(code);
    if (!c) return code == "en" || code.empty();
    s.code = c->code;
    s.texts = &texts_of(c->code);
    return true;
}

// The view points into the state's own string and holds only until the next set_language().
std::string_view current_language() {
    return now().code;
}

const char* tr(const char* text) {
    const spoken& s = now();
    if (s.texts->empty()) return text;
    const auto it = s.texts->find(text);
    return it == s.texts->end() ? text : it->second.data();  // NUL-ended in the catalogue
}

std::string tr(std::string_view text) {
    const spoken& s = now();
    const auto it = s.texts->find(text);
    // The entry may hold several forms; the cut at the first NUL keeps the singular. With a single
    // form there is no NUL in the view and all of it is taken.
    return std::string(it == s.texts->end() ? text : it->second.substr(0, it->second.find('\0')));
}

// Gives the index of the form to use, counted from 0 in the order the catalogue stores them.
int plural_form(std::string_view code, unsigned long long n) {
    if (code == "fr" || code == "pt_BR") return n > 1 ? 1 : 0;
    if (code == "pl") {
        if (n == 1) return 0;
        const unsigned long long ten = n % 10, hundred = n % 100;
        // 2 to 4, 22 and 102 take form 1; 12 to 14 end in the same digits but take form 2, as do
        // 5, 21 and 112.
        return ten >= 2 && ten <= 4 && (hundred < 10 || hundred >= 20) ? 1 : 2;
    }
    return n != 1 ? 1 : 0;
}

const char* trn(const char* one, const char* many, double n) {
    // Converting a negative, huge or NaN double could be undefined, so those count as 2, a plural.
    // Fractions are cut off: 1.5 counts as 1.
    const unsigned long long whole = n >= 0 && n < 1e18 ? static_cast<unsigned long long>(n) : 2;
    const spoken& s = now();
    const auto it = s.texts->find(one);
    if (it == s.texts->end()) return whole == 1 ? one : many;
    // The forms are NUL-ended one after another; a form missing from the catalogue is English's.
    std::string_view forms = it->second;
    // Skips one NUL-ended form per round: Polish 5 wants form 2 and passes two NULs. The last
    // form's NUL lies outside the view, so running out of forms shows as npos.
    for (int form = plural_form(s.code, whole); form > 0; --form) {
        const auto end = forms.find('\0');
        if (end == std::string_view::npos) return whole == 1 ? one : many;
        forms.remove_prefix(end + 1);
    }
    return forms.data();
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign at the very end has nothing after it to read and is kept.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char c = pattern[i + 1];
        if (c == '%') {
            out += '%';
            ++i;
        } else if (c == 's') {
            if (next < values.size()) out += values.begin()[next];
            ++next;
            ++i;
        } else if (c >= '1' && c <= '9' && pattern.substr(i + 2, 2) == "$s") {
            // Numbered places let a translation reorder values: "%2$s of %1$s" with "3" and "10"
            // gives "10 of 3". They leave `next` alone, and a number without a value adds nothing.
            const std::size_t n = std::size_t(c - '1');
            if (n < values.size()) out += values.begin()[n];
            i += 3;
        } else {
            out += '%';
        }
    }
    return out;
}

std::string best_language(const std::vector<std::string>& wishes) {
    for (const std::string& wish : wishes) {
        const std::string code = plain_code(wish);
        if (code.empty()) continue;
        if (code == "C" || code == "c" || code == "POSIX" || code == "posix") return "en";
        const std::string lang = code.substr(0, code.find('_'));
        // An English wish ends the search, even if a later wish has a catalogue.
        if (lang == "en") return "en";
        // The exact code goes before the bare language, so a country's own catalogue wins over the
        // general one.
        if (catalogue_of(code)) return code;
        if (catalogue_of(lang)) return lang;
        // Another country's form of the same language reads better than English.
        for (std::size_t i = 0; i < compiled_catalogue_count; ++i) {
            const std::string_view other = compiled_catalogues[i].code;
            if (other.substr(0, other.find('_')) == lang) return std::string(other);
        }
    }
    return "en";
}

std::string language_from_environment(const char* (*get)(const char*)) {
    auto value = [&](const char* name) -> std::string {
        const char* v = get(name);
        return v ? v : "";
    };
    std::string locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    const std::string plain = locale.substr(0, locale.find_first_of(".@"));
    // A plain C locale means English even when LANGUAGE is set, as in gettext.
    if (plain.empty() || plain == "C" || plain == "POSIX") return "en";
    std::vector<std::string> wishes;
    const std::string list = value("LANGUAGE");
    // Splits at colons and skips empty pieces: "fr::de" gives "fr" and "de". Taking the size for a
    // missing colon puts `at` past the end and stops the loop.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t colon = std::min(list.find(':', at), list.size());
        if (colon > at) wishes.push_back(list.substr(at, colon - at));
        at = colon + 1;
    }
    // Last, so the locale counts only when nothing in LANGUAGE matched.
    wishes.push_back(locale);
    return best_language(wishes);
}

}  // namespace qv
