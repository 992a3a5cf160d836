#include "storage/storage.h"

#include "platform/language.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace qv {
namespace {

namespace fs = std::filesystem;

// A set environment variable that is not empty.
std::optional<fs::path> env_path(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path{value};
}

std::optional<fs::path> passwd_home() {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') return std::nullopt;
    return fs::path{entry->pw_dir};
}

// Closes a descriptor when it goes out of scope unless released first.
class fd_guard {
  public:
    explicit fd_guard(int fd) : fd_(fd) {}
    fd_guard(const fd_guard&) = delete;
    fd_guard& operator=(const fd_guard&) = delete;
    ~fd_guard() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and tells whether the close succeeded; a failed close can mean lost data.
    bool close() { return ::close(release()) == 0; }

  private:
    int fd_;
};

bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> read_all(int fd, std::size_t limit) {
    std::string out;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return out;
        if (out.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

int fsync_retry(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Makes the rename itself durable. Some file systems cannot sync a folder, and a folder that
// may not be read cannot be opened to sync; the new file is in place by then, so neither is a
// failure of the write.
void sync_folder(int dir) {
    fd_guard folder{::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.get() >= 0) fsync_retry(folder.get());
}

// A temporary file is always created new (O_EXCL), under a name no earlier write used: whatever
// lies in the folder, be it a leftover, a link or a name another copy of the game picked, is never
// opened, so it can neither redirect the write nor mix its bytes into it.
int create_temp(int dir, const std::string& temp) {
    return ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}

// The file is still there at the size last written: a save that someone removed or cut
// short meanwhile must be written again even though the game's values have not changed.
bool still_on_disk(int dir, const std::string& file, std::size_t size) {
    struct stat info {};
    return ::fstatat(dir, file.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::size_t>(info.st_size) == size;
}

// A folder removed while it is held open keeps no name at all.
bool folder_removed(int dir) {
    struct stat info {};
    return ::fstat(dir, &info) == 0 && info.st_nlink == 0;
}

// Reads a regular file, named relative to the folder `dir`, never waiting on a pipe.
read_result read_regular_at(int dir, const char* name, std::size_t limit, std::string_view kind) {
    read_result r;
    // O_NONBLOCK: a pipe or device at this name must not hang the game; it is refused below.
    fd_guard fd{::openat(dir, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (fd.get() < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return r;
        r.what = read_result::status::unreadable;
        r.why = e == EACCES || e == EPERM ? N_("no permission to read it") : std::strerror(e);
        return r;
    }
    struct stat info {};
    r.what = read_result::status::unreadable;
    if (::fstat(fd.get(), &info) != 0) {
        r.why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        r.why = S_ISDIR(info.st_mode) ? N_("it is a folder") : N_("it is not a plain file");
    } else if (static_cast<std::size_t>(info.st_size) > limit) {
        r.why = "it is far larger than any " + std::string{kind};
    } else if (auto bytes = read_all(fd.get(), limit)) {
        r.what = read_result::status::ok;
        r.bytes = std::move(*bytes);
    } else {
        r.why = N_("it could not be read to its end");
    }
    return r;
}

}  // namespace

storage::storage(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path storage::default_dir() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (auto xdg = env_path("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "quillvale";
    auto home = env_path("HOME");
    if (!home) home = passwd_home();
    if (home) return *home / ".local" / "share" / "quillvale";
    return fs::path{"."} / "quillvale";
}

read_result read_regular_file(const fs::path& path, std::size_t limit, std::string_view kind) {
    return read_regular_at(AT_FDCWD, path.c_str(), limit, kind);
}

// The claimed folder, through the descriptor held since the claim: it is never looked up by its
// path again, so a folder removed, moved or put elsewhere under the game is never mistaken for
// another. Before any claim (a tool, a test), the folder is opened by its path for each use, and
// made first when `make` asks.
int storage::folder(bool make, folder_ref& opened) const {
    if (const int held = dir_fd_.load(); held >= 0) return held;
    if (make) {
        std::error_code ec;
        fs::create_directories(dir_, ec);
    }
    opened.reset(::open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return opened.get();
}

std::optional<std::string> storage::read(std::string_view file) const {
    read_result r = read_checked(file);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

read_result storage::read_checked(std::string_view file) const {
    if (!valid_storage_name(file)) return {};
    std::unique_lock lock(m_);
    // A write still waiting is what the file is about to hold.
    if (auto p = pending_.find(file); p != pending_.end())
        return {read_result::status::ok, p->second, {}};
    idle_.wait(lock, [&] { return !busy_; });
    try {
        folder_ref opened;
        const int dir = folder(false, opened);
        read_result r;
        if (dir >= 0) r = read_regular_at(dir, std::string{file}.c_str(), max_file_size, "save");
        if (r.ok()) {
            known_.insert_or_assign(std::string{file}, r.bytes);
        } else {
            known_.erase(std::string{file});
        }
        return r;
    } catch (...) {
        return {read_result::status::unreadable, {}, "it could not be read"};
    }
}

namespace {

// Takes the system's lock on an open descriptor without waiting: 0 when taken, else errno.
int try_flock(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// The lock file of earlier versions of the game, opened only when it is a plain file (or can be
// made as one): a folder, a link or a pipe at its name is left alone, never followed or waited on.
int open_lock_file(int dir) {
    int fd = ::openat(dir, std::string{storage::lock_file_name}.c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The lock is the save folder's own: whatever stands at the lock file's name (nothing, a stale
// file, a folder, a link, a pipe), two copies on one folder meet on the folder itself, which
// nobody can replace while the game has it open. The lock file is still taken where it is a plain
// file, so that a copy of an earlier version, which knows only that, finds the folder in use too.
folder_claim storage::claim_folder() {
    std::lock_guard lock(m_);
    if (dir_fd_.load() >= 0) return folder_claim::ours;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Every later write goes through this descriptor, never by the path again (O_PATH: a folder
    // that may be written but not read is held all the same).
    fd_guard held{::open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (held.get() < 0) {
        unlocked_ = true;
        claim_trouble_ =
            std::string{"the folder cannot be made or opened ("} + std::strerror(errno) + ")";
        return folder_claim::unlocked;
    }
    // flock belongs to the open file, so the system drops it with the process, even on SIGKILL.
    // The folder is locked where it may be opened for reading, reopened through the held
    // descriptor so that both are surely the same folder.
    fd_guard reading{::openat(held.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    bool locked = false;
    if (reading.get() >= 0) {
        const int e = try_flock(reading.get());
        if (e == EWOULDBLOCK) {
            in_use_elsewhere_ = true;
            return folder_claim::in_use;
        }
        locked = e == 0;
    }
    fd_guard file{open_lock_file(held.get())};
    if (file.get() >= 0) {
        const int e = try_flock(file.get());
        if (e == EWOULDBLOCK) {
            in_use_elsewhere_ = true;  // an earlier version's copy has the folder
            return folder_claim::in_use;
        }
        if (e != 0) ::close(file.release());
    }
    // With neither lock, a second copy could save beside this one unseen: this one does not.
    if (!locked && file.get() < 0) {
        unlocked_ = true;
        claim_trouble_ = "neither the folder nor " + std::string{lock_file_name} +
                         " in it can be locked, so another copy could be saving there too";
        return folder_claim::unlocked;
    }
    lock_fd_ = reading.release();
    lock_file_fd_ = file.release();
    dir_fd_ = held.release();
    remove_stale_temp_files();
    return folder_claim::ours;
}

// Only the holder of the lock writes, so any temporary file found now was left by a copy of
// the game that was killed mid-write. A folder that may not be read cannot be looked through.
void storage::remove_stale_temp_files() {
    const int dir = dir_fd_.load();
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* d = ::fdopendir(listing);
    if (d == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        if (!is_temp_name(e->d_name)) continue;
        struct stat info {};
        if (::fstatat(dir, e->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode))
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
}

std::string storage::claim_trouble() const {
    std::lock_guard lock(m_);
    return claim_trouble_;
}

bool storage::take_folder_lost() {
    std::lock_guard lock(m_);
    if (!folder_lost_.load() || lost_told_) return false;
    lost_told_ = true;
    return true;
}

std::string storage::where() const {
    return dir_.string();
}

bool storage::writes_refused() const {
    std::lock_guard lock(m_);
    return closed();
}

bool storage::closed() const {
    return in_use_elsewhere_ || unlocked_ || folder_lost_.load();
}

void storage::hold_back(std::string_view file) {
    std::lock_guard lock(m_);
    held_back_.insert_or_assign(std::string{file}, true);
    pending_.erase(std::string{file});
}

bool storage::refused(std::string_view file) const {
    return closed() || held_back_.count(file) > 0 || !valid_storage_name(file);
}

bool storage::rename_file(std::string_view from, std::string_view to) {
    std::unique_lock lock(m_);
    if (closed() || !valid_storage_name(from) || !valid_storage_name(to)) return false;
    idle_.wait(lock, [&] { return !busy_; });
    folder_ref opened;
    const int dir = folder(false, opened);
    if (dir < 0) return false;
    const std::string a{from}, b{to};
    // Never over something already at the new name, such as a file set aside on an earlier day.
    if (::renameat2(dir, a.c_str(), dir, b.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return false;
        struct stat info {};  // a file system without the flag: check, then rename
        if (::fstatat(dir, b.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            return false;
        if (::renameat(dir, a.c_str(), dir, b.c_str()) != 0) return false;
    }
    known_.erase(a);
    sync_folder(dir);
    return true;
}

bool storage::exists(std::string_view file) const {
    if (!valid_storage_name(file)) return false;
    folder_ref opened;
    const int dir = folder(false, opened);
    struct stat info {};
    return dir >= 0 && ::fstatat(dir, std::string{file}.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool storage::write_atomic(std::string_view file, std::string_view bytes) {
    std::unique_lock lock(m_);
    bool goes_to_disk = false;
    const bool ok = queue_write(file, bytes, false, goes_to_disk);
    wake_writer(lock);
    return ok;
}

void storage::keep_copies(std::string_view file, kept_copies copies, bool first_due) {
    std::lock_guard lock(m_);
    if (copy_plans_.count(file)) return;
    copy_plan plan;
    plan.copies = std::move(copies);
    plan.due = first_due;
    copy_plans_.emplace(std::string{file}, std::move(plan));
}

bool storage::write_atomic(std::string_view file, std::string_view bytes, long long now) {
    std::unique_lock lock(m_);
    auto plan = copy_plans_.find(file);
    const bool due = plan != copy_plans_.end() &&
                     (plan->second.due || now - plan->second.last >= plan->second.copies.every);
    bool goes_to_disk = false;
    const bool ok = queue_write(file, bytes, due, goes_to_disk);
    // Only a write that goes to disk takes the copy; an unchanged save leaves it due.
    if (due && goes_to_disk) plan->second.last = now, plan->second.due = false;
    wake_writer(lock);
    return ok;
}

// Waking a sleeping thread costs the caller more than a whole save's text, so the writer is
// woken only when it has gone to sleep after a quiet spell; while saves keep coming it naps
// and looks again by itself (writer_loop). It is woken after the lock is let go: woken under
// it, it would only wait for the lock and hold up the game's next call meanwhile.
void storage::wake_writer(std::unique_lock<std::mutex>& lock) {
    const bool wake = writer_asleep_ && !pending_.empty();
    if (wake) writer_asleep_ = false;
    lock.unlock();
    if (wake) wake_.notify_one();
}

std::optional<double> storage::age_seconds(std::string_view file) const {
    auto when = modified(file);
    if (!when) return std::nullopt;
    return std::difftime(std::time(nullptr), *when);
}

std::optional<std::time_t> storage::modified(std::string_view file) const {
    if (!valid_storage_name(file)) return std::nullopt;
    folder_ref opened;
    const int dir = folder(false, opened);
    struct stat info {};
    if (dir < 0 || ::fstatat(dir, std::string{file}.c_str(), &info, 0) != 0) return std::nullopt;
    return info.st_mtime;
}

bool storage::unchanged_on_disk(std::string_view file, std::string_view bytes) const {
    auto known = known_.find(file);
    if (known == known_.end() || known->second != bytes) return false;
    folder_ref opened;
    const int dir = folder(false, opened);
    return dir >= 0 && still_on_disk(dir, std::string{file}, bytes.size());
}

// With m_ held. `rotate`: the file's copies move down before these bytes are written.
bool storage::queue_write(std::string_view file, std::string_view bytes, bool rotate,
                          bool& goes_to_disk) {
    if (refused(file)) return false;
    if (!background_) {
        goes_to_disk = !unchanged_on_disk(file, bytes);
        if (rotate && goes_to_disk) {
            if (auto plan = copy_plans_.find(file); plan != copy_plans_.end()) {
                std::string why;
                try {
                    why = rotate_copies(std::string{file}, plan->second.copies);
                } catch (...) {
                    why = N_("the backups could not be reached");
                }
                note_copies(std::string{file}, why);
            }
        }
        return write_now(file, bytes);
    }
    if (!pending_.count(file) && unchanged_on_disk(file, bytes)) return true;
    goes_to_disk = true;
    if (rotate) rotations_.insert_or_assign(std::string{file}, true);
    pending_.insert_or_assign(std::string{file}, std::string{bytes});
    auto st = states_.find(file);
    return st == states_.end() || !st->second.failing;
}

// The write itself, with m_ held.
bool storage::write_now(std::string_view file, std::string_view bytes) {
    bool ok = false;
    try {
        if (valid_storage_name(file))
            ok = unchanged_on_disk(file, bytes) || write_file(std::string{file}, bytes);
    } catch (...) {
        ok = false;
    }
    note_result(std::string{file}, ok);
    return ok;
}

void storage::note_result(const std::string& file, bool ok) {
    write_state& st = states_[file];
    st.failing = !ok;
    if (ok) st.told = false;
}

std::optional<std::string> storage::take_new_copy_failure(std::string_view file) {
    std::lock_guard lock(m_);
    return take_copy_failure(file);
}

bool storage::write_failing(std::string_view file) const {
    std::lock_guard lock(m_);
    auto st = states_.find(file);
    return st != states_.end() && st->second.failing;
}

bool storage::take_new_failure(std::string_view file) {
    std::lock_guard lock(m_);
    if (folder_lost_.load()) return false;  // told as the folder lost instead
    auto st = states_.find(file);
    if (st == states_.end() || !st->second.failing || st->second.told) return false;
    st->second.told = true;
    return true;
}

void storage::write_in_background() {
    std::lock_guard lock(m_);
    if (background_) return;
    background_ = true;
    writer_ = std::thread([this] { writer_loop(); });
}

void storage::writer_loop() {
    // Saves come every few steps during play: between them the writer naps briefly and looks
    // for work of its own accord, so handing a save over wakes nobody. After a quiet spell (a
    // menu left alone, the window out of sight) it sleeps until a write wakes it.
    constexpr auto nap = std::chrono::milliseconds(10);
    constexpr auto quiet_spell = std::chrono::seconds(2);
    auto last_work = std::chrono::steady_clock::now();
    const auto has_work = [&] { return stop_ || !pending_.empty(); };
    std::unique_lock lock(m_);
    for (;;) {
        if (!has_work()) {
            if (std::chrono::steady_clock::now() - last_work < quiet_spell) {
                wake_.wait_for(lock, nap, has_work);
                continue;
            }
            writer_asleep_ = true;
            wake_.wait(lock, has_work);
            writer_asleep_ = false;
        }
        if (pending_.empty()) return;  // stopping, and everything is written
        auto node = pending_.extract(pending_.begin());
        busy_ = true;
        known_.erase(node.key());
        std::optional<kept_copies> rotation;
        if (rotations_.erase(node.key()) > 0) {
            if (auto plan = copy_plans_.find(node.key()); plan != copy_plans_.end()) {
                rotation = plan->second.copies;
                known_.erase(rotation->incoming);
                for (const std::string& name : rotation->names) known_.erase(name);
            }
        }
        lock.unlock();  // the disk is slow: the game goes on meanwhile
        bool ok = false;
        std::optional<std::string> rotated;
        try {
            if (rotation) rotated = rotate_copies(node.key(), *rotation);
            ok = write_bytes(node.key(), node.mapped());
        } catch (...) {
            ok = false;
        }
        lock.lock();
        if (rotated) note_copies(node.key(), *rotated);
        if (ok && !pending_.count(node.key())) known_.insert_or_assign(node.key(), node.mapped());
        note_result(node.key(), ok);
        busy_ = false;
        last_work = std::chrono::steady_clock::now();
        idle_.notify_all();
    }
}

void storage::flush() {
    std::unique_lock lock(m_);
    if (!pending_.empty()) wake_.notify_one();  // no waiting out the writer's nap
    idle_.wait(lock, [&] { return pending_.empty() && !busy_; });
}

storage::~storage() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    for (int fd : {lock_fd_, lock_file_fd_, dir_fd_.load()})
        if (fd >= 0) ::close(fd);
}

storage::folder_ref::~folder_ref() {
    if (fd_ >= 0) ::close(fd_);
}

void storage::folder_ref::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

namespace {

// What stands at a kept copy's name: nothing, a plain file, or something else (a folder, a link,
// a pipe), which the copies pass over: it is never moved onto, never written through.
enum class copy_slot { missing, file, other };

copy_slot slot_at(int dir, const std::string& name) {
    struct stat info {};
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? copy_slot::missing : copy_slot::other;
    return S_ISREG(info.st_mode) ? copy_slot::file : copy_slot::other;
}

std::string not_a_file(int dir, const std::string& name) {
    struct stat info {};
    const bool folder =
        ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    return name + (folder ? " is a folder" : " is not a plain file") +
           ", so the backups pass over that name";
}

// Moves the copy at ring[0] down: each copy moves down a name, from the first gap (or the
// oldest, which falls out) up. Run again after a kill, it finishes the moves that were left,
// since it only ever moves a copy onto a gap or onto the oldest. False when a rename fails.
bool settle_copies(int dir, const std::vector<std::string>& ring) {
    if (ring.size() < 2 || slot_at(dir, ring[0]) != copy_slot::file) return true;
    std::size_t gap = 1;
    while (gap + 1 < ring.size() && slot_at(dir, ring[gap]) != copy_slot::missing) ++gap;
    for (std::size_t i = gap; i > 0; --i)
        if (slot_at(dir, ring[i - 1]) == copy_slot::file &&
            ::renameat(dir, ring[i - 1].c_str(), dir, ring[i].c_str()) != 0)
            return false;
    return true;
}

}  // namespace

// The new copy is written first, under a name of its own that start-up reads as the newest, and
// only then do the others move down, so neither a failed write nor a kill between two renames
// ever leaves fewer copies than there were: a kill leaves every copy whole under a name that is
// read, and the next rotation finishes the moves. Where something other than a file stands at
// that first name, it is passed over like any other: the others move down and the new copy
// takes the newest free name (a kill just then leaves one copy fewer, and the save itself).
// Returns why a copy could not be kept, or nothing.
std::string storage::rotate_copies(const std::string& file, const kept_copies& copies) {
    if (copies.names.empty() || copies.incoming.empty()) return {};
    folder_ref opened;
    const int dir = folder(false, opened);
    if (dir < 0) return {};
    read_result now = read_regular_at(dir, file.c_str(), max_file_size, "save");
    if (!now.ok() || (copies.worth_keeping && !copies.worth_keeping(now.bytes))) return {};
    std::string why;
    std::vector<std::string> ring;
    for (std::size_t i = 0; i <= copies.names.size(); ++i) {
        const std::string& name = i == 0 ? copies.incoming : copies.names[i - 1];
        if (slot_at(dir, name) != copy_slot::other) {
            ring.push_back(name);
        } else if (why.empty()) {
            why = not_a_file(dir, name);
        }
    }
    const bool incoming_free = !ring.empty() && ring[0] == copies.incoming;
    if (ring.size() < (incoming_free ? 2u : 1u)) return why;
    if (!settle_copies(dir, ring)) return "the older backups could not be moved down";
    if (!write_bytes(ring[0], now.bytes)) return "the new backup could not be written";
    const bool settled = !incoming_free || settle_copies(dir, ring);
    sync_folder(dir);
    if (!settled) return "the older backups could not be moved down";
    return why;
}

bool storage::write_file(const std::string& file, std::string_view bytes) {
    known_.erase(file);
    if (!write_bytes(file, bytes)) return false;
    known_.insert_or_assign(file, std::string{bytes});
    return true;
}

bool storage::write_bytes(const std::string& file, std::string_view bytes) {
    folder_ref opened;
    const int dir = folder(true, opened);
    if (dir < 0) return false;
    const bool held = dir == dir_fd_.load();
    // The claimed folder removed under the game: nothing more is saved (see take_folder_lost).
    if (held && folder_removed(dir)) {
        folder_lost_ = true;
        return false;
    }
    std::string temp;
    int raw = -1;
    // A name taken already (planted, or left by another process with our id) is passed over.
    for (int tries = 0; raw < 0 && tries < 16; ++tries) {
        temp = file + std::string{temp_marker} + std::to_string(::getpid()) + "-" +
               std::to_string(++temp_serial_);
        raw = create_temp(dir, temp);
        if (raw < 0 && errno != EEXIST) {
            if (held && errno == ENOENT) folder_lost_ = true;  // it went just now
            return false;
        }
    }
    fd_guard fd{raw};
    if (fd.get() < 0) return false;
    bool written = write_all(fd.get(), bytes) && fsync_retry(fd.get()) == 0;
    written = fd.close() && written;
    if (!written || ::renameat(dir, temp.c_str(), dir, file.c_str()) != 0) {
        ::unlinkat(dir, temp.c_str(), 0);
        return false;
    }
    sync_folder(dir);
    return true;
}

}  // namespace qv
