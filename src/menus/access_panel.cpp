#include "menus/access_panel.h"

#include "menus/screens.h"
#include "menus/settings.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "state/access.h"
#include "storage/storage.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

// The panel and its buttons stand in front of everything of the screen beneath, the buttons
// that draw in the late pass and their press flashes included; the panel draws late as well.
constexpr double panel_depth = button_depth_front - 100;
constexpr double panel_button_depth = panel_depth - 10;

constexpr const char* switch_sprites[4] = {"spr_btn_access_colours", "spr_btn_access_contrast",
                                           "spr_btn_access_motion", "spr_btn_access_captions"};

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
    g.create<btn_access_contrast>(al::button_x, al::first_y + al::row_step);
    g.create<btn_access_motion>(al::button_x, al::first_y + 2 * al::row_step);
    g.create<btn_access_captions>(al::button_x, al::first_y + 3 * al::row_step);
    g.create<btn_access_close>(al::button_x, al::close_y);
}

void close_access_panel(game& g) {
    g.each<access_panel>([](entity& e) { e.destroy(); });
    g.each<access_panel_button>([](entity& e) { e.destroy(); });
}

void access_panel_button::on_create() {
    def_button::on_create();
    depth = panel_button_depth;
}

void btn_accessibility::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_accessibility");
    myName = "Accessibility";
}

void btn_accessibility::press() {
    if (access_panel_open(g()))
        close_access_panel(g());
    else
        open_access_panel(g());
}

void access_panel::on_create() {
    depth = panel_depth;
    touchable = true;
    set_box(0, 0, canvas_w - 1, canvas_h - 1);
}

void access_panel::on_late_draw(renderer& r) {
    namespace al = access_layout;
    r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), 0.5, false);
    r.rect(al::left, al::top, al::right, al::bottom, gradient::solid(colours::black), 0.7, false);
    draw_menu_panel(r, al::left, al::top, al::right, al::bottom);
    draw_text_shadowed(r, canvas_w / 2.0, al::title_y, "Accessibility", yellow_heading());
}

void access_panel::on_tap() {
    namespace al = access_layout;
    const double px = g().pointer_x(), py = g().pointer_y();
    if (px < al::left || px > al::right || py < al::top || py > al::bottom) close_access_panel(g());
}

template <int Row>
void access_switch<Row>::on_create() {
    access_panel_button::on_create();
    set_sprite(switch_sprites[Row]);
    myName = access_rows[Row].label;
    refresh();
}

template <int Row>
void access_switch<Row>::refresh() {
    greyed_out = g().access().*access_rows[Row].field ? 0 : 1;
}

template <int Row>
void access_switch<Row>::press() {
    bool& on = g().access().*access_rows[Row].field;
    on = !on;
    save_choices(g());
    refresh();
}

template <int Row>
void access_switch<Row>::draw_label(renderer& r) {
    const bool on = g().access().*access_rows[Row].field;
    draw_two_lines(r, x + 12, y, myName, on ? "On" : "Off");
}

template class access_switch<0>;
template class access_switch<1>;
template class access_switch<2>;
template class access_switch<3>;

void btn_access_close::on_create() {
    access_panel_button::on_create();
    set_sprite("spr_btn_access_close");
    myName = "Close";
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
