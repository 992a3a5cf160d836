// What every backend's storage shares: which file names are accepted, and which are a write's
// temporary files.
#include "platform/storage.h"

namespace qv {

bool valid_storage_name(std::string_view file) {
    if (file.empty() || file == ".") return false;
    if (file.find_first_of(std::string_view{"/\\\0", 3}) != std::string_view::npos) return false;
    return file.find("..") == std::string_view::npos;
}

bool storage::is_temp_name(std::string_view file) {
    return file.find(temp_marker) != std::string_view::npos;
}

}  // namespace qv
