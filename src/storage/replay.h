// Recorded runs: the seed, the state the run started from (as save text) and every raw input
// with the step before which it came, as text, so that playing it back ends in exactly the same
// state. Only inputs are kept, so a replay of any length stays small. Also kept: what reached
// the game from outside its inputs (answers given to the text dialog by a script, the notices
// over the screen, which take taps) and the advert stand-in's start.
//
//   quillvale-replay 1
//   seed 123
//   room rm_maingame                 the --room of the recorded run, when one was given
//   ads 0 2                          the advert stand-in: interactive (0/1), consent status
//   save [save1]                     one line of the starting save after each "save "
//   at 120 press 240 400             press, release, move: a point on the canvas
//   at 300 key_down "back"           key_down, key_up: a key name
//   at 400 text "abc"                typed text; answer "...": a script's dialog answer
//   at 0 notice "Your save ..."      a notice posted during that step
//   at 500 clipboard "..."           what the game read from the clipboard
//   at 900 quit
//   end 20000                        the step the run ended at
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace qv {

class game;
class notice_board;
class text_dialog;

// The last step a replay may name: a year of play at 60 steps a second, beyond any recorded run,
// so a made-up step can neither overflow the count nor keep a replay going for ever.
inline constexpr long long max_replay_step = 60LL * 60 * 60 * 24 * 366;
// The most events one step may hold: more than the system's queue of window events holds, so
// no recording comes near it, while a made-up file cannot pile millions into one step's input.
inline constexpr long long max_replay_events_per_step = 65536;

struct replay_event {
    enum class kind { input, answer, notice, clipboard };
    long long step = 0;
    kind what = kind::input;
    raw_input in;      // for input
    std::string text;  // for answer, notice and clipboard
};

// The events of a replay, kept compact: 24 bytes each beside their texts, where a replay_event
// takes well over a hundred, so that no replay the reader takes (a recording of many hours, or a
// made-up file of millions of one-word lines) needs more than a few hundred MB. Read back by
// value, one at a time.
class replay_events {
  public:
    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = replay_event;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = replay_event;
        iterator(const replay_events* of, std::size_t at) : of_(of), at_(at) {}
        replay_event operator*() const { return (*of_)[at_]; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

      private:
        const replay_events* of_;
        std::size_t at_;
    };

    // False when the texts outgrow what an event can point into (far beyond any file read).
    bool push_back(const replay_event& e);
    void reserve(std::size_t n) { items_.reserve(n); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    replay_event operator[](std::size_t i) const;
    replay_event back() const { return (*this)[items_.size() - 1]; }
    long long step_at(std::size_t i) const { return items_[i].step; }
    replay_event::kind kind_at(std::size_t i) const { return replay_event::kind(items_[i].what); }
    // What the events take in memory, their texts included.
    std::size_t memory_bytes() const {
        return items_.capacity() * sizeof(item) + texts_.capacity();
    }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, items_.size()}; }

  private:
    struct text_span {
        std::uint32_t at, size;
    };
    struct point {
        double x, y;
    };
    struct item {
        std::uint32_t step;  // no replay names a step beyond max_replay_step, which fits
        std::uint8_t what;   // replay_event::kind
        std::uint8_t input;  // raw_input::kind
        union {
            point at;        // press, move, release
            text_span text;  // every other event with a text or key name
        };
    };
    std::vector<item> items_;
    std::string texts_;
};

struct replay_log {
    std::uint64_t seed = 0;
    std::string room;
    bool ads_interactive = false;
    int consent_status = 0;
    std::string save;         // the starting state as save text; empty for none
    replay_events events;     // in step order
    long long end_step = -1;  // -1 when the recording was cut short
};

struct replay_error {
    int line = 0;
    std::string why;
};

// Reads a replay; the first bad line is told with its number and nothing is returned.
std::optional<replay_log> parse_replay(std::string_view text, replay_error& err);

// Writes a replay as the run goes, line by line, so that a run that crashes still leaves its
// inputs up to the crash. Until it is opened, every call does nothing.
class replay_recorder {
  public:
    // False when the file cannot be written.
    bool open(const std::string& path, const replay_log& head);
    // The starting state; only the first call counts (a restart starts from the file).
    void started_from(std::string_view save_text);
    // The step whose input, answers and notices come next.
    void at(long long step) { step_ = step; }
    void input(const raw_input& in);
    void answer(const std::string& text);
    void notice(const std::string& text);
    void clipboard_read(const std::string& text);
    // Flushes what this step added, so little is lost should the program die.
    void end_of_step();
    void finish(long long end_step);

  private:
    void write(const replay_event& e);

    std::ofstream out_;
    long long step_ = 0;
    bool head_done_ = false, unflushed_ = false;
};

// Feeds a replay's events into the game as their steps come.
class replay_player {
  public:
    explicit replay_player(const replay_log& log) : log_(log) {}
    void feed(game& g, long long step, text_dialog& dialog, notice_board& notices);
    // The step to stop at: the recorded end, or after the last event of a cut-short recording.
    long long last_step() const;

  private:
    const replay_log& log_;
    std::size_t next_ = 0;
};

// The clipboard as a recording or a replay sees it: a recording notes every text the game
// reads from the system's clipboard; a replay hands out the recorded texts in turn and leaves
// the player's clipboard alone.
class replay_clipboard final : public clipboard {
  public:
    replay_clipboard(clipboard& system, replay_recorder& rec) : system_(&system), rec_(&rec) {}
    explicit replay_clipboard(const replay_log& log);
    void set_text(std::string_view text) override;
    std::string text() override;

  private:
    clipboard* system_ = nullptr;
    replay_recorder* rec_ = nullptr;
    const replay_log* log_ = nullptr;  // replaying: the recorded texts are its clipboard events
    std::size_t next_ = 0;             // the event to look for the next one from
    std::string written_;
};

// The system's temporary folder: TMPDIR, TMP, TEMP or TEMPDIR, the first that is set and not
// empty (an empty value counts as unset), else /tmp. Whether it is a folder is not asked here.
std::filesystem::path temp_folder_setting();

// A replay plays in a save folder of its own in the temporary folder, holding the recorded
// starting save, so the player's own save is never touched; it is removed when the replay ends,
// and a folder left by a replay that was killed outright is removed by the next replay.
class replay_scratch {
  public:
    replay_scratch() = default;
    replay_scratch(const replay_scratch&) = delete;
    replay_scratch& operator=(const replay_scratch&) = delete;
    ~replay_scratch();
    // Clears stale scratch folders, then makes this one; false with the reason in `why`.
    bool make(std::string& why);
    const std::filesystem::path& path() const { return path_; }

    static constexpr std::string_view name_prefix = "quillvale-replay-";
    // A scratch folder nobody uses (its replay's save folder lock is free) and that has not
    // changed for this long was left by a replay that never came to remove it.
    static constexpr int stale_after_seconds = 60;
    // Removes such folders of this user from `temp`; how many went.
    static int clear_stale(const std::filesystem::path& temp);

  private:
    std::filesystem::path path_;
};

// While it lives, SIGTERM, SIGHUP and SIGINT no longer end the program at once: they are noted,
// so the step loop can stop and what must be cleaned up is. When it goes (after the cleaning,
// so declare it first), the signal that came is raised again with its own handling restored, so
// the program still ends as that signal ends it.
class end_signals {
  public:
    end_signals();
    end_signals(const end_signals&) = delete;
    end_signals& operator=(const end_signals&) = delete;
    ~end_signals();
    bool came() const;

  private:
    struct sigaction old_[3] = {};
};

}  // namespace qv
