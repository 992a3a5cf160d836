#include "state/save.h"

#include <iostream>
#include <utility>
#include <vector>

#include "state/fields.h"
#include "state/ini.h"
#include "state/numbers.h"

namespace qv {

std::string save_game_text(const store_record& s) {
    std::vector<std::pair<std::string_view, std::string>> entries;
    entries.reserve(save_key_count);
    for (const save_slot& slot : save_slots()) {
        entries.emplace_back(slot.key, exact_text(slot_value(s, slot)));
    }
    return write_ini_section(save_section, entries);
}

bool save_game(const store_record& s, storage& disk) {
    const bool was_failing = disk.write_failing();
    const bool ok = disk.write_atomic(save_file_name, save_game_text(s));
    if (!ok && !was_failing) {
        // Saves come every few steps; one line per run of failures is enough.
        std::cerr << "quillvale: could not write " << save_file_name << " in "
                  << disk.dir().string() << "; play goes on and the next saves will retry\n";
    }
    return ok;
}

void load_game_from_text(store_record& s, std::string_view text) {
    const ini_document doc = parse_ini(text);
    auto section = doc.sections.find(save_section);
    if (section == doc.sections.end()) return;
    for (const save_slot& slot : save_slots()) {
        auto entry = section->second.find(slot.key);
        if (entry == section->second.end()) continue;
        if (auto value = parse_number(entry->second)) slot_value(s, slot) = *value;
    }
}

void load_game(store_record& s, const storage& disk) {
    if (auto text = disk.read(save_file_name)) load_game_from_text(s, *text);
}

}  // namespace qv
