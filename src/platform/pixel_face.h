// A tiny built-in 5x7 pixel face, drawn when the TrueType fonts cannot be found, so that
// text still shows. Pure data: one glyph per printable ASCII character, lower case drawn as
// upper case, anything else as a hollow box.
#pragma once

#include <cstdint>

namespace qv {

constexpr int pixel_glyph_w = 5, pixel_glyph_h = 7;

// Row r of the glyph for `c`: bit 4 is the leftmost pixel.
std::uint8_t pixel_glyph_row(char32_t c, int r);

}  // namespace qv
