/*
 * Turns a recorded run into lines of text and back, and plays it into the game again.
 * replay_recorder writes the head, the starting save and a line per event; parse_replay cuts each
 * line into words, checks them and fills a replay_log, whose events replay_events packs.
 * replay_player::feed hands those events out by step, while replay_clipboard walks the same log at
 * its own position whenever the game reads the clipboard. event_line and read_event share one
 * table of input names and must change together, or recordings no longer read back. The rest
 * serves a playback's surroundings: a scratch folder that removes itself, and signals held back
 * until cleaning is done.
 */
#include "storage/replay.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "runtime/game.h"
#include "runtime/message_text.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "storage/number_text.h"

namespace qv {

namespace {

constexpr std::string_view magic = "quillvale-replay 1";

// Control bytes become \x and two hex digits, so a text with a newline (\x0a) still fits on its
// one line. Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable. split undoes this.
std::string quote_text(std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + '"';
}

struct input_name {
    raw_input::kind k;
    std::string_view name;
};
// clang-format off
constexpr input_name input_names[] = {
    {raw_input::kind::press,    "press"},
    {raw_input::kind::move,     "move"},
    {raw_input::kind::release,  "release"},
    {raw_input::kind::key_down, "key_down"},
    {raw_input::kind::key_up,   "key_up"},
    {raw_input::kind::text,     "text"},
    {raw_input::kind::quit,     "quit"},
};
// clang-format on

std::string_view name_of(raw_input::kind k) {
    for (const input_name& n : input_names)
        if (n.k == k) return n.name;
    return "quit";
}

// Besides the line format, this decides which union member an item uses, in push_back and
// operator[] alike. A new kind with a position must be added here.
bool has_point(raw_input::kind k) {
    return k == raw_input::kind::press || k == raw_input::kind::move ||
           k == raw_input::kind::release;
}

std::string event_line(const replay_event& e) {
    std::string line = "at " + std::to_string(e.step) + " ";
    switch (e.what) {
        case replay_event::kind::answer:
            return line + "answer " + quote_text(e.text);
        case replay_event::kind::notice:
            return line + "notice " + quote_text(e.text);
        case replay_event::kind::clipboard:
            return line + "clipboard " + quote_text(e.text);
        case replay_event::kind::input:
            break;
    }
    line += name_of(e.in.k);
    // exact_text writes digits that read back as the same double, so a replayed point does not
    // drift from the recorded one.
    if (has_point(e.in.k))
        line.append(" ").append(exact_text(e.in.x)).append(" ").append(exact_text(e.in.y));
    if (e.in.k == raw_input::kind::key_down || e.in.k == raw_input::kind::key_up)
        line.append(" ").append(quote_text(e.in.key));
    if (e.in.k == raw_input::kind::text) line.append(" ").append(quote_text(e.in.text));
    return line;
}

// ---- reading ----

// A line cut into words; a quoted word keeps its spaces and loses its escapes.
struct words {
    // w and was_quoted grow together: was_quoted[i] tells of w[i], and lets read_event refuse a
    // bare word where a text belongs.
    std::vector<std::string> w;
    std::vector<bool> was_quoted;
    std::string error;
};

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Example: at 300 key_down "a b" gives the four words at, 300, key_down and a b, the last marked
// as quoted. Quotes count only at the start of a word; inside a bare word they are ordinary
// characters.
words split(std::string_view line) {
    words out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
            out.w.push_back(std::move(word));
            out.was_quoted.push_back(false);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size() && !closed) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
            } else if (c != '\\') {
                word += c;
            } else if (i < line.size() && line[i] == 'x' && i + 2 < line.size() &&
                       hex_value(line[i + 1]) >= 0 && hex_value(line[i + 2]) >= 0) {
                // Here i stands on the x, with the digits at i + 1 and i + 2. For \x0a that makes
                // 0 * 16 + 10 = 10, a newline; the step of 3 then passes the x and both digits.
                word += char(hex_value(line[i + 1]) * 16 + hex_value(line[i + 2]));
                i += 3;
            } else if (i < line.size()) {
                // Any other escaped character stands for itself, which covers \" and \\. An \x
                // without two hex digits after it gives a plain x.
                word += line[i++];
            }
        }
        // A line that ends in a lone backslash inside quotes also comes here, since nothing was
        // left to close the text.
        if (!closed) out.error = "unclosed quote";
        out.w.push_back(std::move(word));
        out.was_quoted.push_back(true);
    }
    return out;
}

