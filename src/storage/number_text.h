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

// A value as the save file keeps it, so that whatever a save writes reads back as the value it
// was written from. A value grown past the largest double in play is infinite: it is written
// "inf" or "-inf" and read back so. Not a number has no value to keep: `instead` is written,
// the field's starting value, which is what a reader that cannot take a value leaves.
std::string saved_text(double value, double instead);
// Reads what saved_text writes: every finite number parse_number reads, "inf" and "-inf"; never
// NaN.
std::optional<double> parse_saved_number(std::string_view text);

}  // namespace qv
