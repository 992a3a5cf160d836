// Opening the save at start-up without ever losing it, and the backups that make it possible:
// - savegame.bak1.ini to bak3 keep the three last complete saves, one each time the game saves
//   after five minutes of play since the last backup (and at the first save of a session when
//   the newest backup is older than that);
// - a savegame.ini that cannot be read at all (no permission, a folder or pipe) or cannot be
//   read as a save (no [save1], or fewer than half of its keys hold numbers) is set aside under
//   a name that says so, never written over; where even that fails, the game does not save;
// - then the newest backup that reads as a save is loaded in its place, and the player is told
//   what happened and where the file is.
#pragma once

#include <string>
#include <vector>

#include "runtime/store.h"
#include "storage/storage.h"

namespace qv {

inline constexpr std::string_view unreadable_save_name = "savegame.unreadable.ini";
inline constexpr std::string_view broken_save_name = "savegame.broken.ini";
inline constexpr std::string_view backup_names[] = {"savegame.bak1.ini", "savegame.bak2.ini",
                                                    "savegame.bak3.ini"};
// A new backup is written here first and then moved to bak1 once the others have moved down; one
// found here (a game killed in between) is the newest of all.
inline constexpr std::string_view incoming_backup_name = "savegame.bak0.ini";
// Five minutes of play at 60 steps a second.
inline constexpr long long backup_every_steps = 5 * 60 * 60;

// One thing the player must hear about: a short text for the screen, a fuller line (with the
// folder) for standard error.
struct save_news {
    std::string screen;
    std::string log;
};

// True when the text reads as a save: a [save1] section holding save keys, at least half of
// them numbers.
bool reads_as_save(std::string_view text);

// Loads the save over the record as load_game does, falling back on a backup where the save
// cannot be read, sets the backups up, and returns what the player must be told; nothing when
// the save was read or there was none and no backup.
std::vector<save_news> open_save(store_record& s, storage& disk);

}  // namespace qv
