/*
 * Turns script text into timed events and plays them into a running game. parse_script splits each
 * line into words, checks the verb and its arguments, and returns the events sorted by step;
 * check_script_kinds can then reject kind names that are not registered. script_player::feed is
 * called with the current step and queues what has come due, putting the second half of a press or
 * key into later_ for a following step. An @kind target is resolved to a position only when its
 * event plays, so it depends on what is alive at that moment.
 */
#include "runtime/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "runtime/game.h"
#include "runtime/message_text.h"

namespace qv {

namespace {

// One line cut into words. A quoted string is represented in words by a lone quote mark, which an
// unquoted word can never be, and its contents go to quoted. Only the last quoted string of a line
// is kept there.
struct tokens {
    std::vector<std::string> words;
    std::string quoted;
    bool has_quoted = false;
    std::string error;
};

// Spaces, tabs and carriage returns separate words, so files with Windows line ends parse the
// same. A blank or comment-only line gives no words and no error.
tokens split(std::string_view line) {
    tokens t;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash takes the next character literally, except that \n becomes a line
                // break; so \" does not close the string. A backslash that ends the line is kept
                // as it is, and the quote is then unclosed.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    s += e == 'n' ? '\n' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    s += d;
                }
            }
            if (!closed) t.error = "unclosed quote";
            t.quoted = s, t.has_quoted = true;
            // The marker keeps the string's place among the words, so an empty string still counts
            // as an argument and a stray one is found as an unexpected word.
            t.words.push_back("\"");
            continue;
        }
        // A comment may follow a word directly, except inside "@kind#N".
        const bool target = c == '@';
        // For example "5 quit#end" gives the words 5 and quit, while "@slime#2" stays whole for
        // read_kind to take apart.
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
               (line[j] != '#' || target))
            ++j;
        t.words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return t;
}

