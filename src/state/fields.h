// The field table, made from the record's one list of fields (platform/store.h): every member
// once, with its save key, starting value, the reset that owns it and whether the save file holds
// it. The resets, the save file and the dump all walk this one table. Rows stand in the order the
// save file writes them; the fields the file does not hold come last.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "runtime/store.h"

namespace qv {

// Which operation gives a field its starting value.
enum class field_owner : std::uint8_t {
    progress,  // reset_progress: lasts across runs
    run,       // reset_run: one run's state
    start,     // game start only
};

using crop_array = std::array<double, crop_slots>;

struct field_row {
    std::string_view name;  // the member's own name
    std::string_view key;   // save key; for an array, the prefix its index is appended to
    double store_record::*scalar;
    crop_array store_record::*array;  // set instead of scalar for the two crop arrays
    double start_value;               // every element's value, for an array
    field_owner owner;
    bool saved;
    int reset_step;                     // run fields: the step of reset_run that sets it
    double store_record::*copied_from;  // run stats: the permanent base (hp: maxhp)
};

// Every row, in save order.
std::span<const field_row> field_table();

// Number of keys the save file holds: 276 single fields and 25 for each crop array.
inline constexpr int save_key_count = 326;

// One key of the save file: a scalar row, or one element of an array row.
struct save_slot {
    std::string key;  // "gems", "crop_state7", "store.slain_elfarcher"
    const field_row* row;
    int index;  // element of an array row, 0 for a scalar
};

// Every saved key in file order, arrays element by element; built once.
std::span<const save_slot> save_slots();

double& slot_value(store_record& s, const save_slot& slot);
double slot_value(const store_record& s, const save_slot& slot);

// Sets every progress field to its starting value; run fields are left alone.
void reset_progress(store_record& s);

// Starts a new run: the five steps in order (run counters; run stats from the permanent bases and
// hp from the new maxhp; fury and item counters; empty plots; the rest). Progress is left alone.
void reset_run(store_record& s);

// The fields only game start sets: version, devMode and hold_dev.
void reset_start_fields(store_record& s);

// The whole start-up sequence of the record: start fields, then reset_progress, then reset_run.
void start_store(store_record& s);

// Prints every field as name=value (arrays as crop_state[3]=...), then version=...
void dump_store(const store_record& s, std::ostream& out);

}  // namespace qv
