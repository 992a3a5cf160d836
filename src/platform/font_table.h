// The game's six fonts as one table (name, face file, size), shared by every backend so that
// the desktop and the web measure the same faces at the same sizes; and UTF-8 decoding.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/render.h"

namespace qv {

struct font_row {
    font_id id;
    const char* name;
    const char* file;
    int size;
};

// clang-format off
// Sizes in pixels. "Critical Chance" fits a 150-pixel button in font_buttons (138 px); the
// longest title, "Resume previous run?", fits across the screen in font_title (439 px). The
// bold cut throughout: the regular one is too faint at the small sizes on a phone.
constexpr std::array<font_row, std::size_t(font_id::count)> font_table{{
    {font_id::buttons,       "font_buttons",       "Comfortaa-Bold.ttf", 17},
    {font_id::buttons_small, "font_buttons_small", "Comfortaa-Bold.ttf", 13},
    {font_id::stats,         "font_stats",         "Comfortaa-Bold.ttf", 15},
    {font_id::stats_tiny,    "font_stats_tiny",    "Comfortaa-Bold.ttf", 11},
    {font_id::med_hud,       "font_med_hud",       "Comfortaa-Bold.ttf", 22},
    {font_id::title,         "font_title",         "Comfortaa-Bold.ttf", 38},
}};
// clang-format on

inline const font_row& row_of(font_id f) {
    std::size_t i = std::size_t(f);
    return font_table[i < font_table.size() ? i : 0];
}

// Decodes one UTF-8 code point, advancing `i`; a broken byte reads as U+FFFD.
char32_t next_code_point(std::string_view s, std::size_t& i);

}  // namespace qv
