// Scripted input for headless runs and tests: one event a line, "STEP verb args".
//   STEP tap X Y | STEP tap @kind        press, and release one step later (@kind#N too)
//   STEP hold X Y N | STEP hold @kind N  press for N steps, then release
//   STEP release                         release wherever the finger is
//   STEP dbltap X Y | STEP dbltap @kind  two taps inside the double-tap window
//   STEP key NAME | STEP keyhold NAME N  a key pressed for one step, or held for N
//   STEP text "..."                      answers the open text dialog
//   STEP quit                            ends the program
// '#' starts a comment. @kind is the centre of the first live instance of that kind, @kind#N
// that of the N-th (from 1) in creation order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace qv {

class game;

struct script_event {
    enum class verb { tap, hold, release, dbltap, key, keyhold, text, quit };
    long long step = 0;
    verb v = verb::tap;
    std::string kind;  // set when aimed at @kind
    int nth = 1;       // @kind#N: the N-th live instance in creation order
    double x = 0, y = 0;
    long long n = 0;
    std::string word;  // key name or text
    int line = 0;
};

struct script_error {
    int line = 0;
    std::string why;
};

// Parses a whole script; the first bad line is reported and nothing is returned.
std::optional<std::vector<script_event>> parse_script(std::string_view text, script_error& err);

// Every @kind must name a registered kind; the earliest line that names none is reported.
// Whether an instance of it lives is only known when its step comes (it is skipped then).
bool check_script_kinds(const std::vector<script_event>& events, script_error& err);

// Turns parsed events into raw input as their steps come.
class script_player {
  public:
    explicit script_player(std::vector<script_event> events);
    // Queues into the game whatever is due before step `step` runs. `answer` receives text
    // events (for the text dialog).
    void feed(game& g, long long step, const std::function<void(const std::string&)>& answer);
    bool finished() const;

  private:
    struct timed {
        long long step;
        raw_input in;
    };
    std::vector<script_event> events_;
    std::size_t next_ = 0;
    std::vector<timed> later_;
    double last_x_ = 0, last_y_ = 0;
};

}  // namespace qv