template <class T>
bool whole(std::string_view s, T& out) {
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
    // refused, though `out` may already hold 12. Callers must not use `out` after false.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One replay's texts are a file's, which is far smaller than this.
constexpr std::size_t max_replay_texts = 0xFFFFFFFFu;

bool real(std::string_view s, double& out) {
    const std::optional<double> v = parse_number(s);
    if (v) out = *v;
    return v.has_value();
}

// Reads "at STEP ..." into `e`; returns why not, or nothing.
std::string read_event(const words& t, replay_event& e) {
    const auto& w = t.w;
    // The size is tested first, so w[1] and w[2] exist from here on. whole refuses a step too
    // large for a long long.
    if (w.size() < 3 || !whole(w[1], e.step) || e.step < 0)
        return "'at' needs a step number and an event";
    // replay_events keeps a step in 32 bits, so this limit must hold before the event reaches
    // push_back.
    if (e.step > max_replay_step)
        return "'at' names a step beyond " + std::to_string(max_replay_step);
    const std::string& verb = w[2];
    // Takes exactly four words: at, the step, the verb and a quoted text. Since quotes are
    // required, an empty text "" is accepted while a missing one is refused.
    auto text_arg = [&](std::string& out) {
        if (w.size() != 4 || !t.was_quoted[3]) return false;
        out = w[3];
        return true;
    };
    if (verb == "answer" || verb == "notice" || verb == "clipboard") {
        e.what = verb == "answer"   ? replay_event::kind::answer
                 : verb == "notice" ? replay_event::kind::notice
                                    : replay_event::kind::clipboard;
        return text_arg(e.text) ? "" : verb + " needs one quoted text";
    }
    const input_name* found = nullptr;
    for (const input_name& n : input_names)
        if (n.name == verb) found = &n;
    if (!found) return "unknown event " + quoted_for_message(verb);
    e.what = replay_event::kind::input;
    e.in.k = found->k;
    if (has_point(e.in.k)) {
        if (w.size() != 5 || !real(w[3], e.in.x) || !real(w[4], e.in.y))
            return verb + " needs a position X Y";
        return "";
    }
    if (e.in.k == raw_input::kind::key_down || e.in.k == raw_input::kind::key_up)
        return text_arg(e.in.key) ? "" : verb + " needs a quoted key name";
    if (e.in.k == raw_input::kind::text)
        return text_arg(e.in.text) ? "" : "text needs a quoted text";
    // Kinds with a point, a key or a text have returned above, so of the table only quit is left.
    return w.size() == 3 ? "" : "quit takes nothing after it";
}

// One line of the head or the body; returns why it is bad, or nothing.
std::string read_line(std::string_view line, const words& t, replay_log& log, long long& last,
                      long long& same_step) {
    // The caller skips lines without words, so w[0] exists.
    const auto& w = t.w;
    const std::string& what = w[0];
    // parse_replay starts end_step at -1 and an end line sets it to 0 or more, so this also
    // refuses a second end line.
    if (log.end_step >= 0) return "nothing may follow the 'end' line";
    if (what == "save") {
        if (line != "save" && !line.starts_with("save ")) return "a save line begins \"save \"";
        // Cut from the raw line, not from the words, so that runs of spaces, quotes and
        // backslashes go into the save as they stand. A bare "save" has four characters; the min
        // keeps substr within them and gives an empty save line.
        std::string_view rest = line.substr(std::min(line.size(), std::size_t{5}));
        if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        log.save.append(rest);
        log.save += '\n';
        return "";
    }
    // The seed is unsigned, so from_chars refuses a minus sign.
    if (what == "seed") return w.size() == 2 && whole(w[1], log.seed) ? "" : "seed needs a number";
    if (what == "room") {
        if (w.size() != 2) return "room needs a name";
        log.room = w[1];
        return "";
    }
    if (what == "ads") {
        int interactive = 0;
        if (w.size() != 3 || !whole(w[1], interactive) || interactive < 0 || interactive > 1 ||
            !whole(w[2], log.consent_status) || log.consent_status < 0 || log.consent_status > 3)
            return "ads needs 0 or 1, then a consent status from 0 to 3";
        log.ads_interactive = interactive == 1;
        return "";
    }
    if (what == "end") {
        // `last` is the step of the latest event, or 0 before any, so this refuses negative ends
        // as well. An end at the very step of the last event is allowed.
        if (w.size() != 2 || !whole(w[1], log.end_step) || log.end_step < last)
            return "end needs the last step, not before the last event";
        if (log.end_step > max_replay_step)
            return "end names a step beyond " + std::to_string(max_replay_step);
        return "";
    }
    if (what != "at") return "unknown line " + quoted_for_message(what);
    replay_event e;
    if (std::string why = read_event(t, e); !why.empty()) return why;
    if (e.step < last) return "events must come in the order of their steps";
    // Counts the run of events at one step: steps 5, 5, 7 give 1, 2, 1.
    same_step = e.step == last && !log.events.empty() ? same_step + 1 : 1;
    if (same_step > max_replay_events_per_step)
        return "more than " + std::to_string(max_replay_events_per_step) + " events at step " +
               std::to_string(e.step);
    last = e.step;
    if (!log.events.push_back(e)) return "the replay's texts are too large";
    return "";
}

}  // namespace

