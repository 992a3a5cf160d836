// The game's storage in the browser: each file is one entry of the page's localStorage,
// written with a single call, so a save is the old text or the new one, never half of each,
// and it outlives a reload. Writes are synchronous and small; there is no background writer.
// Not provided: anything beyond the few small files the game keeps.
#include <emscripten.h>

#include <cstdlib>

#include "platform/storage.h"

namespace qv {
namespace {

// clang-format off
EM_JS(char*, qv_storage_read, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) { return 0; }
});
EM_JS(int, qv_storage_write, (const char* key, const char* bytes), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(bytes));
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

}  // namespace

storage::storage(std::filesystem::path dir) : dir_(std::move(dir)) {}
storage::~storage() = default;

void storage::write_in_background() {}
void storage::flush() {}

std::filesystem::path storage::default_dir() {
    return "quillvale";
}

std::optional<std::string> storage::read(std::string_view file) const {
    if (!valid_storage_name(file)) return std::nullopt;
    std::string key = dir_.string() + "/" + std::string(file);
    char* v = qv_storage_read(key.c_str());
    if (!v) return std::nullopt;
    std::string out(v);
    std::free(v);
    if (out.size() > max_file_size) return std::nullopt;
    return out;
}

bool storage::write_atomic(std::string_view file, std::string_view bytes) {
    bool ok = valid_storage_name(file) && bytes.find('\0') == std::string_view::npos;
    if (ok) {
        auto known = known_.find(file);
        if (known == known_.end() || known->second != bytes) {
            std::string key = dir_.string() + "/" + std::string(file);
            ok = qv_storage_write(key.c_str(), std::string(bytes).c_str()) != 0;
            if (ok) known_.insert_or_assign(std::string(file), std::string(bytes));
        }
    }
    write_failing_ = !ok;
    if (ok) failure_told_ = false;
    return ok;
}

bool storage::write_failing() const {
    return write_failing_;
}

bool storage::take_new_failure() {
    if (!write_failing_ || failure_told_) return false;
    failure_told_ = true;
    return true;
}

}  // namespace qv
