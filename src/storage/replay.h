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

#include <cstdint>
#include <fstream>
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

struct replay_event {
    enum class kind { input, answer, notice, clipboard };
    long long step = 0;
    kind what = kind::input;
    raw_input in;      // for input
    std::string text;  // for answer, notice and clipboard
};

struct replay_log {
    std::uint64_t seed = 0;
    std::string room;
    bool ads_interactive = false;
    int consent_status = 0;
    std::string save;                  // the starting state as save text; empty for none
    std::vector<replay_event> events;  // in step order
    long long end_step = -1;           // -1 when the recording was cut short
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
    std::vector<std::string> recorded_;
    std::size_t next_ = 0;
    std::string written_;
};

}  // namespace qv
