// The game's storage in the browser: each file is one entry of the page's localStorage, its
// text and the time it was written together, written with a single call, so a save is the old
// text or the new one, never half of each, and a write is reported failed only when the text
// was not stored. It outlives a reload. Writes are synchronous and small; the page copies each
// into IndexedDB as well, which the browser puts on disk at once (localStorage it may hold back
// for a minute), and at its next start takes whichever copy is newer: see the page's shell. One
// tab at a time saves: the page claims the storage before the game starts, and a second tab of
// the game is told so and writes nothing. Kept copies rotate as on the desktop, each move a
// single call too. Not provided: anything beyond small text files.
#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "storage/storage.h"

#include "platform/language.h"

namespace qv {
namespace {

// An entry is the character 1, the time in seconds, a newline and the text. An entry of an
// older build is the bare text, with its time in a second entry beside it; it reads as before,
// and its next write replaces both with one.
// clang-format off
EM_JS(char*, qv_storage_read, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        if (v.charCodeAt(0) === 1) v = v.slice(v.indexOf("\n") + 1);
        var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) { return 0; }
});
EM_JS(int, qv_storage_write, (const char* key, const char* bytes), {
    var k = UTF8ToString(key), v = String.fromCharCode(1) + String(Date.now() / 1000) + "\n" + UTF8ToString(bytes);
    try {
        window.localStorage.setItem(k, v);
    } catch (e) { return 0; }
    try { window.localStorage.removeItem(k + "\n@time"); } catch (e) {}
    if (Module.qvSaves) Module.qvSaves.written(k, v);
    return 1;
});
EM_JS(void, qv_storage_remove, (const char* key), {
    var k = UTF8ToString(key);
    try {
        window.localStorage.removeItem(k);
        window.localStorage.removeItem(k + "\n@time");
    } catch (e) {}
    if (Module.qvSaves) Module.qvSaves.written(k, null);
});
EM_JS(double, qv_storage_time, (const char* key), {
    try {
        var k = UTF8ToString(key), v = window.localStorage.getItem(k);
        if (v !== null && v.charCodeAt(0) === 1) return Number(v.slice(1, v.indexOf("\n")));
        var t = window.localStorage.getItem(k + "\n@time");
        return t === null ? -1 : Number(t);
    } catch (e) { return -1; }
});
EM_JS(double, qv_storage_now, (), { return Date.now() / 1000; });
// What the page found when it claimed the game's storage: 1 this tab has it, 0 another tab of
// the game has it, -1 the browser offers no way to tell.
EM_JS(int, qv_storage_claim, (), {
    return Module.qvSaves ? Module.qvSaves.claim : -1;
});
// clang-format on

std::string key_of(const std::filesystem::path& dir, std::string_view file) {
    return dir.string() + "/" + std::string(file);
}

}  // namespace

read_result read_regular_file(const std::filesystem::path& path, std::size_t limit,
                              std::string_view kind) {
    read_result r;
    std::ifstream in(path, std::ios::binary);
    if (!in) return r;
    std::ostringstream ss;
    ss << in.rdbuf();
    r.bytes = ss.str();
    if (r.bytes.size() > limit) {
        r.bytes.clear();
        r.what = read_result::status::unreadable;
        r.why = "it is far larger than any " + std::string{kind};
        return r;
    }
    r.what = read_result::status::ok;
    return r;
}

storage::storage(std::filesystem::path dir) : dir_(std::move(dir)) {}
storage::~storage() = default;

void storage::write_in_background() {}
void storage::flush() {}

std::filesystem::path storage::default_dir() {
    return "quillvale";
}

std::string storage::where() const {
    return tr("this browser");
}

folder_claim storage::claim_folder() {
    const int claim = qv_storage_claim();
    in_use_elsewhere_ = claim == 0;
    return claim > 0    ? folder_claim::ours
           : claim == 0 ? folder_claim::in_use
                        : folder_claim::unavailable;
}

bool storage::writes_refused() const {
    return in_use_elsewhere_;
}

// The page's storage has no folder to lose, and its claim is the browser's Web Lock.
std::string storage::claim_trouble() const {
    return {};
}

bool storage::take_folder_lost() {
    return false;
}

void storage::hold_back(std::string_view file) {
    held_back_[std::string(file)] = true;
}

bool storage::refused(std::string_view file) const {
    return in_use_elsewhere_ || held_back_.count(file) > 0 || !valid_storage_name(file);
}

bool storage::exists(std::string_view file) const {
    return read_checked(file).ok();
}

bool storage::rename_file(std::string_view from, std::string_view to) {
    if (in_use_elsewhere_ || !valid_storage_name(from) || !valid_storage_name(to) || exists(to))
        return false;
    read_result r = read_checked(from);
    if (!r.ok() || !qv_storage_write(key_of(dir_, to).c_str(), r.bytes.c_str())) return false;
    qv_storage_remove(key_of(dir_, from).c_str());
    known_.erase(std::string(from));
    return true;
}

