// Opening the save at start-up without ever losing it: a savegame.ini that is there but cannot
// be read is set aside under a name that says so (or, where even that fails, never written
// over), and the player is told what happened and where the file is.
#pragma once

#include <string>
#include <vector>

#include "platform/storage.h"
#include "state/store.h"

namespace qv {

inline constexpr std::string_view unreadable_save_name = "savegame.unreadable.ini";

// One thing the player must hear about: a short text for the screen, a fuller line (with the
// folder) for standard error.
struct save_news {
    std::string screen;
    std::string log;
};

// Loads the save over the record as load_game does and returns what the player must be told;
// nothing when the save was read or there was none.
std::vector<save_news> open_save(store_record& s, storage& disk);

}  // namespace qv
