#include "menus/language_panel.h"

#include <algorithm>

#include "menus/screens.h"
#include "menus/settings.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "storage/language_file.h"
#include "storage/storage.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

const char* native_name_of(std::string_view code) {
    for (const language_row& l : languages())
        if (code == l.code) return l.name;
    return "English";
}

}  // namespace

bool language_panel_open(game& g) {
    return g.exists<language_panel>();
}

void open_language_panel(game& g) {
    namespace ll = language_layout;
    g.create<language_panel>(0, 0);
    const auto& list = languages();
    const std::size_t rows = (list.size() + 1) / 2;
    // More languages than four rows hold draw the rows closer, above the Close button.
    const double step =
        rows > 1 ? std::min(ll::row_step, (ll::close_y - 70 - ll::first_y) / double(rows - 1))
                 : ll::row_step;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& b =
            g.create<btn_language_choice>(ll::column_x[i % 2], ll::first_y + double(i / 2) * step);
        b.code = list[i].code;
        b.native_name = list[i].name;
        b.refresh();
    }
    g.create<btn_language_close>(canvas_w / 2.0, ll::close_y);
}

void close_language_panel(game& g) {
    g.each<language_panel>([](entity& e) { e.destroy(); });
    g.each<language_panel_button>([](entity& e) { e.destroy(); });
}

void btn_language::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_language");
    myName = tr("Language");
}

void btn_language::press() {
    if (language_panel_open(g()))
        close_language_panel(g());
    else
        open_language_panel(g());
}

// The word for "language" over the language's own name, so a player who does not read the
// language shown still finds the button by the name of their own.
void btn_language::draw_label(renderer& r) {
    // "Português (Brasil)" is "Português" here, as the list shows the whole name.
    std::string name = native_name_of(current_language());
    if (r.metrics().text_width(font_id::buttons_small, name) > rect_w() - 8)
        name = name.substr(0, name.find(" ("));
    draw_two_lines(r, x, y, myName, name);
}

const char* language_panel::heading() const {
    return tr("Language");
}

void language_panel::close() {
    close_language_panel(g());
}

void btn_language_choice::on_create() {
    settings_panel_button::on_create();
    set_sprite("spr_btn_language_choice");
}

void btn_language_choice::refresh() {
    myName = native_name;
}

// Spoken at once and remembered; the screen is built again so every text on it is made anew
// in the new language.
void btn_language_choice::press() {
    if (code == current_language()) {
        close_language_panel(g());
        return;
    }
    set_language(code);
    if (g().svc().disk) save_language_choice(*g().svc().disk, code);
    if (const room_def* here = g().room()) g().goto_room(here->name);
}

void btn_language_choice::draw_label(renderer& r) {
    shaded_text t = centred_text(font_id::buttons);
    if (code == current_language()) t.top = colours::yellow, t.bottom = colours::orange;
    narrow_to(r, t, myName, rect_w() - 12);
    draw_text_shadowed(r, x, y, myName, t);
}

void btn_language_close::on_create() {
    settings_panel_button::on_create();
    set_sprite("spr_btn_access_close");
    myName = tr("Close");
}

void btn_language_close::press() {
    close_language_panel(g());
}

void register_language_panel(kind_registry& k) {
    k.add<btn_language, def_button>("btn_language");
    k.add<language_panel, entity>("language_panel");
    k.add_group<language_panel_button, def_button>("language_panel_button");
    k.add<btn_language_choice, language_panel_button>("btn_language_choice");
    k.add<btn_language_close, language_panel_button>("btn_language_close");
    add_screen_filler("rm_menu_settings", [](game& g) {
        g.create<btn_language>(language_layout::button_x, language_layout::button_y);
    });
}

}  // namespace qv
