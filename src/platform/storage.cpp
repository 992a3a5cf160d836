#include "platform/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    // Closes now and tells whether the close succeeded; a failed close can mean lost data.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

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

// Makes the rename itself durable. Some file systems cannot sync a folder; the new file is in
// place by then, so that is not a failure of the write.
void sync_folder(const fs::path& dir) {
    fd_guard folder{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.get() >= 0) fsync_retry(folder.get());
}

// A leftover file at the temporary name is simply overwritten. A link there is removed rather
// than followed, so it cannot redirect the truncation to some other file.
int open_temp(const fs::path& temp) {
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), flags, 0644);
    return fd;
}

// The file is still there at the size last written: a save that someone removed or cut
// short meanwhile must be written again even though the game's values have not changed.
bool still_on_disk(const fs::path& path, std::size_t size) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::size_t>(info.st_size) == size;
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

std::optional<std::string> storage::read(std::string_view file) const {
    if (!valid_storage_name(file)) return std::nullopt;
    std::unique_lock lock(m_);
    // A write still waiting is what the file is about to hold.
    if (auto p = pending_.find(file); p != pending_.end()) return p->second;
    idle_.wait(lock, [&] { return !busy_; });
    try {
        const fs::path path = dir_ / fs::path{std::string{file}};
        // O_NONBLOCK: a pipe or device at this name must not hang the game; it is refused below.
        fd_guard fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::size_t>(info.st_size) > max_file_size) {
            known_.erase(std::string{file});
            return std::nullopt;
        }
        auto bytes = read_all(fd.get(), max_file_size);
        if (bytes) {
            known_.insert_or_assign(std::string{file}, *bytes);
        } else {
            known_.erase(std::string{file});
        }
        return bytes;
    } catch (...) {
        return std::nullopt;
    }
}

bool storage::write_atomic(std::string_view file, std::string_view bytes) {
    std::unique_lock lock(m_);
    if (!background_) return write_now(file, bytes);
    if (!valid_storage_name(file)) return false;
    auto known = known_.find(file);
    if (!pending_.count(file) && known != known_.end() && known->second == bytes &&
        still_on_disk(dir_ / std::string{file}, bytes.size()))
        return true;
    pending_.insert_or_assign(std::string{file}, std::string{bytes});
    wake_.notify_one();
    return !write_failing_;
}

// The write itself, with m_ held.
bool storage::write_now(std::string_view file, std::string_view bytes) {
    bool ok = false;
    try {
        if (valid_storage_name(file)) {
            auto known = known_.find(file);
            if (known != known_.end() && known->second == bytes &&
                still_on_disk(dir_ / std::string{file}, bytes.size())) {
                ok = true;
            } else {
                ok = write_file(std::string{file}, bytes);
            }
        }
    } catch (...) {
        ok = false;
    }
    write_failing_ = !ok;
    if (ok) failure_told_ = false;
    return ok;
}

bool storage::write_failing() const {
    std::lock_guard lock(m_);
    return write_failing_;
}

bool storage::take_new_failure() {
    std::lock_guard lock(m_);
    if (!write_failing_ || failure_told_) return false;
    failure_told_ = true;
    return true;
}

void storage::write_in_background() {
    std::lock_guard lock(m_);
    if (background_) return;
    background_ = true;
    writer_ = std::thread([this] { writer_loop(); });
}

void storage::writer_loop() {
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and everything is written
        auto node = pending_.extract(pending_.begin());
        busy_ = true;
        known_.erase(node.key());
        lock.unlock();  // the disk is slow: the game goes on meanwhile
        bool ok = false;
        try {
            ok = write_bytes(node.key(), node.mapped());
        } catch (...) {
            ok = false;
        }
        lock.lock();
        if (ok && !pending_.count(node.key())) known_.insert_or_assign(node.key(), node.mapped());
        write_failing_ = !ok;
        if (ok) failure_told_ = false;
        busy_ = false;
        idle_.notify_all();
    }
}

void storage::flush() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [&] { return pending_.empty() && !busy_; });
}

storage::~storage() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

bool storage::write_file(const std::string& file, std::string_view bytes) {
    known_.erase(file);
    if (!write_bytes(file, bytes)) return false;
    known_.insert_or_assign(file, std::string{bytes});
    return true;
}

bool storage::write_bytes(const std::string& file, std::string_view bytes) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!fs::is_directory(dir_, ec)) return false;

    const fs::path target = dir_ / file;
    const fs::path temp = dir_ / temp_name(file);
    fd_guard fd{open_temp(temp)};
    if (fd.get() < 0) return false;
    bool written = write_all(fd.get(), bytes) && fsync_retry(fd.get()) == 0;
    written = fd.close() && written;
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(dir_);
    return true;
}

}  // namespace qv
