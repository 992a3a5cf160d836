#include "state/fields.h"

#include <ostream>
#include <vector>

#include "state/numbers.h"

namespace qv {
namespace {

using sr = store_record;

// One builder for each shape of row in the record's list.
constexpr field_row progress(std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::progress, true, 0, nullptr};
}

// A progress field whose save key differs from its name.
constexpr field_row progress_keyed(std::string_view name, double sr::*m, double value,
                                   std::string_view key) {
    return {name, key, m, nullptr, value, field_owner::progress, true, 0, nullptr};
}

// Belongs to the progress reset like its saved siblings, but build_save_slots skips it, so it gets
// no key.
constexpr field_row progress_unsaved(std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::progress, false, 0, nullptr};
}

constexpr field_row run(std::string_view name, double sr::*m, double value, int step) {
    return {name, name, m, nullptr, value, field_owner::run, true, step, nullptr};
}

constexpr field_row plots(std::string_view name, crop_array sr::*m) {
    return {name, name, nullptr, m, 0, field_owner::run, true, 4, nullptr};
}

constexpr field_row run_unsaved(std::string_view name, double sr::*m, double value, int step) {
    return {name, name, m, nullptr, value, field_owner::run, false, step, nullptr};
}

// A run stat: reset_run copies it from another field; value is what a fresh game holds.
constexpr field_row run_copy(std::string_view name, double sr::*m, double value, double sr::*from) {
    return {name, name, m, nullptr, value, field_owner::run, true, 2, from};
}

constexpr field_row start_only(std::string_view name, double sr::*m, double value) {
    return {name, name, m, nullptr, value, field_owner::start, false, 0, nullptr};
}

// Each row of the list spells its name once, so the text and the member cannot disagree.
#define QV_ROW_progress(name, start) progress(#name, &sr::name, start),
#define QV_ROW_progress_keyed(name, start, key) progress_keyed(#name, &sr::name, start, key),
#define QV_ROW_progress_unsaved(name, start) progress_unsaved(#name, &sr::name, start),
#define QV_ROW_run(name, start, step) run(#name, &sr::name, start, step),
#define QV_ROW_run_copy(name, start, base) run_copy(#name, &sr::name, start, &sr::base),
#define QV_ROW_run_unsaved(name, start, step) run_unsaved(#name, &sr::name, start, step),
#define QV_ROW_plots(name) plots(#name, &sr::name),
#define QV_ROW_start_only(name, start) start_only(#name, &sr::name, start),

constexpr field_row rows[] = {QV_STORE_FIELDS(QV_ROW_progress, QV_ROW_progress_keyed,
                                              QV_ROW_progress_unsaved, QV_ROW_run, QV_ROW_run_copy,
                                              QV_ROW_run_unsaved, QV_ROW_plots, QV_ROW_start_only)};

#undef QV_ROW_progress
#undef QV_ROW_progress_keyed
#undef QV_ROW_progress_unsaved
#undef QV_ROW_run
#undef QV_ROW_run_copy
#undef QV_ROW_run_unsaved
#undef QV_ROW_plots
#undef QV_ROW_start_only

// Unsaved rows count as well, because their members take up room in the record all the same. The
// two crop arrays have a null scalar and enter the size check separately.
constexpr int count_scalar_rows() {
    int n = 0;
    for (const field_row& row : rows) n += row.scalar != nullptr ? 1 : 0;
    return n;
}

constexpr int count_saved_keys() {
    int n = 0;
    for (const field_row& row : rows) {
        // An array row takes one key per plot, so it counts crop_slots times where a scalar counts
        // once.
        if (row.saved) n += row.array != nullptr ? crop_slots : 1;
    }
    return n;
}

// A member added to the record without a row here would be missed by the resets and the file.
// The record ends in padding where the text is shorter than the doubles' alignment needs.
constexpr std::size_t padded(std::size_t n) {
    // Rounds up to the next multiple of the alignment and leaves exact multiples alone: with an
    // alignment of 8, 20 becomes 27 / 8 * 8 = 24, and 24 stays 24.
    return (n + alignof(store_record) - 1) / alignof(store_record) * alignof(store_record);
}
// The sum stands for the doubles, the two crop arrays and the version string. A double without a
// row makes the record larger than the sum and stops the build. A further array, string or member
// of another type needs its own term here.
static_assert(sizeof(store_record) == padded(count_scalar_rows() * sizeof(double) +
                                             2 * sizeof(crop_array) + sizeof(std::string)),
              "every double of store_record needs a row in the field table");
// Adding or removing a saved row, or changing the number of plots, fails here until save_key_count
// is changed with it.
static_assert(count_saved_keys() == save_key_count);