std::optional<replay_log> parse_replay(std::string_view text, replay_error& err) {
    replay_log log;
    log.end_step = -1;
    long long last = 0, same_step = 0;
    int number = 0;
    bool head = false;
    // As many events as there are lines that begin one, so the list is never copied as it grows.
    std::size_t at_lines = text.starts_with("at ") ? 1 : 0;
    for (std::size_t at = text.find("\nat "); at != std::string_view::npos;
         at = text.find("\nat ", at + 1))
        ++at_lines;
    // The count is only a guess at the size needed: an indented at line is missed by the search
    // but still read, and the list then grows as usual.
    log.events.reserve(at_lines);
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Blank lines and comments are counted too, so the number in an error matches what an
        // editor shows.
        ++number;
        words t = split(line);
        if (!t.error.empty()) {
            err = {number, t.error};
            return std::nullopt;
        }
        if (t.w.empty() || t.w[0].starts_with("#")) continue;
        if (!head) {
            // The raw line is compared, so the heading must start in its first column. Comments
            // and blank lines may come before it.
            if (line.substr(0, magic.size()) != magic) {
                err = {number, "not a replay (it must begin \"" + std::string{magic} + "\")"};
                return std::nullopt;
            }
            head = true;
            continue;
        }
        if (std::string why = read_line(line, t, log, last, same_step); !why.empty()) {
            err = {number, why};
            return std::nullopt;
        }
    }
    if (!head) {
        err = {number, "an empty file is not a replay"};
        return std::nullopt;
    }
    // A missing end line is no error: end_step is then still -1, and last_step works out where to
    // stop.
    return log;
}

// Texts lie end to end in texts_ and an item keeps offset and size: "abc" then "de" become {0, 3}
// and {3, 2}. The step is narrowed unchecked, so callers must keep it from 0 to max_replay_step.
bool replay_events::push_back(const replay_event& e) {
    item it{};
    it.step = static_cast<std::uint32_t>(e.step);
    it.what = static_cast<std::uint8_t>(e.what);
    it.input = static_cast<std::uint8_t>(e.in.k);
    if (e.what == replay_event::kind::input && has_point(e.in.k)) {
        it.at = {e.in.x, e.in.y};
    } else {
        const std::string& text = e.what != replay_event::kind::input ? e.text
                                  : e.in.k == raw_input::kind::text   ? e.in.text
                                                                      : e.in.key;
        // Tested before anything is stored, so a refused event leaves the list as it was. Offsets
        // and sizes are 32 bits wide.
        if (texts_.size() + text.size() > max_replay_texts) return false;
        it.text = {static_cast<std::uint32_t>(texts_.size()),
                   static_cast<std::uint32_t>(text.size())};
        texts_ += text;
    }
    items_.push_back(it);
    return true;
}

