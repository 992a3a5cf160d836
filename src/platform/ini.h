// INI text: sections of key=value lines. Reading is forgiving, since a player may have edited the
// file by hand: Windows line endings, a UTF-8 byte-order mark, blank lines, ';' and '#' comment
// lines, spaces around '=' and a value in double quotes are all accepted; lines that are none of
// these are skipped. A later duplicate key wins. Keys and section names match exactly.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

using ini_section = std::map<std::string, std::string, std::less<>>;

struct ini_document {
    std::map<std::string, ini_section, std::less<>> sections;

    // The value under section/key, or nullptr.
    const std::string* find(std::string_view section, std::string_view key) const;
};

ini_document parse_ini(std::string_view text);

// Calls `entry` for every key=value line inside a section, in file order, without building the
// document: the fast way to read a file whose keys the reader knows.
using ini_visitor =
    std::function<void(std::string_view section, std::string_view key, std::string_view value)>;
void scan_ini(std::string_view text, const ini_visitor& entry);

// One section as text: "[name]" and one "key=value" line per entry, in the order given.
std::string write_ini_section(std::string_view section,
                              const std::vector<std::pair<std::string_view, std::string>>& entries);

}  // namespace qv