// The whole word must be used up, so "12px" fails. The isfinite test is needed because from_chars
// accepts "inf" and "nan".
bool to_number(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Rejects negative values, trailing characters and numbers too large for long long, which
// from_chars reports as an error. Zero passes, so callers that need at least 1 test for it
// themselves.
bool to_count(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// The names the window gives its keys: "back", "backspace", a single letter or digit, the
// function keys and a few named ones. Anything else could never be pressed, so it is a mistake
// in the script.
bool valid_key_name(const std::string& s) {
    static constexpr std::string_view named[] = {"back",  "backspace", "space", "return", "left",
                                                 "right", "up",        "down",  "delete"};
    // Single characters are settled here, so a plain "f" is the letter and does not reach the
    // function key test.
    if (s.size() == 1) return (s[0] >= 'a' && s[0] <= 'z') || (s[0] >= '0' && s[0] <= '9');
    if (std::find(std::begin(named), std::end(named), s) != std::end(named)) return true;
    if (s.size() < 2 || s.size() > 3 || s[0] != 'f') return false;
    int n = 0;
    auto r = std::from_chars(s.data() + 1, s.data() + s.size(), n);
    // "f12" reads 12 and passes, "f13" is out of range, and "f01" is refused for its leading zero
    // although it would read as 1.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && s[1] != '0' && n >= 1 && n <= 12;
}

// "@kind#N": the N-th live instance, counted from 1; "@kind" alone is the first.
bool read_kind(const std::string& word, script_event& ev, std::string& why) {
    const std::string target = word.substr(1);
    const auto hash = target.find('#');
    // Without a '#', hash is npos and substr takes the whole rest of the word.
    ev.kind = target.substr(0, hash);
    if (ev.kind.empty()) {
        why = "@ needs a kind name";
        return false;
    }
    if (hash == std::string::npos) return true;
    long long n = 0;
    // "@kind#" fails as well, since the empty remainder is not a number. The upper limit keeps the
    // conversion to int below from losing anything.
    if (!to_count(target.substr(hash + 1), n) || n < 1 || n > 100000) {
        why = "@kind#N needs a whole number N from 1";
        return false;
    }
    ev.nth = int(n);
    return true;
}

// Reads the target of tap, hold and dbltap: "@kind", "@kind#N" or "X Y". Returns the words
// used.
int read_target(const std::vector<std::string>& w, std::size_t at, script_event& ev,
                std::string& why) {
    // A return of 0 means failure with the reason in why; otherwise the caller adds the result to
    // its count of used words. What was already written to ev on failure does not matter, as the
    // caller drops the event.
    if (at >= w.size()) {
        why = "needs a position X Y or @kind";
        return 0;
    }
    if (w[at][0] == '@') return read_kind(w[at], ev, why) ? 1 : 0;
    if (at + 1 >= w.size() || !to_number(w[at], ev.x) || !to_number(w[at + 1], ev.y)) {
        why = "needs a position X Y (two numbers) or @kind";
        return 0;
    }
    return 2;
}

// The n-th live member of a kind in creation order (from 1), or null.
entity* nth_live(game& g, kind_id k, int n) {
    entity* found = nullptr;
    int seen = 0;
    // The walk goes on after the match, but seen equals n only once, so found is not overwritten.
    // With fewer than n live members it stays null.
    g.for_each_of(k, [&](entity& e) {
        if (++seen == n) found = &e;
    });
    return found;
}

// `n` steps after `step`; a hold longer than any run simply never ends.
long long after(long long step, long long n) {
    // The comparison subtracts from the maximum because adding first could overflow, which is
    // undefined for signed numbers. A saturated release stays in later_, so finished() stays false
    // while it waits.
    return n > std::numeric_limits<long long>::max() - step ? std::numeric_limits<long long>::max()
                                                            : step + n;
}
}  // namespace

// On failure err holds the line number and the reason; on success err is left untouched.
std::optional<std::vector<script_event>> parse_script(std::string_view text, script_error& err) {
    std::vector<script_event> out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](std::string why) {
        err = {number, std::move(why)};
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        tokens t = split(line);
        if (!t.error.empty()) return fail(t.error);
        const auto& w = t.words;
        if (w.empty()) continue;
        script_event ev;
        ev.line = number;
        if (!to_count(w[0], ev.step)) return fail("the line must start with a step number");
        if (w.size() < 2) return fail("a verb must follow the step number");
        const std::string& verb = w[1];
        std::string why;
        // Counts the words consumed so far, starting after the step and the verb; each branch
        // moves it past its own arguments for the leftover check at the end.
        std::size_t used = 2;
        if (verb == "tap" || verb == "dbltap" || verb == "hold") {
            ev.v = verb == "tap"    ? script_event::verb::tap
                   : verb == "hold" ? script_event::verb::hold
                                    : script_event::verb::dbltap;
            // In "10 hold 5 6 30" the target takes two words, so used becomes 4 and w[4], the 30,
            // is the step count. With @kind the count sits at w[3] instead.
            int n = read_target(w, 2, ev, why);
            if (!n) return fail(verb + " " + why);
            used += n;
            if (ev.v == script_event::verb::hold) {
                if (used >= w.size() || !to_count(w[used], ev.n) || ev.n < 1)
                    return fail("hold needs a step count of at least 1 after the position");
                ++used;
            }
        } else if (verb == "release") {
            ev.v = script_event::verb::release;
        } else if (verb == "key" || verb == "keyhold") {
            ev.v = verb == "key" ? script_event::verb::key : script_event::verb::keyhold;
            if (w.size() < 3 || !valid_key_name(w[2]))
                return fail(
                    verb +
                    " needs a key name (back, a to z, 0 to 9, space, return, left, right, up, "
                    "down, delete, f1 to f12)");
            ev.word = w[2];
            used = 3;
            if (ev.v == script_event::verb::keyhold) {
                if (w.size() < 4 || !to_count(w[3], ev.n) || ev.n < 1)
                    return fail("keyhold needs a step count of at least 1");
                used = 4;
            }
        } else if (verb == "text") {
            ev.v = script_event::verb::text;
            // Compares with the marker that split leaves for a quoted string, so an unquoted word
            // is refused; the text itself comes from t.quoted.
            if (w.size() < 3 || w[2] != "\"") return fail("text needs a quoted string");
            ev.word = t.quoted;
            used = 3;
        } else if (verb == "quit") {
            ev.v = script_event::verb::quit;
        } else {
            return fail("unknown verb " + quoted_for_message(verb));
        }
        // Each word must have been used, so "5 quit now" is an error rather than a line whose
        // ending is silently ignored.
        if (used != w.size())
            return fail("unexpected " + quoted_for_message(w[used]) + " after the " + verb);
        out.push_back(std::move(ev));
    }
    // Lines may be written in any step order, while feed relies on ascending steps. The sort is
    // stable, so events of the same step keep the order of their lines.
    std::stable_sort(out.begin(), out.end(),
                     [](const script_event& a, const script_event& b) { return a.step < b.step; });
    return out;
}

// Events without a kind pass. err is written only when the result is false.
bool check_script_kinds(const std::vector<script_event>& events, script_error& err) {
    const script_event* bad = nullptr;
    for (const script_event& ev : events) {
        if (ev.kind.empty() || kinds().find(ev.kind)) continue;
        // Events are sorted by step, not by line, so the earliest bad line has to be searched for
        // over the whole list.
        if (!bad || ev.line < bad->line) bad = &ev;
    }
    if (!bad) return true;
    err = {bad->line, "no kind named " + quoted_for_message(bad->kind)};
    return false;
}

