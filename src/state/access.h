// The accessibility choices: how the game is shown, never how it plays. They live in a small
// file of their own beside the save (access.ini), so the save's keys never change, and they are
// read at start-up and written whole whenever the player flips one.
#pragma once

#include <string>
#include <string_view>

#include "runtime/access_options.h"

namespace qv {

class storage;

// The four switches by name, in the order the settings panel shows them.
struct access_row {
    const char* key;    // the key in access.ini
    const char* label;  // the switch's label
    bool access_options::*field;
};
extern const access_row access_rows[4];

inline constexpr std::string_view access_file_name = "access.ini";
inline constexpr std::string_view access_section = "access";

std::string access_text(const access_options& a);
// Each key reads "1" as on and "0" as off; anything else, or a missing key, keeps the default.
access_options access_from_text(std::string_view text);

// A missing, unreadable or broken file gives the defaults.
access_options load_access(const storage& disk);
// Atomically, whole or not at all; false when the file could not be written.
bool save_access(const access_options& a, storage& disk);

}  // namespace qv
