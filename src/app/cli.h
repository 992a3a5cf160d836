// The command line: parsing and checking every option before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct options {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    long long steps = -1;  // -1: until the window closes (headless: see default_headless_steps)
    std::string save_dir;
    std::string lang;  // --lang: the language over the system's and the saved choice
    std::string script;
    std::string room;
    std::string screenshot;
    long long at_step = -1;  // -1: at the end of the run
    bool dump = false;
    bool dump_draw = false;
    bool autoplay = false;
    // --autoplay-speed: the game speed the built-in player sets, one the settings offer.
    double autoplay_speed = 3;
    std::string gallery;
    std::string record;  // write a replay of this run
    std::string replay;  // play a recorded run back
    bool fullscreen = false;
    int window_w = 0, window_h = 0;  // --window WxH; 0 when not given
    bool help = false;
    bool version = false;
};

// A headless run given neither --steps nor a script that quits stops after this many steps.
constexpr long long default_headless_steps = 3600;

// Parses argv; on a bad argument returns nothing and says why in `error`.
std::optional<options> parse_args(const std::vector<std::string>& args, std::string& error);

const char* usage_text();

}  // namespace qv
