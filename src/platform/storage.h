// The game's own folder on disk: reads whole files and replaces them atomically, so a save is
// either the old file or the new one, never half of each. Plain C++ and POSIX; no SDL.
// Not provided: sub-folders, listing, deleting. Names with a path separator or ".." are refused.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class storage {
  public:
    explicit storage(std::filesystem::path dir);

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
    bool write_failing() const { return write_failing_; }

    // Files larger than this are not read: no save of this game comes near it.
    static constexpr std::size_t max_file_size = 16u << 20;

  private:
    bool write_file(const std::string& file, std::string_view bytes);

    std::filesystem::path dir_;
    // What each file is known to hold, from the last read or successful write.
    mutable std::map<std::string, std::string, std::less<>> known_;
    bool write_failing_ = false;
};

// A file name the storage accepts: not empty, no path separator, no "..", no NUL.
bool valid_storage_name(std::string_view file);

}  // namespace qv
