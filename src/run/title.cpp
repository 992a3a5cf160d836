#include "run/title.h"

#include <cmath>

#include "menus/screens.h"
#include "menus/settings.h"
#include "platform/bounded.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "state/access.h"
#include "state/fields.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

constexpr double title_x = 240, title_y = 205;
constexpr double tap_hint_y = 384;
constexpr double tower_x = 240, tower_y = 712;
constexpr double logo_x = 240, logo_y = 758;
constexpr double backdrop_dim = 0.25;

void set_group_gain(game& g, audio_group group, double setting) {
    if (setting == 0) g.sound().set_gain(group, 0, sound_glide_ms);
    if (setting == 1) g.sound().set_gain(group, 1, sound_glide_ms);
}

void build_title(game& g) {
    g.create<menu_backdrop>(0, 0).dim = backdrop_dim;
    g.create<title_tower>(tower_x, tower_y);
    g.create<title>(title_x, title_y);
    g.create<zandrik_logo>(logo_x, logo_y);
}

}  // namespace

void load_for_title(game& g) {
    load_game(g);
    const store_record& s = g.store();
    set_group_gain(g, audio_group::sfx, s.sfx_volume);
    set_group_gain(g, audio_group::music, s.bgm_volume);
}

// A run that has ended is saved with no health left (as_saved), whether the tower fell or the
// run was abandoned; offering it again would pay its bonus a second time.
bool run_in_progress(const store_record& s) {
    return s.current_stage > 1 && !run_has_ended(s);
}

void leave_title(game& g) {
    store_record& s = g.store();
    if (run_in_progress(s)) {
        g.goto_room("rm_resume");
        return;
    }
    reset_run(s);
    g.goto_room(s.total_runs == 0 ? "rm_story_intro" : "rm_menu_home");
}

// ---- title ----

void title::on_create() {
    set_sprite("spr_title");
    image_speed = 0;
    image_alpha = -0.25;  // unseen for the first ten steps
    timer[0] = 1;
}

void title::on_timer(int n) {
    if (n == 0) {
        load_for_title(g());
        g().sound().stop_all();
        g().sound().play("bgm_title", true);
        timer[1] = 5;
    } else if (n == 1) {
        taps_accepted = 1;
    }
}

void title::on_step() {
    if (image_alpha < 1) image_alpha += 0.025;
    if (shrinking == 1) {
        image_xscale -= 0.0002;
        image_angle -= 0.01;
        if (image_xscale <= 0.95) shrinking = 0;
    } else {
        image_xscale += 0.0002;
        image_angle += 0.01;
        if (image_xscale >= 1.05) shrinking = 1;
    }
    image_yscale = image_xscale;
}

namespace {
// The title at its middle size and upright, without its slow swaying.
void draw_at_rest(const entity& e, renderer& r) {
    if (!e.sprite || e.sprite->frames.empty()) return;
    sprite_draw d;
    d.frame = frame_at(e.image_index, int(e.sprite->frames.size()));
    d.x = e.x, d.y = e.y;
    d.tint = e.image_blend;
    d.alpha = e.image_alpha;
    r.sprite(*e.sprite, d);
}
}  // namespace

void title::on_draw(renderer& r) {
    // Reduced motion shows the title at rest: it keeps breathing underneath, unseen.
    const bool calm = g().access().motion;
    if (image_alpha > 0) {
        if (calm)
            draw_at_rest(*this, r);
        else
            draw_self(r);
    }
    if (taps_accepted == 0) return;
    // The invitation to go on pulses gently once a tap counts.
    shaded_text t = centred_text();
    t.alpha = calm ? 1 : 0.6 + 0.4 * std::sin(double(g().step_count()) / 12);
    draw_text_shadowed(r, canvas_w / 2.0, tap_hint_y, tr("Tap to start"), t);
}

void title::on_tap_anywhere(double, double) {
    if (taps_accepted == 1) leave_title(g());
}

void title::on_back_key() {
    g().end();
}

// ---- the title's pictures ----

void title_tower::on_create() {
    set_sprite("spr_title_tower");
    image_speed = 0;
    depth = 10;
}

void zandrik_logo::on_create() {
    set_sprite("spr_zandrik_logo");
    image_speed = 0;
    image_alpha = 0.5;
}

void zandrik_logo::on_step() {
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.025);
}

void register_title_rooms() {
    game::add_room({.name = "rm_title", .background = {16, 12, 36, 255}, .build = build_title});
}

}  // namespace qv
