// Breaks text into lines that fit a width, at blanks; line breaks already in it are kept.
#pragma once

#include <string>
#include <string_view>

#include "platform/render.h"

namespace qv {

std::string wrap_to_width(const font_metrics& m, font_id f, std::string_view text, double width);

}  // namespace qv
