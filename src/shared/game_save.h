// Saving and loading the state record through the game's own storage.
#pragma once

#include <iostream>
#include <string>

#include "runtime/game.h"
#include "services/notice.h"
#include "shared/run_controller.h"
#include "state/save.h"
#include "state/save_start.h"
#include "storage/storage.h"

namespace qv {

// A run that has ended, however it ended (the tower fell, or it was abandoned from the pause
// menu), is saved with no health left, the mark by which the next start tells it from a run
// to go on with (run_has_ended on the title and for --room): offered again, it would be paid
// a second time. The record itself keeps its health for the summary; the save keeps its keys.
inline bool run_has_ended(const store_record& s) {
    return !(s.hp > 0);
}
inline store_record as_saved(game& g) {
    store_record s = g.store();
    if (run_over(g) && !run_has_ended(s)) s.hp = 0;
    return s;
}

// A save that starts failing is told once on screen too.
inline void save_game(game& g) {
    if (!g.svc().disk) return;
    std::string told;
    save_game(as_saved(g), *g.svc().disk, &told, g.step_count());
    if (!told.empty() && g.svc().notices) g.svc().notices->post(std::move(told));
}
// Loads the save as open_save does (setting aside a save it cannot read, falling back on a
// backup) and tells the player once, on screen and on standard error, what happened.
inline void load_game(game& g) {
    if (!g.svc().disk) return;
    for (const save_news& news : open_save(g.store(), *g.svc().disk)) {
        std::cerr << "quillvale: " << news.log << '\n';
        if (g.svc().notices) g.svc().notices->post(news.screen);
    }
    if (g.svc().save_loaded) g.svc().save_loaded(g);
}

}  // namespace qv
