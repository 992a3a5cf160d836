#include "menus/settings.h"

#include "menus/access_panel.h"
#include "menus/language_panel.h"
#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "shared/run_controller.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "ui/captions.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

constexpr double last_scheme = 20;

// What tells the music switch from the sound switch.
struct switch_row {
    double store_record::*field;
    const char* sprite;
    const char* prefix;
    const char* on_text;
    const char* off_text;
};
constexpr switch_row switch_of(audio_group g) {
    return g == audio_group::music ? switch_row{&store_record::bgm_volume, "spr_btn_bgm", N_("BGM"),
                                                N_("BGM On"), N_("BGM Off")}
                                   : switch_row{&store_record::sfx_volume, "spr_btn_sfx", N_("SFX"),
                                                N_("SFX On"), N_("SFX Off")};
}

// The labels stand a little right of the middle, clear of the icon at the left.
constexpr double label_shift = 12;

}  // namespace

void draw_two_lines(renderer& r, double x, double y, std::string_view first,
                    std::string_view second) {
    shaded_text t = centred_text();
    draw_text_shadowed(r, x, y - 11, first, t);
    t.font = font_id::buttons_small;
    draw_text_shadowed(r, x, y + 11, second, t);
}

double next_game_speed(double speed) {
    return speed < game_speed_max ? speed + game_speed_step : game_speed_step;
}

double next_color_scheme(double scheme) {
    return scheme < last_scheme ? scheme + 1 : 0;
}

double previous_color_scheme(double scheme) {
    return scheme > 0 ? scheme - 1 : last_scheme;
}

// ---- the shared controls ----

void settings_control::on_step() {
    // Without a run (the settings screen) they stay.
    if (the_hud(g()) && !play_paused(g())) {
        destroy();
        return;
    }
    def_button::on_step();
}

bool settings_control::draws_late() const {
    return the_hud(g()) != nullptr;
}

template <audio_group Group>
void sound_switch<Group>::on_create() {
    def_button::on_create();
    set_sprite(switch_of(Group).sprite);
    myName = tr(switch_of(Group).prefix);
}

template <audio_group Group>
void sound_switch<Group>::refresh() {
    const switch_row row = switch_of(Group);
    const bool on = store().*row.field == 1;
    myName = tr(on ? row.on_text : row.off_text);
    greyed_out = on ? 0 : 1;
}

template <audio_group Group>
void sound_switch<Group>::press() {
    double& v = store().*switch_of(Group).field;
    v = v == 0 ? 1 : 0;
    // Saved with the next save, like the rest of the state.
    g().sound().set_gain(Group, v, sound_glide_ms);
    refresh();
}

template class sound_switch<audio_group::music>;
template class sound_switch<audio_group::sfx>;

void btn_gamespeed::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_gamespeed");
    myName = tr("Game Speed");
}

void btn_gamespeed::press() {
    // Not saved at once: the next run starts at normal speed anyway.
    store().game_speed = next_game_speed(store().game_speed);
}

void btn_gamespeed::draw_label(renderer& r) {
    const double lx = x + label_shift;
    draw_two_lines(r, lx, y - 6, myName, std::string("x").append(default_text(store().game_speed)));
    draw_text_shadowed(r, lx, y + 21, tr("Experimental"),
                       centred_text(font_id::stats_tiny, colours::orange));
}

void btn_set_colorscheme::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_set_colorscheme");
    myName = tr("Color Scheme");
}

void btn_set_colorscheme::press() {
    store().color_scheme = next_color_scheme(store().color_scheme);
    save_game(g());
}

// Each tap of a double tap has already moved one scheme on, so the double tap takes both
// back and then goes one before where the player started. It clicks but does not flash.
void btn_set_colorscheme::on_double_tap() {
    double& s = store().color_scheme;
    for (int i = 0; i < 3; ++i) s = previous_color_scheme(s);
    g().sound().play("sfx_click", false);
    save_game(g());
}

void btn_set_colorscheme::draw_label(renderer& r) {
    draw_two_lines(r, x + label_shift, y, myName, tr(scheme_of(store().color_scheme).name));
}

// ---- erasing progress ----

void btn_clear_progress::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_clear_progress");
    myName = tr("Erase Progress\n  (Double Tap)");
}

void btn_clear_progress::press() {
    // The double tap is the only confirmation; the screen stays as it is.
    reset_progress(store());
    save_game(g());
}

void create_settings_controls(game& g, double left_x, double right_x, double first_y,
                              double row_step) {
    g.create<btn_sfx>(left_x, first_y);
    g.create<btn_bgm>(right_x, first_y);
    g.create<btn_set_colorscheme>(left_x, first_y + row_step);
    g.create<btn_gamespeed>(right_x, first_y + row_step);
}

void fill_settings_screen(game& g) {
    namespace sl = settings_layout;
    create_settings_controls(g, sl::left_x, sl::right_x, sl::first_y, sl::row_step);
    g.create<btn_clear_progress>(sl::erase_x, sl::erase_y);
}

void register_settings(kind_registry& k) {
    k.add_group<settings_control, def_button>("settings_control");
    k.add<btn_bgm, settings_control>("btn_bgm");
    k.add<btn_sfx, settings_control>("btn_sfx");
    k.add<btn_gamespeed, settings_control>("btn_gamespeed");
    k.add<btn_set_colorscheme, settings_control>("btn_set_colorscheme");
    k.add<btn_clear_progress, def_button>("btn_clear_progress");
    add_screen_filler("rm_menu_settings", fill_settings_screen);
    register_access_panel(k);
    register_language_panel(k);
    register_captions(k);
}

}  // namespace qv