std::optional<std::string> storage::read(std::string_view file) const {
    read_result r = read_checked(file);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

read_result storage::read_checked(std::string_view file) const {
    read_result r;
    if (!valid_storage_name(file)) return r;
    char* v = qv_storage_read(key_of(dir_, file).c_str());
    if (!v) return r;
    r.bytes = v;
    std::free(v);
    if (r.bytes.size() > max_file_size) {
        r.bytes.clear();
        r.what = read_result::status::unreadable;
        r.why = N_("it is far larger than any save");
        return r;
    }
    r.what = read_result::status::ok;
    known_.insert_or_assign(std::string(file), r.bytes);
    return r;
}

bool storage::write_atomic(std::string_view file, std::string_view bytes) {
    // As on the desktop, a refused file (held back, or the game open in another tab) is not
    // written and is no failure to tell the player of.
    if (refused(file)) return false;
    bool ok = bytes.find('\0') == std::string_view::npos;
    if (ok) {
        auto known = known_.find(file);
        if (known == known_.end() || known->second != bytes) {
            ok = qv_storage_write(key_of(dir_, file).c_str(), std::string(bytes).c_str()) != 0;
            if (ok) known_.insert_or_assign(std::string(file), std::string(bytes));
        }
    }
    note_result(std::string(file), ok);
    return ok;
}

void storage::keep_copies(std::string_view file, kept_copies copies, bool first_due) {
    if (copy_plans_.count(file)) return;
    copy_plan plan;
    plan.copies = std::move(copies);
    plan.due = first_due;
    copy_plans_.insert_or_assign(std::string(file), std::move(plan));
}

bool storage::write_atomic(std::string_view file, std::string_view bytes, long long now) {
    auto plan = copy_plans_.find(file);
    // As on the desktop, only a save that changes moves the kept copies down, so a game left
    // idle does not push the older, different copies out with copies of itself.
    const auto known = known_.find(file);
    const bool changes = known == known_.end() || known->second != bytes;
    if (plan != copy_plans_.end() && changes && !refused(file)) {
        copy_plan& p = plan->second;
        if (p.due || now - p.last >= p.copies.every) {
            note_copies(std::string(file), rotate_copies(std::string(file), p.copies));
            p.last = now;
            p.due = false;
        }
    }
    return write_atomic(file, bytes);
}

// The file as it stands (when worth keeping) is written as the incoming copy first, so a full
// storage leaves every older copy where it was; then the oldest falls out, each other moves down
// a name, and the incoming one becomes the newest. A move that fails leaves its copy where it
// was, read as before. Returns why a copy could not be kept, or nothing.
std::string storage::rotate_copies(const std::string& file, const kept_copies& copies) {
    read_result current = read_checked(file);
    if (!current.ok() || copies.names.empty() || copies.incoming.empty()) return {};
    if (copies.worth_keeping && !copies.worth_keeping(current.bytes)) return {};
    if (!qv_storage_write(key_of(dir_, copies.incoming).c_str(), current.bytes.c_str()))
        return "the new backup could not be written";
    qv_storage_remove(key_of(dir_, copies.names.back()).c_str());
    for (std::size_t i = copies.names.size() - 1; i > 0; --i)
        rename_file(copies.names[i - 1], copies.names[i]);
    if (!rename_file(copies.incoming, copies.names.front()))
        return "the new backup could not be moved into place";
    return {};
}

std::optional<std::string> storage::take_new_copy_failure(std::string_view file) {
    return take_copy_failure(file);
}

std::optional<std::time_t> storage::modified(std::string_view file) const {
    double t = valid_storage_name(file) ? qv_storage_time(key_of(dir_, file).c_str()) : -1;
    if (t < 0 || !exists(file)) return std::nullopt;
    return std::time_t(t);
}

std::optional<double> storage::age_seconds(std::string_view file) const {
    double t = valid_storage_name(file) ? qv_storage_time(key_of(dir_, file).c_str()) : -1;
    if (t < 0 || !exists(file)) return std::nullopt;
    return std::max(0.0, qv_storage_now() - t);
}

void storage::note_result(const std::string& file, bool ok) {
    write_state& s = states_[file];
    s.failing = !ok;
    if (ok) s.told = false;
}

bool storage::write_failing(std::string_view file) const {
    auto it = states_.find(file);
    return it != states_.end() && it->second.failing;
}

bool storage::take_new_failure(std::string_view file) {
    auto it = states_.find(file);
    if (it == states_.end() || !it->second.failing || it->second.told) return false;
    it->second.told = true;
    return true;
}

}  // namespace qv