// Builds a fresh event with a copy of its text; `i` must be below size(). The test for a point
// must match push_back's, or the wrong union member would be read.
replay_event replay_events::operator[](std::size_t i) const {
    const item& it = items_[i];
    replay_event e;
    e.step = it.step;
    e.what = static_cast<replay_event::kind>(it.what);
    e.in.k = static_cast<raw_input::kind>(it.input);
    if (e.what == replay_event::kind::input && has_point(e.in.k)) {
        e.in.x = it.at.x, e.in.y = it.at.y;
        return e;
    }
    std::string text = texts_.substr(it.text.at, it.text.size);
    if (e.what != replay_event::kind::input) {
        e.text = std::move(text);
    } else if (e.in.k == raw_input::kind::text) {
        e.in.text = std::move(text);
    } else if (e.in.k != raw_input::kind::quit) {
        e.in.key = std::move(text);
    }
    return e;
}

// 60 * 60 * 60 * 24 * 366 is 1,897,344,000, below the 4,294,967,295 that 32 bits hold.
static_assert(max_replay_step <= 0xFFFFFFFFLL, "a replay's step fits its event");

bool replay_recorder::open(const std::string& path, const replay_log& head) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    out_ << magic << "\nseed " << head.seed << '\n';
    // Left out when empty, because the reader refuses a room line without a name.
    if (!head.room.empty()) out_ << "room " << head.room << '\n';
    out_ << "ads " << (head.ads_interactive ? 1 : 0) << ' ' << head.consent_status << '\n';
    return bool(out_);
}

void replay_recorder::started_from(std::string_view save_text) {
    // A call before open returns without setting head_done_, so it does not use up the one call
    // that counts.
    if (head_done_ || !out_.is_open()) return;
    head_done_ = true;
    while (!save_text.empty()) {
        const std::size_t nl = save_text.find('\n');
        // The prefix keeps a line of the save from being taken for a line of the replay. An empty
        // line becomes "save " and reads back as an empty line.
        out_ << "save " << save_text.substr(0, nl) << '\n';
        save_text.remove_prefix(nl == std::string_view::npos ? save_text.size() : nl + 1);
    }
}

void replay_recorder::write(const replay_event& e) {
    if (!out_.is_open()) return;
    out_ << event_line(e) << '\n';
    unflushed_ = true;
}

void replay_recorder::input(const raw_input& in) {
    replay_event e;
    e.step = step_, e.in = in;
    write(e);
}

void replay_recorder::answer(const std::string& text) {
    write({step_, replay_event::kind::answer, {}, text});
}

void replay_recorder::notice(const std::string& text) {
    write({step_, replay_event::kind::notice, {}, text});
}

void replay_recorder::clipboard_read(const std::string& text) {
    write({step_, replay_event::kind::clipboard, {}, text});
}

void replay_recorder::end_of_step() {
    // Steps that wrote nothing cost no flush, which is most of the saving when input is sparse.
    if (unflushed_ && out_.is_open()) out_.flush();
    unflushed_ = false;
}

void replay_recorder::finish(long long end_step) {
    if (!out_.is_open()) return;
    out_ << "end " << end_step << '\n';
    // Once closed, is_open is false, so later calls write nothing after the end line.
    out_.close();
}

void replay_player::feed(game& g, long long step, text_dialog& dialog, notice_board& notices) {
    // Takes events of earlier steps too, so none is lost if feeding starts late. next_ only moves
    // forward: going back to an earlier step does not feed its events again.
    while (next_ < log_.events.size() && log_.events.step_at(next_) <= step) {
        const replay_event e = log_.events[next_++];
        switch (e.what) {
            case replay_event::kind::input:
                g.queue_input(e.in);
                break;
            case replay_event::kind::answer:
                dialog.answer(e.text);
                break;
            case replay_event::kind::notice:
                notices.post_recorded(e.text);
                break;
            case replay_event::kind::clipboard:
                break;  // handed out by replay_clipboard when the game reads
        }
    }
}

// system_ stays null here, and that is how set_text and text tell a replay from a recording. The
// log is pointed to, not copied, so it must outlive this object.
replay_clipboard::replay_clipboard(const replay_log& log) : log_(&log) {}

void replay_clipboard::set_text(std::string_view text) {
    if (system_) system_->set_text(text);
    written_ = std::string{text};
}

