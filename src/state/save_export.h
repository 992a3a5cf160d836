// The whole save as one line of text that a player can keep or send through a chat app and
// bring back: "QVSAVE-1.06-<values>-<checksum>". The values are the save's 326 numbers in the
// save file's own key order, a run of equal values written once with its count, and spelled in
// letters only, so no chat app takes any of it for markup; the checksum (32-bit FNV-1a, in
// hex) covers everything before it. Spaces and line breaks a chat app adds are ignored when it
// is read back. The save file itself does not change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/store.h"

namespace qv {

inline constexpr std::string_view export_header = "QVSAVE";
inline constexpr std::string_view export_file_name = "savegame.export.txt";

// The checksum that ends a line, of everything before its last '-'.
std::string export_checksum(std::string_view body);

// The save as one line; empty when a value is one the line cannot carry (not a finite number).
std::string export_line(const store_record& s);

// The record the line holds (every saved field from the line, the rest at their start
// values), or nothing with the reason in `why` when it does not check: header, version,
// checksum, then every value.
std::optional<store_record> import_line(std::string_view line, std::string& why);

}  // namespace qv
