/*
 * Turns the argument list into a filled `options` or a single error message. parse_args reads from
 * left to right, finds each name in option_rows, takes the next argument as the value where the
 * row asks for one, and calls the row's setter, which checks the value and stores it. Combinations
 * are judged by fit_together once the whole list is read, so the order of options does not matter
 * there. The first failure ends the parse and drops the half-filled options, so setters need not
 * undo what they wrote.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/language.h"
#include "runtime/message_text.h"

#include "platform/window_place.h"

namespace qv {

// Nothing ties this text to option_rows: an option added there needs its line here, and the limits
// and defaults quoted must follow the setters by hand.
const char* usage_text() {
    return "usage: quillvale [--headless] [--seed N] [--steps N] [--save-dir DIR] [--script FILE]\n"
           "                 [--room NAME] [--screenshot FILE --at-step N] [--dump] [--dump-draw]\n"
           "                 [--autoplay [--autoplay-speed X]] [--gallery FILE] [--fullscreen]\n"
           "                 [--window WxH]\n"
           "                 [--record FILE | --replay FILE] [--lang CODE] [--help] [--version]\n"
           "\n"
           "  --headless         no window and no sound; runs as fast as it can\n"
           "  --seed N           seed the random numbers for a reproducible run\n"
           "  --steps N          stop after N steps\n"
           "  --save-dir DIR     keep savegame.ini (and settings.ini) in DIR\n"
           "  --script FILE      scripted input, one event a line (see README)\n"
           "  --room NAME        load the save and start in that room instead of the title\n"
           "  --screenshot FILE  write a PNG of the screen after step N (--at-step N),\n"
           "                     or at the end of the run\n"
           "  --dump             at exit print every field of the game state and live counts\n"
           "                     (with --autoplay, then the player's own notes)\n"
           "  --dump-draw        at exit print the last frame's draw calls\n"
           "  --autoplay         let the built-in player play\n"
           "  --autoplay-speed X the game speed it plays at: 0.25 to 3 in steps of 0.25\n"
           "                     (default 3)\n"
           "  --gallery FILE     write every sprite and frame with its name into one PNG\n"
           "  --fullscreen       start in fullscreen (F11 toggles it)\n"
           "  --window WxH       start with a window of W by H points, such as 960x1600\n"
           "  --record FILE      write the seed, the starting save and every input to FILE\n"
           "  --replay FILE      play a recorded run back (headless or in a window) to the\n"
           "                     same end; the player's own save is not touched\n"
           "  --lang CODE        play in this language (en, de, fr, nl, pl, sv ...),\n"
           "                     whatever the system or the saved choice says\n"
           "  --help, --version\n";
}

namespace {
// Succeeds only when the number fills the entire string: from_chars stops at the first character
// it cannot use, so "12a" leaves the end pointer short and fails. Leading spaces and a plus sign
// are not accepted, and a number too large for T gives an error code and leaves `out` as it was.
template <class T>
bool whole(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "WxH" with both sides whole numbers in range.
bool window_size(const std::string& s, int& w, int& h) {
    // Splits at the first x: 960x1600 gives 960 and 1600, while 960x1600x2 leaves "1600x2" for the
    // height, which whole() refuses. `w` and `h` may already be overwritten when a later check
    // fails.
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    if (!whole(s.substr(0, x), w) || !whole(s.substr(x + 1), h)) return false;
    return w >= min_window_w && h >= min_window_h && w <= 16384 && h <= 16384;
}

// ---- the options, one row each ----

// Each option sets its field of `options` from its value (empty for a switch); false, with
// `error` said, when the value will not do.
using option_setter = bool (*)(options& o, const std::string& name, const std::string& value,
                               std::string& error);

// The field is a template argument, so each instance is a plain function that fits option_setter
// and can stand in the constexpr table.
template <bool options::*Field>
bool set_switch(options& o, const std::string&, const std::string&, std::string&) {
    o.*Field = true;
    return true;
}

template <std::string options::*Field>
bool set_text(options& o, const std::string&, const std::string& value, std::string&) {
    o.*Field = value;
    return true;
}

// A count of steps, from 0 up.
template <long long options::*Field>
bool set_count(options& o, const std::string& name, const std::string& value, std::string& error) {
    // Read into a local first, so a refused value never reaches the field, where -1 means not
    // given. The type is signed, so "-5" parses and needs the test against 0.
    long long n = 0;
    if (!whole(value, n) || n < 0) {
        error = name + " needs a whole number from 0 up, not " + quoted_for_message(value);
        return false;
    }
    o.*Field = n;
    return true;
}

// No test for negative numbers is needed: from_chars takes no minus sign for an unsigned type, so
// "-1" already fails in whole(). The full 64-bit range is allowed.
bool set_seed(options& o, const std::string& name, const std::string& value, std::string& error) {
    std::uint64_t seed = 0;
    if (!whole(value, seed)) {
        error = name + " needs a whole number from 0 up, not " + quoted_for_message(value);
        return false;
    }
    o.seed = seed;
    return true;
}

bool set_window(options& o, const std::string& name, const std::string& value, std::string& error) {
    if (window_size(value, o.window_w, o.window_h)) return true;
    error =
        name + " needs a size such as 960x1600, from 120x200 to 16384x16384, not '" + value + "'";
    return false;
}

// The speeds the settings offer, a quarter apart: the player reaches its speed by tapping
// through them.
bool set_autoplay_speed(options& o, const std::string& name, const std::string& value,
                        std::string& error) {
    char* end = nullptr;
    const double speed = std::strtod(value.c_str(), &end);
    // `end` must reach the end of the text, or "2x" would pass as 2. strtod also reads "inf" and
    // "nan", which isfinite turns away.
    const bool read = !value.empty() && end == value.c_str() + value.size() && std::isfinite(speed);
    // Counted in quarters, the rule is a whole number from 1 to 12: 0.75 gives 3 and passes, 0.3
    // gives 1.2 and is refused. Multiples of 0.25 are exact in a binary double, so the comparison
    // with floor needs no tolerance.
    const double quarters = read ? speed * 4 : 0;
    if (!read || quarters < 1 || quarters > 12 || quarters != std::floor(quarters)) {
        error = name + " needs a game speed from 0.25 to 3 in steps of 0.25, not " +
                quoted_for_message(value);
        return false;
    }
    o.autoplay_speed = speed;
    return true;
}

bool set_lang(options& o, const std::string& name, const std::string& value, std::string& error) {
    o.lang = best_language({value});
    // An answer of "en" is taken as no match unless the value begins with "en" or is C or POSIX,
    // the names of the plain system locale. What is stored is best_language's answer, not the text
    // typed.
    if (o.lang == "en" && value.substr(0, 2) != "en" && value != "C" && value != "POSIX") {
        error = name + " knows no language " + quoted_for_message(value) + "; it knows";
        for (const language_row& l : languages()) error += std::string(" ") + l.code;
        return false;
    }
    return true;
}

// An alias is a second row with the same setter, as -h is for --help. Where takes_value is false,
// the setter receives an empty value.
struct option_row {
    std::string_view name;
    bool takes_value;
    option_setter set;
};

// clang-format off
constexpr option_row option_rows[] = {
    {"--headless",       false, set_switch<&options::headless>  },
    {"--dump",           false, set_switch<&options::dump>      },
    {"--dump-draw",      false, set_switch<&options::dump_draw> },
    {"--autoplay",       false, set_switch<&options::autoplay>  },
    {"--autoplay-speed", true,  set_autoplay_speed              },
    {"--fullscreen",     false, set_switch<&options::fullscreen>},
    {"--help",           false, set_switch<&options::help>      },
    {"-h",               false, set_switch<&options::help>      },
    {"--version",        false, set_switch<&options::version>   },
    {"--seed",           true,  set_seed                        },
    {"--steps",          true,  set_count<&options::steps>      },
    {"--at-step",        true,  set_count<&options::at_step>    },
    {"--save-dir",       true,  set_text<&options::save_dir>    },
    {"--script",         true,  set_text<&options::script>      },
    {"--room",           true,  set_text<&options::room>        },
    {"--screenshot",     true,  set_text<&options::screenshot>  },
    {"--window",         true,  set_window                      },
    {"--lang",           true,  set_lang                        },
    {"--gallery",        true,  set_text<&options::gallery>     },
    {"--record",         true,  set_text<&options::record>      },
    {"--replay",         true,  set_text<&options::replay>      },
};
// clang-format on

const option_row* option_named(std::string_view name) {
    // Whole names are compared, so --dump does not catch --dump-draw, row order is free, and a
    // joined form such as --steps=5 finds no row.
    for (const option_row& row : option_rows)
        if (row.name == name) return &row;
    return nullptr;
}

// The options that must or must not come together; false with `error` said.
bool fit_together(const options& o, bool speed_given, std::string& error) {
    // --autoplay-speed needs no entry in this list: a replay refuses --autoplay, and without
    // --autoplay the next check refuses the speed. The seed is tested with has_value because 0 is
    // a valid seed.
    if (!o.replay.empty()) {
        // A replay brings its own seed, room, save and input.
        const std::pair<bool, const char*> alone[] = {
            {!o.record.empty(), "--record"}, {!o.script.empty(), "--script"},
            {o.autoplay, "--autoplay"},      {o.seed.has_value(), "--seed"},
            {!o.room.empty(), "--room"},     {!o.save_dir.empty(), "--save-dir"},
        };
        for (const auto& [given, name] : alone) {
            if (!given) continue;
            error = std::string{name} + " does not go with --replay: the replay holds its own";
            return false;
        }
    }
    if (speed_given && !o.autoplay) {
        error = "--autoplay-speed goes with --autoplay";
        return false;
    }
    if (o.at_step >= 0 && o.screenshot.empty()) {
        error = "--at-step goes with --screenshot FILE";
        return false;
    }
    // Equal numbers pass: with --steps 100, --at-step 100 is the screen after the last step and
    // 101 is refused.
    if (o.at_step >= 0 && o.steps >= 0 && o.at_step > o.steps) {
        error = "--at-step " + std::to_string(o.at_step) + " comes after the last step (--steps " +
                std::to_string(o.steps) + ")";
        return false;
    }
    return true;
}

}  // namespace

std::optional<options> parse_args(const std::vector<std::string>& args, std::string& error) {
    options o;
    // Kept apart from the options because autoplay_speed defaults to 3, so the field cannot show
    // whether --autoplay-speed 3 was typed.
    bool speed_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const option_row* row = option_named(a);
        if (!row) {
            error = "unknown argument " + quoted_for_message(a);
            return std::nullopt;
        }
        std::string value;
        if (row->takes_value) {
            // A next argument that begins with two dashes counts as a missing value, so "--script
            // --dump" is reported instead of taking --dump as a file name. A single dash passes,
            // so "--seed -1" gets the setter's own message.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        // An option given twice runs its setter twice, so the later value wins.
        if (!row->set(o, a, value, error)) return std::nullopt;
        speed_given = speed_given || row->set == set_autoplay_speed;
    }
    if (!fit_together(o, speed_given, error)) return std::nullopt;
    return o;
}

}  // namespace qv
