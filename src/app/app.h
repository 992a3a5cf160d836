// Runs the program: makes the services (window or headless), the game, and the loop, and
// carries out the command line's screenshot, dump and gallery requests.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "app/cli.h"
#include "runtime/game.h"

namespace qv {

class storage;

// Something that plays through the game's own input (the built-in player).
class input_player {
  public:
    virtual ~input_player() = default;
    virtual void before_step(game& g) = 0;
    // Lines of its own for --dump, after the game's.
    virtual void dump(std::ostream&) const {}
};

struct content {
    // Builds the start-up, per-step and callback behaviour of the game for these options.
    std::function<game_hooks(const options&)> hooks;
    std::function<std::unique_ptr<input_player>(const options&)> autoplay;
    // The state record as the save file would hold it, and that file's name: a recording
    // starts from it, and a replay starts from it in a folder of its own.
    std::function<std::string(const game&)> save_text;
    std::string save_file;
};

// Returns the exit status: 0 on a normal end, 2 on a bad script or argument.
int run_app(const options& opt, const content& c);

// Writes every sprite and frame with its name into one PNG; false if it cannot be written.
bool write_gallery(const sprite_bank& sprites, const std::string& path);

}  // namespace qv
