// The game's own folder on disk: reads whole files and replaces them atomically, so a save is
// either the old file or the new one, never half of each. Plain C++ and POSIX; no SDL.
// Not provided: sub-folders, listing, deleting. Names with a path separator or ".." are refused.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class storage {
  public:
    explicit storage(std::filesystem::path dir);
    ~storage();
    storage(const storage&) = delete;
    storage& operator=(const storage&) = delete;

    // From now on writes go to disk on a background thread: write_atomic only hands over the
    // bytes (a newer write of the same file replaces one still waiting), so a save never holds
    // up a frame. Each write is still atomic. The game turns this on; tests keep writes in line.
    void write_in_background();
    // Waits until every write handed over is on disk (or has failed).
    void flush();

    // $XDG_DATA_HOME/quillvale, else $HOME/.local/share/quillvale (the passwd entry's home when
    // HOME is unset), else ./quillvale.
    static std::filesystem::path default_dir();

    // Name of the temporary file a write goes through, beside the target.
    static std::string temp_name(std::string_view file);

    const std::filesystem::path& dir() const { return dir_; }

    // The whole file, or nothing when it is missing, unreadable, too large or badly named.
    std::optional<std::string> read(std::string_view file) const;

    // Writes the bytes to a temporary file in the same folder, syncs it, renames it over the
    // target and syncs the folder, creating the folder first if needed. Bytes equal to what the
    // file is known to hold cost no I/O. False on any failure, which leaves the old file whole.
    // Never throws.
    bool write_atomic(std::string_view file, std::string_view bytes);

    // True while the last write failed (cleared by the next that succeeds).
    bool write_failing() const;
    // True once at the start of each run of failed writes, so the player is told once.
    bool take_new_failure();

    // Files larger than this are not read: no save of this game comes near it.
    static constexpr std::size_t max_file_size = 16u << 20;

  private:
    bool write_file(const std::string& file, std::string_view bytes);
    bool write_bytes(const std::string& file, std::string_view bytes) const;  // the I/O alone
    bool write_now(std::string_view file, std::string_view bytes);
    void writer_loop();

    std::filesystem::path dir_;
    // What each file is known to hold, from the last read or successful write.
    mutable std::map<std::string, std::string, std::less<>> known_;
    bool write_failing_ = false;
    bool failure_told_ = false;

    // The background writer, when on. `m_` guards everything above and below.
    mutable std::mutex m_;
    mutable std::condition_variable wake_, idle_;
    std::map<std::string, std::string, std::less<>> pending_;
    std::thread writer_;
    bool background_ = false, busy_ = false, stop_ = false;
};

// A file name the storage accepts: not empty, no path separator, no "..", no NUL.
bool valid_storage_name(std::string_view file);

}  // namespace qv