std::string replay_clipboard::text() {
    if (system_) {
        std::string t = system_->text();
        if (rec_) rec_->clipboard_read(t);
        return t;
    }
    // Recorded texts are handed out in order of reading, whatever the step. When they run out, the
    // game gets what it last wrote itself, or an empty text.
    const replay_events& events = log_->events;
    while (next_ < events.size() && events.kind_at(next_) != replay_event::kind::clipboard) ++next_;
    return next_ < events.size() ? events[next_++].text : written_;
}

long long replay_player::last_step() const {
    if (log_.end_step >= 0) return log_.end_step;
    // One past the last event, so that its step is still played: a last event at 900 gives 901.
    return log_.events.empty() ? 0 : log_.events.step_at(log_.events.size() - 1) + 1;
}

std::filesystem::path temp_folder_setting() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return v;
    return "/tmp";
}

replay_scratch::~replay_scratch() {
    std::error_code ec;
    // path_ is empty unless make succeeded, so nothing else is removed. The error_code form keeps
    // a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool replay_scratch::make(std::string& why) {
    const std::filesystem::path temp = temp_folder_setting();
    std::error_code ec;
    if (!std::filesystem::is_directory(temp, ec)) {
        why = "the temporary folder " + quoted_for_message(temp.string()) + " is not a folder";
        return false;
    }
    clear_stale(temp);
    // mkdtemp replaces the six X in place and creates the folder, so it needs a writable string,
    // which then holds the real path.
    std::string pattern = (temp / (std::string{name_prefix} + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        why = "no folder of its own could be made in " + temp.string() + " (" +
              std::strerror(errno) + ")";
        return false;
    }
    path_ = pattern;
    return true;
}

int replay_scratch::clear_stale(const std::filesystem::path& temp) {
    int removed = 0;
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    for (std::filesystem::directory_iterator it{temp, ec}, end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path p = it->path();
        const std::string name = p.filename().string();
        // The prefix has 17 characters and mkdtemp fills in 6, so a name of any length but 23 is
        // passed over.
        if (!name.starts_with(name_prefix) || name.size() != name_prefix.size() + 6) continue;
        // Only a real folder of this user's, never a link, and never one another user made.
        struct stat info {};
        if (::lstat(p.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        // make takes no lock itself, so a folder just made by another replay may still be
        // unlocked; its age protects it. One changed 59 seconds ago stays, one of 60 goes on to
        // the lock test.
        if (now - info.st_mtime < stale_after_seconds) continue;
        const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A replay still playing holds its folder's lock, as every copy of the game holds its
        // save folder's: only a folder whose lock is free is left over. Held while it goes.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Kept apart from `ec`, which the loop tests: a folder that cannot be removed must not
            // end the scan.
            std::error_code gone;
            if (std::filesystem::remove_all(p, gone) > 0 && !gone) ++removed;
        }
        ::close(fd);
    }
    return removed;
}

namespace {
// A handler may portably write only such a type. Zero means no signal came, as signal numbers are
// positive.
volatile std::sig_atomic_t end_signal = 0;
constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT};
extern "C" void note_end_signal(int sig) {
    end_signal = sig;
}
}  // namespace

end_signals::end_signals() {
    // Cleared before the handlers go in, so a signal that arrives right after is not wiped out.
    // The variable is shared by the process, so two of these objects must not live at once.
    end_signal = 0;
    struct sigaction act {};
    act.sa_handler = note_end_signal;
    sigemptyset(&act.sa_mask);
    // Interrupted system calls that can be resumed carry on instead of failing with EINTR, so the
    // loop has to ask came() to learn of a signal.
    act.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        ::sigaction(ending_signals[i], nullptr, &old_[i]);
        // A signal ignored already (SIGHUP under nohup) stays ignored.
        if (old_[i].sa_handler != SIG_IGN) ::sigaction(ending_signals[i], &act, nullptr);
    }
}

end_signals::~end_signals() {
    // Restored before raise, or the signal would reach note_end_signal again and the program would
    // run on.
    for (int i = 0; i < 3; ++i) ::sigaction(ending_signals[i], &old_[i], nullptr);
    if (const int sig = end_signal; sig != 0) ::raise(sig);
}

bool end_signals::came() const {
    return end_signal != 0;
}

}  // namespace qv
