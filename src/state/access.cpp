/*
 * Turns the accessibility switches into one ini section and back, and keeps that text in a file.
 * Writing and reading both walk access_rows, so a row added there, with the array size raised here
 * and in the header, is handled in both directions.
 */
#include "state/access.h"

#include <utility>
#include <vector>

#include "platform/ini.h"
#include "platform/language.h"
#include "storage/storage.h"

namespace qv {

// clang-format off
const access_row access_rows[4] = {
    {"colours",  N_("Colour-Blind Safe"), &access_options::colours },
    {"contrast", N_("High Contrast"),     &access_options::contrast},
    {"motion",   N_("Reduced Motion"),    &access_options::motion  },
    {"captions", N_("Captions"),          &access_options::captions},
};
// clang-format on

std::string access_text(const access_options& a) {
    std::vector<std::pair<std::string_view, std::string>> entries;
    for (const access_row& row : access_rows)
        entries.emplace_back(row.key, a.*row.field ? "1" : "0");
    return write_ini_section(access_section, entries);
}

access_options access_from_text(std::string_view text) {
    // Starts from the defaults, so a key the text lacks keeps its default.
    access_options a;
    scan_ini(text, [&](std::string_view section, std::string_view key, std::string_view value) {
        if (section != access_section) return;
        for (const access_row& row : access_rows) {
            if (key != row.key) continue;
            // Two separate tests, so that a value such as "yes" changes nothing. When a key is
            // repeated, its last "1" or "0" wins.
            if (value == "1") a.*row.field = true;
            if (value == "0") a.*row.field = false;
        }
    });
    return a;
}

access_options load_access(const storage& disk) {
    const auto text = disk.read(access_file_name);
    return text ? access_from_text(*text) : access_options{};
}

bool save_access(const access_options& a, storage& disk) {
    return disk.write_atomic(access_file_name, access_text(a));
}

}  // namespace qv
