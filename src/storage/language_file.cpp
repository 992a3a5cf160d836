/*
 * Reads and writes the chosen language code as one INI entry, and picks the language to start
 * with. A stored code counts only if it equals one in languages, so any other text acts like no
 * choice.
 */
#include "storage/language_file.h"

#include "platform/ini.h"
#include "platform/language.h"
#include "storage/storage.h"

namespace qv {
namespace {
constexpr std::string_view section = "language";
}  // namespace

std::string load_language_choice(const storage& disk) {
    const auto text = disk.read(language_file_name);
    std::string code;
    if (!text) return code;
    scan_ini(*text, [&](std::string_view sec, std::string_view key, std::string_view value) {
        if (sec != section || key != "code") return;
        // An unknown code does not clear an earlier match: a known code followed by an unknown one
        // still gives the known one.
        for (const language_row& l : languages())
            if (value == l.code) code = l.code;
    });
    return code;
}

bool save_language_choice(storage& disk, std::string_view code) {
    return disk.write_atomic(language_file_name,
                             write_ini_section(section, {{"code", std::string(code)}}));
}

std::string starting_language(const std::string& from_command_line, const storage& disk,
                              const std::string& from_system) {
    // Returned as given, without a check against the table, and the file is then not read.
    if (!from_command_line.empty()) return from_command_line;
    const std::string chosen = load_language_choice(disk);
    return chosen.empty() ? from_system : chosen;
}

}  // namespace qv
