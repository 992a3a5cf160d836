#include "platform/language.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace qv {
namespace {

// The texts of the language spoken now, read from its .mo bytes: a text's msgid (the singular
// for a text with a plural) to its msgstr (the plural forms one after another, each ended by a
// NUL byte).
struct spoken {
    std::string code = "en";
    std::unordered_map<std::string_view, std::string_view> texts;
};

spoken& now() {
    static spoken s;
    return s;
}

std::uint32_t word(const compiled_catalogue& c, std::size_t at, bool swapped) {
    if (at + 4 > c.size) return 0;
    std::uint32_t w;
    std::memcpy(&w, c.bytes + at, 4);
    if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24);
    return w;
}

// A string of the .mo file from its table entry (length, then offset); empty when out of range.
std::string_view entry(const compiled_catalogue& c, std::size_t table, std::uint32_t i,
                       bool swapped) {
    const std::uint32_t len = word(c, table + 8u * i, swapped);
    const std::uint32_t off = word(c, table + 8u * i + 4, swapped);
    if (off > c.size || len > c.size - off) return {};
    return {reinterpret_cast<const char*>(c.bytes) + off, len};
}

void read_catalogue(const compiled_catalogue& c, spoken& s) {
    const std::uint32_t magic = word(c, 0, false);
    const bool swapped = magic == 0xde120495u;
    if (!swapped && magic != 0x950412deu) return;
    const std::uint32_t count = word(c, 8, swapped);
    const std::uint32_t ids = word(c, 12, swapped), strs = word(c, 16, swapped);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view id = entry(c, ids, i, swapped);
        const std::string_view str = entry(c, strs, i, swapped);
        id = id.substr(0, id.find('\0'));
        if (!id.empty() && !str.empty()) s.texts.emplace(id, str);
    }
}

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
    s.texts.clear();
    s.code = "en";
    const compiled_catalogue* c = catalogue_of(code);
    if (!c) return code == "en" || code.empty();
    s.code = c->code;
    read_catalogue(*c, s);
    return true;
}

std::string_view current_language() {
    return now().code;
}

const char* tr(const char* text) {
    const spoken& s = now();
    if (s.texts.empty()) return text;
    const auto it = s.texts.find(text);
    return it == s.texts.end() ? text : it->second.data();  // NUL-ended in the catalogue
}

std::string tr(std::string_view text) {
    const spoken& s = now();
    const auto it = s.texts.find(text);
    return std::string(it == s.texts.end() ? text : it->second.substr(0, it->second.find('\0')));
}

int plural_form(std::string_view code, unsigned long long n) {
    if (code == "fr" || code == "pt_BR") return n > 1 ? 1 : 0;
    if (code == "pl") {
        if (n == 1) return 0;
        const unsigned long long ten = n % 10, hundred = n % 100;
        return ten >= 2 && ten <= 4 && (hundred < 10 || hundred >= 20) ? 1 : 2;
    }
    return n != 1 ? 1 : 0;
}

const char* trn(const char* one, const char* many, double n) {
    const unsigned long long whole = n >= 0 && n < 1e18 ? static_cast<unsigned long long>(n) : 2;
    const spoken& s = now();
    const auto it = s.texts.find(one);
    if (it == s.texts.end()) return whole == 1 ? one : many;
    // The forms are NUL-ended one after another; a form missing from the catalogue is English's.
    std::string_view forms = it->second;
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
        if (lang == "en") return "en";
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
    if (plain.empty() || plain == "C" || plain == "POSIX") return "en";
    std::vector<std::string> wishes;
    const std::string list = value("LANGUAGE");
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t colon = std::min(list.find(':', at), list.size());
        if (colon > at) wishes.push_back(list.substr(at, colon - at));
        at = colon + 1;
    }
    wishes.push_back(locale);
    return best_language(wishes);
}

}  // namespace qv
