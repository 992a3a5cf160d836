// Saving and loading the state record through the game's own storage.
#pragma once

#include <string>

#include "platform/game.h"
#include "platform/notice.h"
#include "platform/storage.h"
#include "state/save.h"

namespace qv {

// A save that starts failing is told once on screen too.
inline void save_game(game& g) {
    if (!g.svc().disk) return;
    std::string told;
    save_game(g.store(), *g.svc().disk, &told, g.step_count());
    if (!told.empty() && g.svc().notices) g.svc().notices->post(std::move(told));
}
inline void load_game(game& g) {
    if (g.svc().disk) load_game(g.store(), *g.svc().disk);
}

}  // namespace qv
