// A fresh folder under the system's temporary directory, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qv::test_support {

class temp_folder {
  public:
    temp_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    ~temp_folder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Every write into `dir` fails, as on a broken disk, while the folder is blocked: it is moved
// aside (where its files stay readable, at aside()) and a plain file is put in its place.
class blocked_folder {
  public:
    explicit blocked_folder(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~blocked_folder() { unblock(); }
    void block() {
        std::filesystem::rename(dir_, aside());
        std::ofstream(dir_) << "not a folder";
        blocked_ = true;
    }
    void unblock() {
        if (!blocked_) return;
        std::filesystem::remove(dir_);
        std::filesystem::rename(aside(), dir_);
        blocked_ = false;
    }
    std::filesystem::path aside() const { return dir_.string() + ".aside"; }

  private:
    std::filesystem::path dir_;
    bool blocked_ = false;
};

// Files in `dir` whose names mark them as a write's temporary file.
inline int temp_files_in(const std::filesystem::path& dir) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        n += e.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    return n;
}

inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace qv::test_support
