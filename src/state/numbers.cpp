/*
 * Turns doubles into the texts a player reads, compares them with a tolerance, and works out stats
 * with the bonus of an active item. calc_number picks a divisor and suffix and leaves the decimals
 * to rounded_text, fixed_text or default_text. The comparisons share one relative tolerance.
 * Nothing here changes the record or keeps state between calls.
 */
#include "state/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace qv {
namespace {

constexpr double relative_tolerance = 1e-9;
// "Whole" in a text only forgives the crumbs that sums of decimal steps leave (a few units in
// the last place); anything a player could see in two decimals, 9.99999999 or 2.000000001
// among them, keeps its decimals.
constexpr double whole_tolerance = 1e-12;

// Large enough for any double written without an exponent.
constexpr std::size_t fixed_buffer = 400;

// A value with a fixed count of decimals; "-0.00" loses its sign.
std::string fixed_text(double value, int decimals) {
    char buffer[fixed_buffer];
    auto [end, ec] =
        std::to_chars(buffer, buffer + fixed_buffer, value, std::chars_format::fixed, decimals);
    // Even the largest double has 309 digits before the point, so the buffer holds it with the few
    // decimals asked for here.
    if (ec != std::errc{}) return exact_text(value);
    std::string text(buffer, end);
    // -0.001 at two decimals prints as "-0.00": only zeros and the point follow the sign, so the
    // sign goes.
    if (text.size() > 1 && text.front() == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string rounded_text(double value) {
    return fixed_text(round_even(value), 0);
}

std::string with_suffix(std::string text, char suffix) {
    text += suffix;
    return text;
}

bool nearly_whole(double value) {
    return std::fabs(value - std::round(value)) <=
           whole_tolerance * std::max(1.0, std::fabs(value));
}

}  // namespace

std::optional<std::size_t> table_index(double value, std::size_t size) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too; 2.5 falls
    // to the floor test.
    if (!(value >= 0 && value < static_cast<double>(size)) || value != std::floor(value))
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

double round_even(double value) {
    if (!std::isfinite(value)) return value;
    // Exactly halfway: halving first makes the even neighbour the nearest, so 2.5 gives 2 *
    // round(1.25) = 2 and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

std::string default_text(double value) {
    if (!std::isfinite(value)) return exact_text(value);
    if (nearly_whole(value)) return fixed_text(round_even(value), 0);
    return fixed_text(value, 2);
}

// The thresholds are exact: 10^8 itself still shows as "100.0M", 10^8 + 1 as "100M".
std::string calc_number(double v) {
    // Infinity would otherwise pass the next test and be given a Q.
    if (!std::isfinite(v)) return exact_text(v);
    // Largest first, since each test relies on those above having returned. Q is the last suffix,
    // so 1e18 reads "1000Q".
    if (v >= 1e17) return with_suffix(rounded_text(v / 1e15), 'Q');
    if (v >= 1e16) return with_suffix(fixed_text(v / 1e15, 1), 'Q');
    if (v >= 1e15) return with_suffix(default_text(v / 1e15), 'Q');
    if (v >= 1e14) return with_suffix(rounded_text(v / 1e12), 'T');
    if (v >= 1e13) return with_suffix(fixed_text(v / 1e12, 1), 'T');
    if (v >= 1e12) return with_suffix(default_text(v / 1e12), 'T');
    if (v > 1e11) return with_suffix(rounded_text(v / 1e9), 'B');
    if (v >= 1e10) return with_suffix(fixed_text(v / 1e9, 1), 'B');
    if (v >= 1e9) return with_suffix(default_text(v / 1e9), 'B');
    if (v > 1e8) return with_suffix(rounded_text(v / 1e6), 'M');
    if (v >= 1e7) return with_suffix(fixed_text(v / 1e6, 1), 'M');
    if (v >= 1e6) return with_suffix(default_text(v / 1e6), 'M');
    if (v >= 1e5) return with_suffix(rounded_text(v / 1e3), 'K');
    if (v >= 1e3) return with_suffix(default_text(v / 1e3), 'K');
    if (v >= 100) return rounded_text(v);
    return default_text(v);
}

double tolerance_for(double cap) {
    // The floor of 1 keeps the tolerance at 1e-9 for caps near zero; a cap of 2,000,000 allows
    // 0.002.
    return relative_tolerance * std::max(1.0, std::fabs(cap));
}

bool at_least(double value, double cap) {
    return value >= cap - tolerance_for(cap);
}

bool at_most(double value, double cap) {
    return value <= cap + tolerance_for(cap);
}

bool below(double value, double cap) {
    return !at_least(value, cap);
}

bool above(double value, double cap) {
    return !at_most(value, cap);
}

bool nearly_equal(double a, double b) {
    // Scaled to the larger of the two, so swapping a and b gives the same answer.
    return std::fabs(a - b) <= relative_tolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

double check_critical_chance(const store_record& s) {
    // The counter is only tested for being above 0, so its size does not change the bonus.
    return s.critical_chance + (s.focuspill > 0 ? active_item_bonus : 0);
}

double check_critical_multiplier(const store_record& s) {
    return s.critical_multiplier;
}

double check_defense(const store_record& s) {
    return s.defense;
}

double check_lifesteal(const store_record& s) {
    return s.lifesteal_chance + (s.vampirefang > 0 ? active_item_bonus : 0);
}

double check_luck(const store_record& s) {
    return s.luck + (s.luckyclover > 0 ? active_item_bonus : 0);
}

double check_reflect(const store_record& s) {
    return s.reflect + (s.mirror > 0 ? active_item_bonus : 0);
}

}  // namespace qv
