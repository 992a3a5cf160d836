// The save file: savegame.ini, section [save1], every saved field of the store under its key in
// the field table's order. Loading leaves a field unchanged when its key is missing or its value
// does not read as a number; a value that has grown infinite is kept as "inf" and read back.
#pragma once

#include <string>
#include <string_view>

#include "runtime/store.h"
#include "storage/storage.h"

namespace qv {

inline constexpr std::string_view save_file_name = "savegame.ini";
inline constexpr std::string_view save_section = "save1";

// The whole file as it is written: all 326 keys, each value the shortest text that reads back as
// the same double (infinities too; not a number is written as the field's starting value).
std::string save_game_text(const store_record& s);

// Replaces the file atomically. On failure the game goes on; the first failure after a good save
// of this file is reported once on standard error, and its text put in `told` when given. True
// when the file holds the record.
// With `play_step` (the game's step count), a backup is kept first when one is due.
bool save_game(const store_record& s, storage& disk, std::string* told = nullptr,
               long long play_step = -1);

// Reads every key of the table from INI text over the record.
void load_game_from_text(store_record& s, std::string_view text);

// Reads the file over the record; a missing file changes nothing.
void load_game(store_record& s, const storage& disk);

}  // namespace qv
