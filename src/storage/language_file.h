// The player's own choice of language, kept in a file of its own beside the save (never in the
// save itself, so a save moved to another device keeps that device's language). Written as the
// save is: atomically, in the save folder.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class storage;

inline constexpr std::string_view language_file_name = "language.ini";

// The code saved by the Language list, or "" when the player has never chosen (or the file
// names a language this program does not have).
std::string load_language_choice(const storage& disk);
bool save_language_choice(storage& disk, std::string_view code);

// The language to speak at start: --lang, else the saved choice, else the system's.
std::string starting_language(const std::string& from_command_line, const storage& disk,
                              const std::string& from_system);

}  // namespace qv
