// Number texts and the comparisons every rule of play uses: the short text shown for gold, gems,
// prices and counts (calc_number), the default text, rounding with halves to even, the tolerance
// against caps, the exact text the save file keeps, and the effective stats that add the bonus of
// an active item.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bounded.h"
#include "runtime/store.h"
#include "storage/number_text.h"

namespace qv {

// Short text: suffixes K, M, B, T, Q for large values; negative values never get a suffix.
std::string calc_number(double value);

// A whole number without decimals ("100", "-5"); any other value with exactly two ("2.50").
std::string default_text(double value);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double round_even(double value);

// Comparisons against caps and thresholds with a small tolerance scaled to the cap, so that sums
// of steps such as 0.01 or 0.1 reach the cap they are meant to reach.
double tolerance_for(double cap);
bool at_least(double value, double cap);  // value >= cap, within tolerance
bool at_most(double value, double cap);   // value <= cap, within tolerance
bool below(double value, double cap);     // !at_least: still short of the cap
bool above(double value, double cap);     // !at_most: past the cap
bool nearly_equal(double a, double b);

// Every value that comes from the save file, which a player may have edited, passes one of these
// before it counts a loop, picks a table row or becomes an int: a count beyond any the game
// reaches would make one step take minutes, and a double outside int's range has no int at all.
// bounded_int (platform/bounded.h) is the one for a whole number in a range.
// A row of a table of `size` rows: only the whole numbers 0 to size - 1 name one.
std::optional<std::size_t> table_index(double value, std::size_t size);

// The flat bonus an active item adds to its stat while its day counter is above 0.
inline constexpr double active_item_bonus = 5;

// Effective stats: every rule of play reads these, never the bare fields, so active items count
// everywhere at once.
double check_critical_chance(const store_record& s);      // + focus pill
double check_critical_multiplier(const store_record& s);  // no item
double check_defense(const store_record& s);              // no item
double check_lifesteal(const store_record& s);            // + vampire fang
double check_luck(const store_record& s);                 // + lucky clover
double check_reflect(const store_record& s);              // + mirror

}  // namespace qv
