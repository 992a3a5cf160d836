// What every backend's storage shares: which file names are accepted, which are a write's
// temporary files, and the telling of copies that could not be kept.
#include "storage/storage.h"

namespace qv {

bool valid_storage_name(std::string_view file) {
    if (file.empty() || file == ".") return false;
    if (file.find_first_of(std::string_view{"/\\\0", 3}) != std::string_view::npos) return false;
    return file.find("..") == std::string_view::npos;
}

bool storage::is_temp_name(std::string_view file) {
    return file.find(temp_marker) != std::string_view::npos;
}

void storage::note_copies(const std::string& file, const std::string& why) {
    auto plan = copy_plans_.find(file);
    if (plan == copy_plans_.end()) return;
    plan->second.failing = why;
    if (why.empty()) plan->second.told = false;
}

std::optional<std::string> storage::take_copy_failure(std::string_view file) {
    auto plan = copy_plans_.find(file);
    if (plan == copy_plans_.end() || plan->second.failing.empty() || plan->second.told)
        return std::nullopt;
    plan->second.told = true;
    return plan->second.failing;
}

}  // namespace qv
