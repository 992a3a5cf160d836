// What every backend's storage shares: which file names are accepted, and the temporary name
// a write goes through.
#include "platform/storage.h"

namespace qv {

bool valid_storage_name(std::string_view file) {
    if (file.empty() || file == ".") return false;
    if (file.find_first_of(std::string_view{"/\\\0", 3}) != std::string_view::npos) return false;
    return file.find("..") == std::string_view::npos;
}

std::string storage::temp_name(std::string_view file) {
    return std::string{file} + ".tmp";
}

}  // namespace qv
