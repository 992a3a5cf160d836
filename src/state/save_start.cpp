/*
 * Decides at start-up which text fills the record: the save, a backup or none. open_save reads the
 * save first, and where writes are refused it stops after loading what it could. Otherwise it
 * arranges the backups and loads the save if enough of its keys hold numbers. A missing save leads
 * straight to the backups, while an unreadable or broken one goes through recover, which moves it
 * out of the way or holds back writes to it. What was done comes back as texts for the screen and
 * the log.
 */
#include "state/save_start.h"

#include <ctime>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "platform/ini.h"
#include "platform/language.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/save.h"

namespace qv {

namespace {

// savegame.broken.ini, or savegame.broken-2.ini and on when earlier ones are kept.
std::string free_aside_name(const storage& disk, std::string_view base) {
    const std::string_view stem = base.substr(0, base.rfind('.'));
    for (int n = 1; n <= 99; ++n) {
        std::string name =
            n == 1 ? std::string{base} : std::string{stem} + "-" + std::to_string(n) + ".ini";
        if (!disk.exists(name)) return name;
    }
    // With all 99 names taken, the empty result tells recover that the file cannot be moved.
    return {};
}

// "23 Dec 2026 15:42", in the player's own time zone.
std::string local_time_text(std::time_t when) {
    std::tm parts{};
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
    // so a fixed phrase takes its place.
    if (::localtime_r(&when, &parts) == nullptr ||
        std::strftime(text, sizeof text, "%d %b %Y %H:%M", &parts) == 0)
        return "an earlier day";
    return text;
}

// The file's name, its whole content and its time as text ready for a message; newest_good_backup
// fills them by position, so their order matters.
struct backup_found {
    std::string name, text, when;
};

std::optional<backup_found> newest_good_backup(const storage& disk) {
    // The list must run from newest to oldest, because the first file that reads as a save is
    // returned and no times are compared.
    std::vector<std::string_view> newest_first{incoming_backup_name};
    newest_first.insert(newest_first.end(), std::begin(backup_names), std::end(backup_names));
    for (std::string_view name : newest_first) {
        read_result r = disk.read_checked(name);
        if (!r.ok() || !reads_as_save(r.bytes)) continue;
        const auto when = disk.modified(name);
        return backup_found{std::string{name}, std::move(r.bytes),
                            when ? local_time_text(*when) : "an earlier day"};
    }
    return std::nullopt;
}

void keep_backups(storage& disk) {
    kept_copies copies;
    for (std::string_view name : backup_names) copies.names.emplace_back(name);
    copies.incoming = incoming_backup_name;
    copies.every = backup_every_steps;
    // The same test open_save applies to the save, so both use one notion of what counts as a
    // save.
    copies.worth_keeping = reads_as_save;
    // 18000 steps at 60 a second are 300 seconds: an age of 299 passes false below, while 300 or
    // no known age passes true.
    const auto age = disk.age_seconds(backup_names[0]);
    disk.keep_copies(save_file_name, std::move(copies),
                     !age || *age >= double(backup_every_steps) / 60);
}

std::string backup_loaded(const backup_found& b) {
    return fill(tr("Your save could not be read; the backup from %s was loaded."), {b.when});
}

// A save there but unreadable, or no save: moved aside where it can be, then the newest good
// backup in its place.
save_news recover(store_record& s, storage& disk, const read_result& r) {
    const std::string folder = disk.dir().string();
    const std::string file{save_file_name};
    // N_ only marks the phrase for translation, so why stays untranslated for the log and goes
    // through tr for the screen.
    const std::string why = r.ok() ? N_("it is not a whole save") : r.why;
    const std::string aside =
        free_aside_name(disk, r.ok() ? broken_save_name : unreadable_save_name);
    // The move comes before a backup is loaded and play begins, since the next save writes under
    // this name and would replace the player's file.
    const bool moved = !aside.empty() && disk.rename_file(save_file_name, aside);
    // With no free name or a failed rename, the file stays where it is, so writes to it must be
    // held back instead.
    if (!moved) disk.hold_back(save_file_name);
    const auto backup = newest_good_backup(disk);
    if (backup) load_game_from_text(s, backup->text);

    save_news news;
    news.screen =
        backup ? backup_loaded(*backup) : fill(tr("Your save could not be read (%s)."), {tr(why)});
    news.log = "could not read " + file + " in " + folder + " (" + why + ")";
    if (moved) {
        // Only the form without a backup says that a new game began; with one, the first sentence
        // has already named what was loaded.
        news.screen += ' ' + fill(backup ? tr("It was kept as %1$s in %2$s.")
                                         : tr("It was kept as %1$s in %2$s and a new game began."),
                                  {aside, folder});
        news.log += "; it was moved aside to " + aside;
    } else {
        news.screen +=
            ' ' + fill(tr("It is left as it is in %s, and this game will not be saved."), {folder});
        news.log += " nor move it aside; it is left untouched and nothing will be saved";
    }
    news.log += backup ? "; " + backup->name + " from " + backup->when + " was loaded"
                       : "; a new game began";
    return news;
}

}  // namespace

bool reads_as_save(std::string_view text) {
    static const std::unordered_set<std::string_view> keys = [] {
        std::unordered_set<std::string_view> k;
        for (const save_slot& slot : save_slots()) k.insert(slot.key);
        return k;
    }();
    // Both count entries, not distinct keys, so a key given twice counts twice.
    int found = 0, numbers = 0;
    scan_ini(text, [&](std::string_view section, std::string_view key, std::string_view value) {
        if (section != save_section || !keys.count(key)) return;
        ++found;
        numbers += parse_saved_number(value) ? 1 : 0;
    });
    // Doubling avoids the rounding of an integer half: of 5 entries, 3 numbers pass (6 >= 5) and 2
    // do not (4 < 5). Without the first test, a text with no known key would pass as 0 >= 0.
    return found > 0 && 2 * numbers >= found;
}

std::vector<save_news> open_save(store_record& s, storage& disk) {
    read_result r = disk.read_checked(save_file_name);
    if (disk.writes_refused()) {
        // Another copy of the game owns the folder and may be rewriting the files right now:
        // this one reads what it can and moves nothing.
        if (r.ok()) load_game_from_text(s, r.bytes);
        return {};
    }
    // Done before the save is judged, so every outcome below, a new game included, has its backups
    // arranged.
    keep_backups(disk);
    if (r.ok() && reads_as_save(r.bytes)) {
        load_game_from_text(s, r.bytes);
        return {};
    }
    // Only a missing file is handled here; one that could not be read, or was read but failed the
    // test, goes on to recover.
    if (r.what == read_result::status::missing) {
        // A missing save with no backup is a first start, and says nothing.
        const auto backup = newest_good_backup(disk);
        if (!backup) return {};
        load_game_from_text(s, backup->text);
        return {{fill(tr("Your save was missing; the backup from %s was loaded."), {backup->when}),
                 std::string{save_file_name} + " was missing in " + disk.dir().string() + "; " +
                     backup->name + " from " + backup->when + " was loaded"}};
    }
    return {recover(s, disk, r)};
}

}  // namespace qv
