/*
 * Builds the accessibility panel out of separate entities: a background, four switches and a Close
 * button, created together and destroyed together. Whether the panel is open is not stored
 * anywhere; it is open as long as an access_panel exists. The switches keep no copy of their
 * setting but read and write the record in g.access() through the member pointer of their row.
 * Registration ties the kinds together and places the button that opens the panel on the settings
 * screen.
 */
#include "menus/access_panel.h"

#include "menus/screens.h"
#include "menus/settings.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "state/access.h"
#include "storage/storage.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

// Indexed by the same row number as access_rows, so both lists and the button aliases must keep
// one order.
constexpr const char* switch_sprites[4] = {"spr_btn_access_colours", "spr_btn_access_contrast",
                                           "spr_btn_access_motion", "spr_btn_access_captions"};

// With no disk service the flipped choice still holds in g.access(), but nothing is written.
void save_choices(game& g) {
    if (g.svc().disk) save_access(g.access(), *g.svc().disk);
}

}  // namespace

bool access_panel_open(game& g) {
    return g.exists<access_panel>();
}

void open_access_panel(game& g) {
    namespace al = access_layout;
    g.create<access_panel>(0, 0);
    g.create<btn_access_colours>(al::button_x, al::first_y);
    // The column steps down by 76 from 230, which puts the switches at 230, 306, 382 and 458.
    g.create<btn_access_contrast>(al::button_x, al::first_y + al::row_step);
    g.create<btn_access_motion>(al::button_x, al::first_y + 2 * al::row_step);
    g.create<btn_access_captions>(al::button_x, al::first_y + 3 * al::row_step);
    g.create<btn_access_close>(al::button_x, al::close_y);
}

void close_access_panel(game& g) {
    g.each<access_panel>([](entity& e) { e.destroy(); });
    // Reaches the switches and the Close button alike, through the group they are registered
    // under.
    g.each<access_panel_button>([](entity& e) { e.destroy(); });
}

void btn_accessibility::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_accessibility");
    myName = tr("Accessibility");
}

void btn_accessibility::press() {
    if (access_panel_open(g()))
        close_access_panel(g());
    else
        open_access_panel(g());
}

const char* access_panel::heading() const {
    return tr("Accessibility");
}

void access_panel::close() {
    close_access_panel(g());
}

template <int Row>
void access_switch<Row>::on_create() {
    settings_panel_button::on_create();
    set_sprite(switch_sprites[Row]);
    myName = tr(access_rows[Row].label);
    // Sets the grey state from the record at once, so a choice made earlier shows when the panel
    // opens.
    refresh();
}

template <int Row>
void access_switch<Row>::refresh() {
    greyed_out = g().access().*access_rows[Row].field ? 0 : 1;
}

template <int Row>
void access_switch<Row>::press() {
    // A reference, so the flip lands in the shared record itself; saving has to come after it.
    bool& on = g().access().*access_rows[Row].field;
    on = !on;
    save_choices(g());
    refresh();
}

template <int Row>
void access_switch<Row>::draw_label(renderer& r) {
    const bool on = g().access().*access_rows[Row].field;
    draw_two_lines(r, x + 12, y, myName, on ? tr("On") : tr("Off"));
}

// The template's members are defined in this file only, so each row used elsewhere needs its
// instantiation here, or linking fails.
template class access_switch<0>;
template class access_switch<1>;
template class access_switch<2>;
template class access_switch<3>;

void btn_access_close::on_create() {
    settings_panel_button::on_create();
    set_sprite("spr_btn_access_close");
    myName = tr("Close");
}

void btn_access_close::press() {
    close_access_panel(g());
}

void register_access_panel(kind_registry& k) {
    k.add<btn_accessibility, def_button>("btn_accessibility");
    k.add<access_panel, entity>("access_panel");
    k.add_group<access_panel_button, def_button>("access_panel_button");
    k.add<btn_access_colours, access_panel_button>("btn_access_colours");
    k.add<btn_access_contrast, access_panel_button>("btn_access_contrast");
    k.add<btn_access_motion, access_panel_button>("btn_access_motion");
    k.add<btn_access_captions, access_panel_button>("btn_access_captions");
    k.add<btn_access_close, access_panel_button>("btn_access_close");
    add_screen_filler("rm_menu_settings", [](game& g) {
        g.create<btn_accessibility>(access_layout::button_x, access_layout::button_y);
    });
}

}  // namespace qv
