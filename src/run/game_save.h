// Saving and loading the state record through the game's own storage.
#pragma once

#include "platform/game.h"
#include "platform/storage.h"
#include "state/save.h"

namespace qv {

inline void save_game(game& g) {
    if (g.svc().disk) save_game(g.store(), *g.svc().disk);
}
inline void load_game(game& g) {
    if (g.svc().disk) load_game(g.store(), *g.svc().disk);
}

}  // namespace qv