// Writes the saved rows out as a flat list in table order, so code that reads or writes the save
// can treat a plot's element like any single number.
std::vector<save_slot> build_save_slots() {
    std::vector<save_slot> slots;
    // The check above makes this the exact final size, so the list never has to grow while it is
    // filled.
    slots.reserve(save_key_count);
    for (const field_row& row : rows) {
        if (!row.saved) continue;
        if (row.array == nullptr) {
            // The index has no meaning for a single number; slot_value does not read it unless the
            // row has an array.
            slots.push_back({std::string{row.key}, &row, 0});
            continue;
        }
        for (int i = 0; i < crop_slots; ++i) {
            // The plot number follows the name directly, giving crop_state0, crop_state1 and so
            // on. The slots share one row and differ by index.
            slots.push_back({std::string{row.key} + std::to_string(i), &row, i});
        }
    }
    return slots;
}

// Sets one row's member by the first case that fits: fill an array, copy another member, or take
// the constant. The row's owner is not checked here, so the callers choose the rows.
void reset_row(store_record& s, const field_row& row) {
    if (row.array != nullptr) {
        (s.*row.array).fill(row.start_value);
    } else if (row.copied_from != nullptr) {
        // This takes what the source holds at this moment, so the source must have its final value
        // already. It is why hp comes after maxhp and the run reset after the progress reset.
        s.*row.scalar = s.*row.copied_from;
    } else {
        // Ordinary progress, run and start rows end up here and get the constant from the table.
        s.*row.scalar = row.start_value;
    }
}

}  // namespace

// The span looks into the constant table itself, so callers may keep it, or pointers to its rows,
// for as long as the program runs.
std::span<const field_row> field_table() {
    return rows;
}

std::span<const save_slot> save_slots() {
    // Built on the first call and kept, since neither the keys nor the order can change
    // afterwards. Later calls return a view of the same list.
    static const std::vector<save_slot> slots = build_save_slots();
    return slots;
}

// Returns a reference so that a caller can store a value, such as one read from a save, straight
// into the record. The reference is good only as long as the record is.
double& slot_value(store_record& s, const save_slot& slot) {
    // The array pointer has to be tested first, because the scalar pointer of an array row is
    // null. Slots from build_save_slots carry an index from 0 to crop_slots - 1.
    if (slot.row->array != nullptr)
        return (s.*slot.row->array)[static_cast<std::size_t>(slot.index)];
    return s.*slot.row->scalar;
}

// The reading twin for a constant record; it must choose the member just as the one above does, or
// a value would be saved from one place and loaded into another.
double slot_value(const store_record& s, const save_slot& slot) {
    if (slot.row->array != nullptr)
        return (s.*slot.row->array)[static_cast<std::size_t>(slot.index)];
    return s.*slot.row->scalar;
}

// Settings such as the volumes and the game speed count as progress and go back too. Run stats are
// left alone, so they still show the old permanent bases until reset_run copies the new ones.
void reset_progress(store_record& s) {
    for (const field_row& row : rows) {
        if (row.owner == field_owner::progress) reset_row(s, row);
    }
}

void reset_run(store_record& s) {
    // Step 2 reads only permanent bases and the maxhp it has just set, so walking the table step
    // by step in its own order gives hp the new maxhp.
    for (int step = 1; step <= 5; ++step) {
        // Each step walks the whole table, since the rows do not stand in step order: the crop
        // arrays of step 4 come near the top, well before gold of step 1.
        for (const field_row& row : rows) {
            // The owner test keeps progress and start rows out. A new run therefore leaves gems,
            // cards and permanent upgrades as they were, while gold, perks and planted crops start
            // again.
            if (row.owner == field_owner::run && row.reset_step == step) reset_row(s, row);
        }
    }
}

void reset_start_fields(store_record& s) {
    // The table describes only doubles and arrays of them, so the version string has no row and is
    // set by hand here and printed by hand in dump_store.
    s.version = game_version;
    for (const field_row& row : rows) {
        if (row.owner == field_owner::start) reset_row(s, row);
    }
}

// Brings a record to the state of a fresh game, whatever it held before, by running the resets of
// all three owners.
void start_store(store_record& s) {
    reset_start_fields(s);
    // This must come before reset_run, which copies the permanent bases. With an old perm_maxhp of
    // 150, the reverse order would start the run with maxhp and hp at 150 although the base had
    // gone back to 100.
    reset_progress(s);
    reset_run(s);
}

// Prints one name=value line per number in table order, including the fields that never reach the
// save, so two records can be compared line by line.
void dump_store(const store_record& s, std::ostream& out) {
    for (const field_row& row : rows) {
        if (row.array == nullptr) {
            out << row.name << '=' << exact_text(s.*row.scalar) << '\n';
            continue;
        }
        const crop_array& values = s.*row.array;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Elements are printed with brackets, as in crop_state[0]=0, unlike their save keys,
            // which have none.
            out << row.name << '[' << i << "]=" << exact_text(values[i]) << '\n';
        }
    }
    // Printed last and by hand, as the loop reaches only members that have a row.
    out << "version=" << s.version << '\n';
}

}  // namespace qv
