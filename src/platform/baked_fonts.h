// Fonts baked ahead of time for a build that has no font engine (the web build): per face
// the line metrics, every baked character's advance after each other character (in 64ths of a
// pixel, kerning included, as the desktop's shaper gives them), its ink box, and its image at a
// few whole scales. A line is measured and laid out exactly as the desktop's font engine does
// it, from these numbers alone. The characters are printable ASCII and the translations'
// letters (baked_extra); any other measures and draws as '?'.
// Plain C++; the baking itself (sdl/font_bake.cpp) uses the desktop's font engine.
//
// Stored compactly, whatever set of characters is baked: the count of characters is in the
// bytes, an advance is kept once per character with only the pairs that kern apart from it,
// and each scale's images are one block of coverage values coded against their neighbours
// (lossless), unpacked the first time a line is drawn at that scale.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/image.h"
#include "platform/font_set.h"

namespace qv {

constexpr char32_t baked_first = 32, baked_last = 126;
// The face joins these into one glyph each; they are baked as characters of their own, after
// the ASCII ones, and a line is cut into them longest first, as the shaper does.
constexpr std::array<std::string_view, 5> baked_ligatures{"ffi", "ffl", "ff", "fi", "fl"};
// The letters and marks the translations use beyond ASCII, and only those (each costs the web
// build its glyphs and a row and column of the pair table), baked after the ligatures. A
// translation with a letter not here fails the catalogues' test, which names it: add it here.
constexpr std::u32string_view baked_extra =
    U"¡ª«»¿ÁÄÅÇÈÉÍÖÜßàáâãäåçèéêëìíîïñòóôõöùúûüąĆćęŁłńœŚśźŻż";
constexpr int baked_ascii = int(baked_last - baked_first + 1);
constexpr int baked_chars = baked_ascii + int(baked_ligatures.size()) + int(baked_extra.size());
// Whole scales the glyphs are baked at: the canvas shown 1x, and on screens of 2 and 3
// device pixels per canvas pixel, so text stays sharp on a phone.
constexpr std::array<int, 3> baked_scales{1, 2, 3};

struct baked_glyph {
    int left = 0, top = 0, w = 0, h = 0;  // ink box from the pen and from the line's top
    std::vector<std::uint8_t> alpha;      // w * h coverage values
};

struct baked_face {
    int size = 0, line_height = 0, line_skip = 0;
    std::vector<std::uint16_t> advance;  // 64ths: each character last in its line
    std::vector<std::uint16_t> pair;     // 64ths: first * baked_chars + second, kerning included
    // Per baked scale: every character's ink box at that scale, with its image once `ink` has
    // unpacked the scale (read bytes keep it packed until then; one thread at a time).
    mutable std::vector<std::vector<baked_glyph>> glyphs;
    mutable std::vector<std::optional<std::string>> packed;  // per scale: coded, until unpacked

    // Every character's ink at baked_scales[scale_index], images included.
    const std::vector<baked_glyph>& ink(std::size_t scale_index) const;
    int line_width(std::string_view line) const;
    // The line at baked_scales[scale_index]: (scale * width) x (scale * line height) pixels.
    image rasterise(std::string_view line, std::size_t scale_index) const;
};

// The tables' characters of a line ('?' for anything not baked), ligatures joined.
std::vector<int> baked_units(std::string_view line);
// The text of one of the tables' characters.
std::string baked_text(int unit);

// Bakes one face from the desktop's font files (FreeType and HarfBuzz, as SDL_ttf uses them);
// empty when the face cannot be opened.
baked_face bake_face(const font_set& fonts, font_id f);
std::string encode_faces(const std::vector<baked_face>& faces);
// False (and `out` empty) on bytes that are not a whole, well-formed set of faces.
bool decode_faces(std::string_view bytes, std::vector<baked_face>& out);

}  // namespace qv
