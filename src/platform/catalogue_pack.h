// The translations packed into the program: the English texts once for every language, then
// each language's translations in the English texts' order, each part coded on its own (a
// language is unpacked only when it is spoken). Lossless: a language unpacks to the very
// texts its catalogue holds. Broken bytes unpack to nothing (English), never out of bounds.
// The packing is the build's (tools/pack_catalogues.cpp); the game only unpacks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

struct catalogue_source {
    struct text {
        std::string id;      // as the catalogue keys it: the singular of a text with a plural
        std::string plural;  // the English plural, empty for a text without one
    };
    struct language {
        std::string code;
        std::size_t plurals = 2;  // forms of a text with a plural, at most 255
        // Per text, in the order of `texts`: its forms (one, or `plurals` for a text with a
        // plural), none where the language leaves it untranslated. No form holds a NUL byte
        // and the first is never empty.
        std::vector<std::vector<std::string>> forms;
    };
    std::vector<text> texts;
    std::vector<language> languages;
};

std::string pack_catalogues(const catalogue_source& source);

// The English texts of a packed table, each id and plural NUL-ended one after another; empty
// when the bytes are broken. The ids of every language unpacked point into it.
std::string unpack_english(std::string_view table);

// One language of the table: its translations, and each English id's forms (NUL-ended one
// after another, the last NUL just past the view), as the spoken language looks them up. The
// views point into `forms`: it stays where it was unpacked.
struct unpacked_language {
    std::string forms;
    std::unordered_map<std::string_view, std::string_view> by_id;
};
// False (and `out` empty) when the table has no language `code` or its bytes are broken.
bool unpack_language(std::string_view table, std::string_view english, std::string_view code,
                     unpacked_language& out);

}  // namespace qv
