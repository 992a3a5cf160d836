/*
 * Answers whether play goes on by finding the room's first run controller anew on each call and
 * reading its flags. Nothing is cached, so a change made through set_play_paused is seen by the
 * next query.
 */
#include "shared/run_controller.h"

#include <ostream>
#include <utility>

#include "runtime/game.h"
#include "state/numbers.h"

namespace qv {

void run_controller::dump_fields(std::ostream& out) const {
    // The printed names are spelled by hand and two differ from their members: game_paused and
    // game_over come from the play flags.
    const std::pair<const char*, double> fields[] = {
        {"game_paused", play.paused ? 1 : 0},
        {"game_over", play.over ? 1 : 0},
        {"show_fade", show_fade},
        {"show_dark", show_dark},
        {"spawn", spawn},
        {"spawnBoss", spawnBoss},
        {"damaged_daily", damaged_daily},
        {"current_crop", current_crop},
        {"make_wagon", make_wagon},
    };
    for (const auto& [name, value] : fields)
        out << "hud." << name << '=' << exact_text(value) << '\n';
}

run_controller* the_hud(game& g) {
    return g.first<run_controller>();
}

bool play_paused(game& g) {
    const run_controller* h = the_hud(g);
    return h && h->play.paused;
}

void set_play_paused(game& g, bool paused) {
    if (run_controller* h = the_hud(g)) h->play.paused = paused;
}

// A missing controller counts as halted here, yet as neither paused nor over in the other queries.
bool play_halted(game& g) {
    const run_controller* h = the_hud(g);
    return !h || h->play.paused || h->play.over;
}

bool run_over(game& g) {
    const run_controller* h = the_hud(g);
    return h && h->play.over;
}

}  // namespace qv
