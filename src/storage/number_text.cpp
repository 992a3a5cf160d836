#include "storage/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qv {

// Plain digits for every value the game reaches (100000, not 1e+05, so the save file and the
// dump read as the player and the tools expect); an exponent only for the extremes, where plain
// digits would run to dozens of zeros.
std::string exact_text(double value) {
    char buffer[64];
    const double size = std::fabs(value);
    const bool plain = value == 0 || (size >= 1e-6 && size < 1e21);
    auto [end, ec] =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

std::optional<double> parse_number(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string saved_text(double value, double instead) {
    if (std::isnan(value)) value = std::isnan(instead) ? 0 : instead;
    return exact_text(value);
}

std::optional<double> parse_saved_number(std::string_view text) {
    if (text == "inf") return std::numeric_limits<double>::infinity();
    if (text == "-inf") return -std::numeric_limits<double>::infinity();
    return parse_number(text);
}

}  // namespace qv
