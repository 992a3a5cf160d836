/*
 * Moves a save out of and into the game as one line of text, through two buttons on the settings
 * screen. Exporting turns the live store into a line and hands it to the clipboard and the disk.
 * Importing takes two presses that share offer_: the first fills it through consider, at once from
 * the clipboard or later through on_dialog_result, and the next copies it over the live store and
 * saves. Outcomes are told through notices.
 */
#include "menus/save_transfer.h"

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "shared/game_save.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/save_export.h"
#include "storage/storage.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

void tell(game& g, std::string text) {
    if (g.svc().notices) g.svc().notices->post(std::move(text));
}

std::string holds_text(const store_record& s) {
    return fill(tr("Best Day %1$s, %2$s Gems, %3$s Runs"),
                {calc_number(s.best_stage), calc_number(s.gems), calc_number(s.total_runs)});
}

}  // namespace

// ---- export ----

void btn_export_save::on_create() {
    def_button::on_create();
    set_size(save_transfer_layout::w, save_transfer_layout::h);
    myName = tr("Export Save");
}

void btn_export_save::press() {
    const std::string line = export_line(store());
    if (line.empty()) {
        tell(g(), tr("Your save could not be exported. Nothing was copied."));
        return;
    }
    if (g().svc().clip) g().svc().clip->set_text(line);
    storage* disk = g().svc().disk;
    const bool written = disk && disk->write_atomic(export_file_name, line + "\n");
    // written is true only with a disk present, which is what makes disk->dir() valid here.
    if (written) {
        tell(g(), fill(tr("Your save was copied to the clipboard and written to %1$s in %2$s."),
                       {export_file_name, disk->dir().string()}));
    } else {
        tell(g(), tr("Your save was copied to the clipboard. It could not be written to a file."));
    }
}

// ---- import ----

void btn_import_save::on_create() {
    def_button::on_create();
    set_size(save_transfer_layout::w, save_transfer_layout::h);
    myName = tr("Import Save");
}

// A refused line leaves offer_ and the label alone. The clipboard is tried silently, since it may
// hold anything; only a pasted line gets the reason in a notice.
bool btn_import_save::consider(const std::string& line, bool tell_refusal) {
    std::string why;
    auto rec = import_line(line, why);
    if (!rec) {
        if (tell_refusal)
            tell(g(), fill(tr("That is not a save this game can read: %s. Nothing was changed."),
                           {why}));
        return false;
    }
    // Filling offer_ also switches trigger() from tap to double tap.
    offer_ = std::move(*rec);
    myName = tr("Replace Save\n(Double Tap)");
    return true;
}

void btn_import_save::press() {
    if (offer_) {
        replace_save();
        return;
    }
    // The clipboard first; when it holds no save line, the player pastes one into the dialog.
    if (g().svc().clip && consider(g().svc().clip->text(), false)) return;
    if (text_dialog* d = g().svc().dialog)
        request_ = d->open(tr("Paste your exported save:"), "", save_line_max_bytes);
}

void btn_import_save::on_dialog_result(const dialog_result& r) {
    // Zero means no request is pending, so a result with id 0 is dropped even though it equals
    // request_.
    if (r.request_id != request_ || request_ == 0) return;
    request_ = 0;
    if (r.status == dialog_status::ok) consider(r.text, true);
}

// Only the saved fields are replaced: the program's own (developer mode, the version) stay.
void btn_import_save::replace_save() {
    store_record& s = store();
    for (const save_slot& slot : save_slots()) slot_value(s, slot) = slot_value(*offer_, slot);
    save_game(g());
    tell(g(), fill(tr("The save was imported: %s."), {holds_text(s)}));
    // Cleared only after the copy has read it; the button then goes back to reading a line on a
    // single tap.
    offer_.reset();
    myName = tr("Import Save");
}

void btn_import_save::draw_button(renderer& r) {
    def_button::draw_button(r);
    if (!offer_) return;
    // The summary's 578 is 20 below the button's lower edge, 530 + 56 / 2 = 558.
    const shaded_text look = centred_text(font_id::stats);
    draw_text_shadowed(r, canvas_w / 2.0, save_transfer_layout::summary_y,
                       fill(tr("This save holds %s"), {holds_text(*offer_)}), look);
}

void register_save_transfer(kind_registry& k) {
    k.add<btn_export_save, def_button>("btn_export_save");
    k.add<btn_import_save, def_button>("btn_import_save");
    add_screen_filler("rm_menu_settings", [](game& g) {
        namespace l = save_transfer_layout;
        g.create<btn_export_save>(l::left_x, l::y);
        g.create<btn_import_save>(l::right_x, l::y);
    });
}

}  // namespace qv
