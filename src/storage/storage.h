// The game's own folder on disk: reads whole files and replaces them atomically, so a save is
// either the old file or the new one, never half of each. One copy of the game at a time may
// write into the folder (claim_folder), and once claimed, the folder is reached only through the
// descriptor held since, never by its path again; every write goes through a temporary file of
// its own, created fresh, so nothing planted in the folder is ever written through. Plain C++
// and POSIX; no SDL. Not provided: sub-folders, listing. Names with a path separator or ".." are
// refused.
#pragma once

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qv {

// What reading a file found: the bytes, nothing there at all, or something there that cannot be
// read as a file (no permission, a folder or pipe, too large, an error while reading).
struct read_result {
    enum class status { ok, missing, unreadable };
    status what = status::missing;
    std::string bytes;
    std::string why;  // for unreadable: a few words for the player
    bool ok() const { return what == status::ok; }
};

// Reads a regular file of at most `limit` bytes without ever blocking: a pipe or device at the
// path is refused, not waited on. `kind` names what the file is ("save", "replay", "settings
// file") in the reason given for one far larger than that kind of file ever is.
read_result read_regular_file(const std::filesystem::path& path, std::size_t limit,
                              std::string_view kind = "save");

// Whether this copy of the game may write into its save folder.
enum class folder_claim {
    ours,         // the lock is held; stale temporary files were removed
    in_use,       // another copy of the game holds it: this one writes nothing
    unlocked,     // neither lock could be held (claim_trouble says why): this one writes nothing
    unavailable,  // the backend has no way to tell (an old browser): writes go on as usual
};

// Earlier versions of a file kept under names of their own, newest first, for a write that
// goes wrong in a way no atomic rename guards against (a bad value saved, a file edited).
struct kept_copies {
    std::vector<std::string> names;
    // The new copy is written under this name first and moved in after, so a failure or a kill
    // part way never leaves fewer copies than before; a reader takes it as the newest.
    std::string incoming;
    long long every = 0;  // steps of play between two copies
    // Only a file this accepts is kept (a save that reads as one); others are passed over.
    std::function<bool(std::string_view)> worth_keeping;
};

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

    // Takes the folder's lock (on the folder itself where it may be opened for reading, and on
    // lock_file_name where that is a plain file), which the system lets go of when the process
    // ends however it ends, and holds the folder open: from then on every read and write goes
    // into that very folder, wherever its path may point later. While another copy holds it, or
    // when neither lock can be held, every write is refused.
    folder_claim claim_folder();
    bool writes_refused() const;
    // Why the claim came out unlocked, in a few words for the player.
    std::string claim_trouble() const;
    // True once, when the claimed folder has been removed under the game: nothing more can go
    // into it, so from then on every write is refused (a folder made anew at its path may be
    // another copy's).
    bool take_folder_lost();

    // Refuses every later write of this one file (a save that could not be read and could not
    // be moved aside is never written over).
    void hold_back(std::string_view file);

    // Renames a file within the folder; false when `to` exists already or on failure.
    bool rename_file(std::string_view from, std::string_view to);
    bool exists(std::string_view file) const;

    const std::filesystem::path& dir() const { return dir_; }
    // Where the saves are kept, in words for the player: the folder, or "this browser".
    std::string where() const;

    // The whole file, or nothing when it is missing, unreadable, too large or badly named.
    std::optional<std::string> read(std::string_view file) const;
    // The same, telling a missing file from one that is there but cannot be read.
    read_result read_checked(std::string_view file) const;

    // Writes the bytes to a temporary file in the same folder, syncs it, renames it over the
    // target and syncs the folder, creating the folder first if needed. Bytes equal to what the
    // file is known to hold cost no I/O. False on any failure, which leaves the old file whole.
    // Never throws.
    bool write_atomic(std::string_view file, std::string_view bytes);

    // From now on, write_atomic with a step keeps copies of `file` as `copies` says: once
    // `every` steps have passed since the last copy (or at the first write, when `first_due`),
    // the file as it stands is written as the incoming copy, then the copies move down a name
    // (the oldest falls out) and the incoming one becomes the newest, before the new bytes
    // replace the file. Every move is a rename and the copy an atomic write, so a kill at any
    // point leaves every file whole and no fewer copies than before. A name taken by something
    // that is not a plain file is passed over. Set once; later calls for the same file change
    // nothing.
    void keep_copies(std::string_view file, kept_copies copies, bool first_due);
    bool write_atomic(std::string_view file, std::string_view bytes, long long now);
    // Seconds since the file was last changed, and when that was; nothing when it is missing.
    std::optional<double> age_seconds(std::string_view file) const;
    std::optional<std::time_t> modified(std::string_view file) const;

    // Why the last copies of this file could not all be kept, once at the start of each run of
    // such rotations, so the player is told once; nothing otherwise.
    std::optional<std::string> take_new_copy_failure(std::string_view file);

    // True while the last write of this file failed (cleared by the next that succeeds).
    bool write_failing(std::string_view file) const;
    // True once at the start of each run of failed writes of this file, so the player is told
    // once; writes of other files in between do not count.
    bool take_new_failure(std::string_view file);

    // Files larger than this are not read: no save of this game comes near it.
    static constexpr std::size_t max_file_size = 16u << 20;
    static constexpr std::string_view lock_file_name = "quillvale.lock";
    // Temporary files are named the target, this, then a part of their own.
    static constexpr std::string_view temp_marker = ".tmp-";
    static bool is_temp_name(std::string_view file);

  private:
    // The folder to work in for one use: the held one, or one opened by its path for this use.
    class folder_ref {
      public:
        folder_ref() = default;
        folder_ref(const folder_ref&) = delete;
        folder_ref& operator=(const folder_ref&) = delete;
        ~folder_ref();
        void reset(int fd);
        int get() const { return fd_; }

      private:
        int fd_ = -1;
    };
    int folder(bool make, folder_ref& opened) const;
    bool closed() const;  // no write at all: the folder in use, unlocked or lost
    bool write_file(const std::string& file, std::string_view bytes);
    bool write_bytes(const std::string& file, std::string_view bytes);  // the I/O alone
    bool write_now(std::string_view file, std::string_view bytes);
    bool refused(std::string_view file) const;
    std::string rotate_copies(const std::string& file, const kept_copies& copies);
    // Both take the caller's hold on the storage's state (the desktop's lock).
    void note_copies(const std::string& file, const std::string& why);
    std::optional<std::string> take_copy_failure(std::string_view file);
    bool queue_write(std::string_view file, std::string_view bytes, bool rotate,
                     bool& goes_to_disk);
    bool unchanged_on_disk(std::string_view file, std::string_view bytes) const;
    void note_result(const std::string& file, bool ok);
    void remove_stale_temp_files();
    void writer_loop();
    void wake_writer(std::unique_lock<std::mutex>& lock);  // lets go of the lock

    std::filesystem::path dir_;
    // What each file is known to hold, from the last read or successful write.
    mutable std::map<std::string, std::string, std::less<>> known_;
    struct write_state {
        bool failing = false, told = false;
    };
    std::map<std::string, write_state, std::less<>> states_;
    std::map<std::string, bool, std::less<>> held_back_;
    struct copy_plan {
        kept_copies copies;
        long long last = 0;
        bool due = false;
        std::string failing;  // why the last rotation could not keep every copy
        bool told = false;
    };
    std::map<std::string, copy_plan, std::less<>> copy_plans_;
    std::map<std::string, bool, std::less<>> rotations_;  // due before the file's next write
    bool in_use_elsewhere_ = false;
    bool unlocked_ = false;
    std::string claim_trouble_;
    std::atomic<int> dir_fd_{-1};  // the claimed folder, held (O_PATH)
    int lock_fd_ = -1;             // the folder opened for reading, locked; -1 where it may not be
    int lock_file_fd_ = -1;        // lock_file_name, locked too where it is a plain file
    std::atomic<bool> folder_lost_{false};
    bool lost_told_ = false;
    std::atomic<unsigned long long> temp_serial_{0};  // with the process id, names each temp file

    // The background writer, when on. `m_` guards everything above and below.
    mutable std::mutex m_;
    mutable std::condition_variable wake_, idle_;
    std::map<std::string, std::string, std::less<>> pending_;
    std::thread writer_;
    bool background_ = false, busy_ = false, stop_ = false;
    bool writer_asleep_ = false;  // waiting for work, to be woken for the next
};

// A file name the storage accepts: not empty, no path separator, no "..", no NUL.
bool valid_storage_name(std::string_view file);

}  // namespace qv
