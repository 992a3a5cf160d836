// Saving and loading the state record through the game's own storage.
#pragma once

#include <iostream>
#include <string>

#include "platform/game.h"
#include "platform/notice.h"
#include "platform/storage.h"
#include "state/save.h"
#include "state/save_start.h"

namespace qv {

// A save that starts failing is told once on screen too.
inline void save_game(game& g) {
    if (!g.svc().disk) return;
    std::string told;
    save_game(g.store(), *g.svc().disk, &told, g.step_count());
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
