/*
 * Turns the record into INI text and back, and passes that text through the storage object. Both
 * directions rely on the table from save_slots, so a field's key and its place in the record come
 * from one source. A save builds the whole text first, hands it over in one write, then asks
 * storage which failures to report. A load gathers the texts by slot and converts them only once
 * the scan has ended.
 */
#include "state/save.h"

#include <iostream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ini.h"
#include "platform/language.h"
#include "state/fields.h"
#include "state/numbers.h"

namespace qv {

std::string save_game_text(const store_record& s) {
    std::vector<std::pair<std::string_view, std::string>> entries;
    entries.reserve(save_key_count);
    for (const save_slot& slot : save_slots()) {
        entries.emplace_back(slot.key, saved_text(slot_value(s, slot), slot.row->start_value));
    }
    return write_ini_section(save_section, entries);
}

bool save_game(const store_record& s, storage& disk, std::string* told, long long play_step) {
    const std::string text = save_game_text(s);
    // The default play_step of -1 selects the write without a step count; 0 is already a valid
    // step.
    const bool ok = play_step >= 0 ? disk.write_atomic(save_file_name, text, play_step)
                                   : disk.write_atomic(save_file_name, text);
    if (disk.take_folder_lost()) {
        std::cerr << "quillvale: the save folder " << disk.where()
                  << " was removed while the game ran; nothing more will be saved\n";
        // The text in told is not cleared at the start, so a call with nothing to report leaves
        // whatever the caller passed in.
        if (told)
            *told = fill(tr("Your save folder %s was removed while the game ran, so nothing more "
                            "is saved. Progress made from now on is lost when the game closes."),
                         {disk.where()});
    }
    if (disk.take_new_failure(save_file_name)) {
        // Saves come every few steps; one line per run of failures is enough.
        std::cerr << "quillvale: could not write " << save_file_name << " in " << disk.where()
                  << "; play goes on and the next saves will retry\n";
        if (told)
            *told = fill(tr("Your progress could not be saved in %s. Play goes on, and the game "
                            "keeps trying."),
                         {disk.where()});
    }
    // Tested apart from ok, since the save can be written although its backup was not.
    if (auto why = disk.take_new_copy_failure(save_file_name)) {
        std::cerr << "quillvale: could not keep a backup of " << save_file_name << " in "
                  << disk.dir().string() << " (" << *why
                  << "); the save and the backups already there are left whole\n";
        if (told) {
            // Appended after a space, so a failure message set above is kept when both happen in
            // one call.
            if (!told->empty()) *told += ' ';
            *told += fill(tr("A backup of your save could not be kept in %1$s (%2$s). Your save "
                             "and the backups already there are safe."),
                          {disk.dir().string(), tr(*why)});
        }
    }
    return ok;
}

namespace {
// Every save key to its slot, built once.
const std::unordered_map<std::string_view, const save_slot*>& slot_by_key() {
    // Built on the first call. The map holds pointers into the slot table, so that table must stay
    // in place while the program runs.
    static const auto table = [] {
        std::unordered_map<std::string_view, const save_slot*> t;
        for (const save_slot& slot : save_slots()) t.emplace(slot.key, &slot);
        return t;
    }();
    return table;
}
}  // namespace

void load_game_from_text(store_record& s, std::string_view text) {
    const auto& slots = slot_by_key();
    const auto all = save_slots();
    // A later duplicate key wins: keep the last text of each key, then read them as numbers. A
    // value that is not a number (the infinities a save writes are) leaves what was there.
    std::vector<std::string_view> last(all.size());
    std::vector<char> seen(all.size(), 0);
    scan_ini(text, [&](std::string_view section, std::string_view key, std::string_view value) {
        if (section != save_section) return;
        auto it = slots.find(key);
        if (it == slots.end()) return;
        // The distance from the start of the table is the slot's index. This needs each call of
        // save_slots to give the same array, as the map's pointers come from an earlier call.
        std::size_t i = std::size_t(it->second - all.data());
        // These are views, not copies, so what scan_ini passes must point into text and not into a
        // buffer it reuses.
        last[i] = value, seen[i] = 1;
    });
    // With a key given first as 3 and then as abc, only abc is parsed; it fails, and the field
    // keeps the value it had before the load, not 3.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (seen[i])
            if (auto v = parse_saved_number(last[i])) slot_value(s, all[i]) = *v;
}

// Loads without the reads_as_save test, which open_save makes before it trusts a file.
void load_game(store_record& s, const storage& disk) {
    if (auto text = disk.read(save_file_name)) load_game_from_text(s, *text);
}

}  // namespace qv
