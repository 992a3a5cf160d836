#include "runtime/message_text.h"

namespace qv {

std::string quoted_for_message(std::string_view word) {
    static constexpr char hex[] = "0123456789abcdef";
    const bool cut = word.size() > echoed_word_max;
    if (cut) word = word.substr(0, echoed_word_max);
    std::string out = "'";
    for (char c : word) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    out += cut ? "'..." : "'";
    return out;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    std::size_t end = max_bytes;
    // Back off the continuation bytes of a character the cut would split, to its lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace qv
