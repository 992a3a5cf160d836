// The exact text of a number and its reading back, as the save file, the dump and the replays
// write and read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The fewest digits that read back as the same double ("1.35", "73.5", "100", "100000"),
// written without an exponent from 1e-6 up to 1e21.
std::string exact_text(double value);

// Reads a whole text as a finite number; text, empty, NaN, infinities, out-of-range values and
// trailing characters give nothing.
std::optional<double> parse_number(std::string_view text);

}  // namespace qv
