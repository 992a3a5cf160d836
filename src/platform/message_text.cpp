/*
 * Turns a word of arbitrary bytes into quoted printable ASCII for a message, cut at
 * echoed_word_max input bytes.
 */
#include "platform/message_text.h"

namespace qv {

std::string quoted_for_message(std::string_view word) {
    static constexpr char hex[] = "0123456789abcdef";
    const bool cut = word.size() > echoed_word_max;
    if (cut) word = word.substr(0, echoed_word_max);
    std::string out = "'";
    for (char c : word) {
        const auto u = static_cast<unsigned char>(c);
        // Backslash is escaped too, so \x0a in the output means one byte.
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

}  // namespace qv
