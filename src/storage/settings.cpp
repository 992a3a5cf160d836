// The release settings file: a small INI reader and the checks each value must pass. It
// never writes the file; the save file has its own reader in state/.
#include "storage/settings.h"

#include "runtime/message_text.h"
#include "storage/storage.h"

#include <cstdlib>
#include <string>

namespace qv {

namespace {

constexpr std::size_t max_file_bytes = 64 * 1024;
constexpr std::size_t max_address_len = 2048;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

bool is_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The keys the window backend names and the developer key may be: a letter, a digit or a
// function key. Keys the game already uses for play would clash and are not offered.
bool is_developer_key(std::string_view k) {
    if (k.size() == 1) return (k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9');
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
        int n = 0;
        for (char c : k.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12 && k[1] != '0';
    }
    return false;
}

bool clashes_with_play(std::string_view k) {
    // g gives gems in developer mode, t and x work on the main game, q on the challenges;
    // the window keeps F11 for fullscreen.
    return k == "g" || k == "t" || k == "x" || k == "q" || k == "f11";
}

// Visible ASCII without spaces, for the advert unit id.
bool is_plain_token(std::string_view s) {
    if (s.empty() || s.size() > 256) return false;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;
    }
    return true;
}

bool parse_hold_steps(std::string_view s, int& out) {
    if (s.empty() || s.size() > 7) return false;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 1000000) return false;
    out = n;
    return true;
}

// A file of junk names its first few refused lines and then only how many more there were,
// not thousands of lines on standard error.
constexpr std::size_t lines_named = 5;

class line_notes {
  public:
    explicit line_notes(std::vector<std::string>* notes) : notes_(notes) {}
    line_notes(const line_notes&) = delete;
    line_notes& operator=(const line_notes&) = delete;
    void add(std::string line) {
        if (!notes_) return;
        if (named_ < lines_named) {
            notes_->push_back(std::move(line));
            ++named_;
        } else {
            ++more_;
        }
    }
    ~line_notes() {
        if (notes_ && more_ > 0)
            notes_->push_back("and " + std::to_string(more_) + " more line" +
                              (more_ == 1 ? "" : "s") + " ignored or refused");
    }

  private:
    std::vector<std::string>* notes_;
    std::size_t named_ = 0, more_ = 0;
};

void note(std::vector<std::string>* notes, std::string line) {
    if (notes) notes->push_back(std::move(line));
}

}  // namespace

bool is_safe_page_address(std::string_view url) {
    if (url.size() > max_address_len) return false;
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow at once: "https:///etc/passwd" or "https://@..." name no host.
    if (rest.empty() || !is_alnum(rest.front())) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;  // controls, spaces, non-ASCII
        switch (c) {
            case '"':
            case '\'':
            case '`':
            case '<':
            case '>':
            case '\\':
            case '{':
            case '}':
            case '|':
            case '^':
                return false;
            default:
                break;
        }
    }
    return true;
}

release_settings parse_release_settings(std::string_view ini, std::vector<std::string>* notes) {
    release_settings s;
    line_notes said(notes);
    if (ini.starts_with("\xEF\xBB\xBF")) ini.remove_prefix(3);
    bool in_release = true;  // keys before any section header count
    int line_no = 0;
    while (!ini.empty()) {
        std::size_t nl = ini.find('\n');
        std::string_view line = trim(ini.substr(0, nl));
        ini.remove_prefix(nl == std::string_view::npos ? ini.size() : nl + 1);
        ++line_no;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            in_release =
                line.back() == ']' && lower(trim(line.substr(1, line.size() - 2))) == "release";
            continue;
        }
        if (!in_release) continue;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            said.add("line " + std::to_string(line_no) + ": no '=' in line, ignored");
            continue;
        }
        std::string key = lower(trim(line.substr(0, eq)));
        std::string_view value = trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.empty()) continue;  // an empty value keeps the default
        auto refuse = [&](const char* why) {
            said.add("line " + std::to_string(line_no) + ": " + quoted_for_message(key) + " " +
                     why + ", default kept");
        };
        auto address = [&](std::string& field) {
            if (is_safe_page_address(value)) {
                field = std::string(value);
            } else {
                refuse("is not an http(s) address");
            }
        };
        if (key == "interstitial_unit") {
            if (is_plain_token(value)) {
                s.interstitial_unit = std::string(value);
            } else {
                refuse("has spaces or control characters");
            }
        } else if (key == "store_page") {
            address(s.store_page);
        } else if (key == "community_page") {
            address(s.community_page);
        } else if (key == "privacy_policy_page") {
            address(s.privacy_policy_page);
        } else if (key == "other_game_page") {
            address(s.other_game_page);
        } else if (key == "developer_key") {
            std::string k = lower(value);
            if (is_developer_key(k) && !clashes_with_play(k)) {
                s.developer_key = k;
            } else {
                refuse("is not a free letter, digit or function key");
            }
        } else if (key == "developer_hold_steps") {
            if (!parse_hold_steps(value, s.developer_hold_steps)) {
                refuse("is not a whole number from 1 to 1000000");
            }
        } else {
            said.add("line " + std::to_string(line_no) + ": unknown key " +
                     quoted_for_message(key) + ", ignored");
        }
    }
    return s;
}

release_settings load_release_settings(const std::string& path, std::vector<std::string>* notes) {
    std::string file = path;
    if (const char* env = std::getenv("QUILLVALE_SETTINGS"); env && *env) file = env;
    // Only a plain file is read, and never waited on: a pipe or device here must not hold up
    // the start of the game.
    read_result r = read_regular_file(file, max_file_bytes, "settings file");
    if (r.what == read_result::status::unreadable)
        note(notes, file + ": " + r.why + ", defaults kept");
    if (!r.ok()) return {};
    return parse_release_settings(r.bytes, notes);
}

}  // namespace qv
