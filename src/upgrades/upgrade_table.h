// The gold upgrades sold on the Attack, Defense and Utility tabs: one row per upgrade id 1 to 18,
// with the stat it raises, how its value is shown, its step, cap and price growth.
#pragma once

#include <array>
#include <string>

#include "runtime/store.h"

namespace qv {

enum class number_form { short_text, default_text };

struct upgrade_row {
    int id;
    const char* name;
    double store_record::*stat;
    // The value shown and tested against the cap: an effective stat where an active item
    // counts, else null for the bare stat.
    double (*shown)(const store_record&);
    number_form form;
    const char* prefix;
    const char* suffix;
    double increment;
    double cap;
    double store_record::*cost;
    double store_record::*level;
    // Price growth after a buy, with L the new level: ceil(L * grow_num / grow_den) * grow_by.
    int grow_num, grow_den, grow_by;
};

extern const std::array<upgrade_row, 18> upgrade_rows;

// The row of an upgrade id, or null outside 1 to 18.
const upgrade_row* upgrade_row_of(int id);

double upgrade_shown_value(const store_record& s, const upgrade_row& u);
// A value in the upgrade's own text form.
std::string upgrade_value_text(const upgrade_row& u, double value);
// The value line of an upgrade button: the value with the text around it, then " Maxed" once
// capped, or " to " and the next value while it can be bought; the value alone otherwise.
std::string upgrade_value_line(const upgrade_row& u, double value, double next, bool capped,
                               bool affordable);
double upgrade_price_growth(const upgrade_row& u, double new_level);
// Adds one level: the stat rises by the increment, the level by 1, the price by its growth.
// Gold is paid unless the purchase is free. Refusals are the caller's to make.
void apply_upgrade(store_record& s, const upgrade_row& u, bool free);

}  // namespace qv
