#include "app/cli.h"

#include <charconv>
#include <utility>

#include "runtime/message_text.h"

#include "platform/window_place.h"

namespace qv {

const char* usage_text() {
    return "usage: quillvale [--headless] [--seed N] [--steps N] [--save-dir DIR] [--script FILE]\n"
           "                 [--room NAME] [--screenshot FILE --at-step N] [--dump] [--dump-draw]\n"
           "                 [--autoplay] [--gallery FILE] [--fullscreen] [--window WxH]\n"
           "                 [--record FILE | --replay FILE] [--help] [--version]\n"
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
           "  --gallery FILE     write every sprite and frame with its name into one PNG\n"
           "  --fullscreen       start in fullscreen (F11 toggles it)\n"
           "  --window WxH       start with a window of W by H points, such as 960x1600\n"
           "  --record FILE      write the seed, the starting save and every input to FILE\n"
           "  --replay FILE      play a recorded run back (headless or in a window) to the\n"
           "                     same end; the player's own save is not touched\n"
           "  --help, --version\n";
}

namespace {
template <class T>
bool whole(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "WxH" with both sides whole numbers in range.
bool window_size(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    if (!whole(s.substr(0, x), w) || !whole(s.substr(x + 1), h)) return false;
    return w >= min_window_w && h >= min_window_h && w <= 16384 && h <= 16384;
}
}  // namespace

std::optional<options> parse_args(const std::vector<std::string>& args, std::string& error) {
    options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--dump")
            o.dump = true;
        else if (a == "--dump-draw")
            o.dump_draw = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            if (!whole(v, s)) {
                error = "--seed needs a whole number from 0 up, not " + quoted_for_message(v);
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--steps" || a == "--at-step") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!whole(v, n) || n < 0) {
                error = a + " needs a whole number from 0 up, not " + quoted_for_message(v);
                return std::nullopt;
            }
            (a == "--steps" ? o.steps : o.at_step) = n;
        } else if (a == "--save-dir") {
            if (!value(o.save_dir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--room") {
            if (!value(o.room)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!window_size(v, o.window_w, o.window_h)) {
                error =
                    "--window needs a size such as 960x1600, from 120x200 to 16384x16384, "
                    "not '" +
                    v + "'";
                return std::nullopt;
            }
        } else if (a == "--gallery") {
            if (!value(o.gallery)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else {
            error = "unknown argument " + quoted_for_message(a);
            return std::nullopt;
        }
    }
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
            return std::nullopt;
        }
    }
    if (o.at_step >= 0 && o.screenshot.empty()) {
        error = "--at-step goes with --screenshot FILE";
        return std::nullopt;
    }
    if (o.at_step >= 0 && o.steps >= 0 && o.at_step > o.steps) {
        error = "--at-step " + std::to_string(o.at_step) + " comes after the last step (--steps " +
                std::to_string(o.steps) + ")";
        return std::nullopt;
    }
    return o;
}

}  // namespace qv
