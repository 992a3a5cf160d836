#include "state/save_start.h"

#include "state/save.h"

namespace qv {

namespace {

// savegame.unreadable.ini, or savegame.unreadable-2.ini and on when earlier ones are kept.
std::string free_aside_name(const storage& disk, std::string_view base) {
    const std::string_view stem = base.substr(0, base.rfind('.'));
    for (int n = 1; n <= 99; ++n) {
        std::string name =
            n == 1 ? std::string{base} : std::string{stem} + "-" + std::to_string(n) + ".ini";
        if (!disk.exists(name)) return name;
    }
    return {};
}

save_news set_aside_unreadable(storage& disk, const std::string& why) {
    const std::string folder = disk.dir().string();
    const std::string aside = free_aside_name(disk, unreadable_save_name);
    if (!aside.empty() && disk.rename_file(save_file_name, aside)) {
        return {"Your save could not be read (" + why + "). It was kept as " + aside + " in " +
                    folder + " and a new game began.",
                "could not read " + std::string{save_file_name} + " in " + folder + " (" + why +
                    "); it was moved aside to " + aside + " and a new game began"};
    }
    disk.hold_back(save_file_name);
    return {"Your save in " + folder + " could not be read (" + why +
                "). It is left as it is, and this game will not be saved.",
            "could not read " + std::string{save_file_name} + " in " + folder + " (" + why +
                ") nor move it aside; it is left untouched and nothing will be saved"};
}

}  // namespace

std::vector<save_news> open_save(store_record& s, storage& disk) {
    read_result r = disk.read_checked(save_file_name);
    if (r.ok()) {
        load_game_from_text(s, r.bytes);
        return {};
    }
    if (r.what == read_result::status::missing) return {};
    if (disk.writes_refused()) {
        // Another copy of the game owns the folder and may be rewriting the file right now.
        return {};
    }
    return {set_aside_unreadable(disk, r.why)};
}

}  // namespace qv