script_player::script_player(std::vector<script_event> events) : events_(std::move(events)) {}

bool script_player::finished() const {
    // Running out of script lines is not enough: a release or key-up may still be waiting in
    // later_, and stopping before it would leave the press unfinished.
    return next_ >= events_.size() && later_.empty();
}

// Steps should not go backwards from call to call. Anything due at or before step is played, so
// events for steps that were passed over are caught up here rather than lost. Follow-ups are timed
// from the step given, not from the step written in the script, so a late tap still lasts one
// step.
void script_player::feed(game& g, long long step,
                         const std::function<void(const std::string&)>& answer) {
    using K = raw_input::kind;
    auto at = [](K k, double x, double y) {
        raw_input r;
        r.k = k, r.x = x, r.y = y;
        return r;
    };
    auto keyed = [](K k, const std::string& name) {
        raw_input r;
        r.k = k, r.key = name;
        return r;
    };
    // What an earlier line left due now (the release ending a tap or hold) comes first, so a
    // finger lifts before the next line presses it again.
    std::stable_sort(later_.begin(), later_.end(),
                     [](const timed& a, const timed& b) { return a.step < b.step; });
    // Counts the due entries at the front of the sorted list, which are then erased in one go.
    // Entries added further down are due at a later step and wait for another call.
    std::size_t done = 0;
    while (done < later_.size() && later_[done].step <= step) g.queue_input(later_[done++].in);
    later_.erase(later_.begin(), later_.begin() + long(done));
    while (next_ < events_.size() && events_[next_].step <= step) {
        const script_event& ev = events_[next_++];
        double x = ev.x, y = ev.y;
        if (!ev.kind.empty()) {
            const kind_info* info = kinds().find(ev.kind);
            // A name that is not registered and a kind with too few live members end the same way,
            // with a null entity and a skipped event.
            entity* e = info ? nth_live(g, info->id, ev.nth) : nullptr;
            if (!e) {
                std::cerr << "script line " << ev.line << ": no live " << ev.kind;
                if (ev.nth > 1) std::cerr << " #" << ev.nth;
                std::cerr << " at step " << step << ", skipped\n";
                // Skipping leaves nothing in later_ and does not touch last_x_ and last_y_, so a
                // following release still uses the last press that did happen.
                continue;
            }
            box b = e->bbox();
            // The middle is taken with right + 1 as the far edge: left 10 and right 19 give 15. An
            // entity with an empty box is aimed at by its own position.
            x = b.empty() ? e->x : (b.left + b.right + 1) / 2;
            y = b.empty() ? e->y : (b.top + b.bottom + 1) / 2;
        }
        switch (ev.v) {
            case script_event::verb::tap:
                g.queue_input(at(K::press, x, y));
                // The release reuses the coordinates found for the press, so it lands on the same
                // point even if the entity has moved or gone by then.
                later_.push_back({after(step, 1), at(K::release, x, y)});
                break;
            case script_event::verb::hold:
                g.queue_input(at(K::press, x, y));
                later_.push_back({after(step, ev.n), at(K::release, x, y)});
                break;
            case script_event::verb::dbltap:
                // Played at step 10, this presses at 10, releases at 11, presses again at 13 and
                // releases at 14, both times at the same point.
                g.queue_input(at(K::press, x, y));
                later_.push_back({after(step, 1), at(K::release, x, y)});
                later_.push_back({after(step, 3), at(K::press, x, y)});
                later_.push_back({after(step, 4), at(K::release, x, y)});
                break;
            case script_event::verb::release:
                // Uses the point of the last tap, hold or dbltap that played, or 0, 0 if there was
                // none.
                g.queue_input(at(K::release, last_x_, last_y_));
                break;
            case script_event::verb::key:
                g.queue_input(keyed(K::key_down, ev.word));
                later_.push_back({after(step, 1), keyed(K::key_up, ev.word)});
                break;
            case script_event::verb::keyhold:
                g.queue_input(keyed(K::key_down, ev.word));
                later_.push_back({after(step, ev.n), keyed(K::key_up, ev.word)});
                break;
            case script_event::verb::text:
                // Text bypasses the input queue and is handed over at once. The test matters
                // because calling an empty std::function throws.
                if (answer) answer(ev.word);
                break;
            case script_event::verb::quit:
                g.queue_input(at(K::quit, 0, 0));
                break;
        }
        // Only events that press move the remembered point; keys, text and quit carry no position,
        // and a release should not change it.
        if (ev.v == script_event::verb::tap || ev.v == script_event::verb::hold ||
            ev.v == script_event::verb::dbltap)
            last_x_ = x, last_y_ = y;
    }
}

}  // namespace qv
