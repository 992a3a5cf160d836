/*
 * Reads INI text through string views and writes a section back as text. The scanner cuts the text
 * into lines, carries the current section from one to the next and hands each entry to a callback;
 * parsing is that scan with a callback that copies into maps. The views a callback gets point into
 * the caller's text and last no longer than it does.
 */
#include "platform/ini.h"

namespace qv {
namespace {

constexpr std::string_view blanks = " \t\f\v";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Takes off one pair of quotes; a lone quote stays. As trimming comes first, blanks inside the
// quotes survive.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Splits on '\n', '\r' or both, so Windows and old Mac line endings read alike.
template <typename Line>
void each_line(std::string_view text, Line&& line) {
    while (!text.empty()) {
        // A "\r\n" pair cuts twice: "a=1\r\nb=2" gives "a=1", an empty line and "b=2", and the
        // scanner skips the empty one.
        auto end = text.find_first_of("\r\n");
        line(text.substr(0, end));
        // Must come before the removal: npos + 1 wraps to 0, so nothing would be removed and the
        // loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

const std::string* ini_document::find(std::string_view section, std::string_view key) const {
    auto s = sections.find(section);
    if (s == sections.end()) return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

void scan_ini(std::string_view text, const ini_visitor& entry) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::string_view section;
    bool in_section = false;  // keys before any section header belong to none
    each_line(text, [&](std::string_view raw) {
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') return;
        if (line.front() == '[') {
            auto close = line.find(']');
            // A header without ']' closes the current section, so the keys after it are skipped
            // until the next good header.
            in_section = close != std::string_view::npos;
            if (in_section) section = trim(line.substr(1, close - 1));
            return;
        }
        // The first '=' splits, so "a=b=c" is key "a" with value "b=c".
        auto eq = line.find('=');
        if (!in_section || eq == std::string_view::npos) return;
        std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) return;
        entry(section, key, unquote(trim(line.substr(eq + 1))));
    });
}

ini_document parse_ini(std::string_view text) {
    ini_document doc;
    scan_ini(text, [&](std::string_view section, std::string_view key, std::string_view value) {
        auto it = doc.sections.find(section);
        // A section header that comes back later adds to the same map.
        if (it == doc.sections.end()) it = doc.sections.emplace(std::string(section), ini_section{}).first;
        it->second.insert_or_assign(std::string(key), std::string(value));
    });
    return doc;
}

std::string write_ini_section(
    std::string_view section,
    const std::vector<std::pair<std::string_view, std::string>>& entries) {
    std::string out;
    out.reserve(16 + entries.size() * 32);
    out += '[';
    out += section;
    out += "]\n";
    for (const auto& [key, value] : entries) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    }
    return out;
}

}  // namespace qv
