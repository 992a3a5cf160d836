#include "state/save_export.h"

#include <cstdint>
#include <cstdio>

#include "platform/font_table.h"
#include "platform/language.h"
#include "runtime/message_text.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/save.h"

namespace qv {

namespace {

// "1.06" from "version 1.06".
std::string_view export_version() {
    std::string_view v = game_version;
    const auto space = v.rfind(' ');
    return space == std::string_view::npos ? v : v.substr(space + 1);
}

// The characters of the value list and the letters that stand for them.
constexpr std::string_view plain = "0123456789.-e+,*";
constexpr std::string_view letters = "abcdefghijkmnpqr";

std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::string hex8(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
    return buf;
}

// "5,0*25,1.35": each value once, a run of three or more with its count.
std::string value_list(const store_record& s) {
    std::string out;
    const auto slots = save_slots();
    for (std::size_t i = 0; i < slots.size();) {
        const std::string v = exact_text(slot_value(s, slots[i]));
        std::size_t n = 1;
        while (i + n < slots.size() && exact_text(slot_value(s, slots[i + n])) == v) ++n;
        if (!out.empty()) out += ',';
        out += v;
        if (n >= 3) {
            out += '*' + std::to_string(n);
        } else if (n == 2) {
            out += ',' + v;
        }
        i += n;
    }
    return out;
}

std::string spell(std::string_view from, std::string_view to, std::string_view text, bool& ok) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto at = from.find(c);
        if (at == std::string_view::npos) {
            ok = false;
            return {};
        }
        out += to[at];
    }
    return out;
}

// The values of a list, in order; false on anything that is not a finite number or a count.
bool read_values(std::string_view list, std::vector<double>& out, std::size_t want) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
        std::size_t count = 1;
        if (const auto star = item.find('*'); star != std::string_view::npos) {
            auto n = parse_number(item.substr(star + 1));
            if (!n || *n < 1 || *n > double(want) || *n != double(std::size_t(*n))) return false;
            count = std::size_t(*n);
            item = item.substr(0, star);
        }
        auto v = parse_number(item);
        if (!v || out.size() + count > want) return false;
        out.insert(out.end(), count, *v);
    }
    return out.size() == want;
}

// The spaces and breaks a chat app or a phone's keyboard may put into a long line: ASCII's,
// Unicode's (no-break space, the line and paragraph separators, the wide and narrow spaces)
// and the invisible ones (zero-width space, word joiner, byte-order mark).
constexpr char32_t unicode_spaces[] = {0x85,   0xA0,   0x1680, 0x2028, 0x2029, 0x202F,
                                       0x205F, 0x3000, 0x200B, 0x2060, 0xFEFF};
bool is_space(char32_t cp) {
    if (cp == ' ' || (cp >= '\t' && cp <= '\r')) return true;
    if (cp >= 0x2000 && cp <= 0x200A) return true;
    for (char32_t u : unicode_spaces)
        if (cp == u) return true;
    return false;
}

}  // namespace

std::string export_checksum(std::string_view body) {
    return hex8(fnv1a(body));
}

std::string export_line(const store_record& s) {
    bool ok = true;
    const std::string values = spell(plain, letters, value_list(s), ok);
    if (!ok) return {};  // a value the line cannot carry: no line rather than a broken one
    std::string body =
        std::string{export_header} + "-" + std::string{export_version()} + "-" + values;
    return body + "-" + export_checksum(body);
}

std::optional<store_record> import_line(std::string_view line, std::string& why) {
    std::string text;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        if (!is_space(next_code_point(line, i))) text.append(line.substr(start, i - start));
    }
    const std::string head = std::string{export_header} + "-";
    if (!text.starts_with(head)) {
        why = fill(tr("it does not begin with %s"), {head});
        return std::nullopt;
    }
    const auto last = text.rfind('-');
    const auto second = text.find('-', head.size());
    if (second == std::string::npos || last <= second) {
        why = tr("it is cut short");
        return std::nullopt;
    }
    const std::string version = text.substr(head.size(), second - head.size());
    if (version != export_version()) {
        why = fill(tr("it is from version %1$s, not %2$s"),
                   {utf8_prefix(version, 12), export_version()});
        return std::nullopt;
    }
    if (text.substr(last + 1) != export_checksum(std::string_view{text}.substr(0, last))) {
        why = tr("its checksum does not match, so it was changed or cut short");
        return std::nullopt;
    }
    bool ok = true;
    const std::string list =
        spell(letters, plain, std::string_view{text}.substr(second + 1, last - second - 1), ok);
    std::vector<double> values;
    if (!ok || !read_values(list, values, save_slots().size())) {
        why = tr("its values do not read as a save");
        return std::nullopt;
    }
    store_record s;
    start_store(s);
    const auto slots = save_slots();
    for (std::size_t i = 0; i < slots.size(); ++i) slot_value(s, slots[i]) = values[i];
    return s;
}

}  // namespace qv
