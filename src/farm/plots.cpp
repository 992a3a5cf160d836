#include "farm/plots.h"

#include <algorithm>
#include <string>

#include "combat/drops.h"
#include "farm/seed_bag.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/crop_table.h"
#include "shared/run_controller.h"
#include "shared/run_rules.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "state/rules.h"
#include "ui/floating_texts.h"
#include "upgrades/close_menus.h"
#include "upgrades/levelup.h"

namespace qv {

namespace {

// Floating texts stand left of the plot, so they read over it.
constexpr double text_left = 35;
constexpr double till_scatter = 12;
constexpr double till_coin_base = 18, till_gem_base = 3;

bool valid_plot(double id) {
    return id >= 1 && id <= plot_count && id == double(int(id));
}

void show_text(game& g, double x, double y, const std::string& text) {
    g.create<show_get_item>(x, y).myReward = text;
}

}  // namespace

bool plots_free(game& g) {
    return !shop_open(g) && !g.exists<btn_seed_cancel>() && !g.exists<show_levelup>();
}

// ---- dirt_patch ----

void dirt_patch::on_create() {
    set_sprite("spr_dirt_patch");
    image_speed = 0;
    image_index = double(g().random().choose(std::max(1, frame_count())));
    depth = dirt_patch_depth;
    // The room sets the plot's number right after creating it: the crop comes a step later.
    timer[0] = 1;
}

void dirt_patch::on_timer(int n) {
    if (n != 0) return;
    g().create<crop>(x, y).myID = myID;
}

// ---- crop ----

double& crop::state() const {
    return store().crop_state[valid_plot(myID) ? std::size_t(myID) : 0];
}
double& crop::days() const {
    return store().crop_days[valid_plot(myID) ? std::size_t(myID) : 0];
}

void crop::on_create() {
    set_sprite("spr_crops");
    image_speed = 0;
    depth = crop_depth;
    touchable = true;
}

void crop::on_step() {
    if (!valid_plot(myID)) return;
    // A state no plot can be in (an edited save) becomes weeds, which a finger can clear;
    // days below 0 would leave a crop that neither grows nor ripens.
    if (state() != plot_state::tilled && state() != plot_state::overgrown && !crop_row_of(state()))
        state() = plot_state::overgrown;
    if (!(days() >= 0)) days() = 0;
    image_index = days() > 0 ? plot_state::sprout_frame : state();
}

void day_passes_on_the_plots(game& g) {
    g.each<crop>([&](crop& c) { c.timer[crop::day_timer] = 30 + int(g.random().whole(0, 89)); });
}

void crop::on_timer(int n) {
    if (n != day_timer || !valid_plot(myID)) return;
    // Left empty over the night, a plot grows over; a growing crop comes a day closer.
    if (state() == plot_state::tilled) state() = plot_state::overgrown;
    if (days() > 0) days() -= 1;
}

void crop::on_held() {
    if (!valid_plot(myID) || state() != plot_state::overgrown) return;
    if (!plots_free(g()) || play_paused(g())) return;
    till();
}

void crop::till() {
    game& gm = g();
    state() = plot_state::tilled;
    for (int i = 0; i < 2; ++i) {
        const double ox = gm.random().real(-till_scatter, till_scatter);
        const double oy = gm.random().real(-till_scatter, till_scatter);
        gm.create<effect_harvest>(x + ox, y + oy);
    }
    gm.sound().play("sfx_harvest", false);
    const double luck = check_luck(store());
    if (gm.random().chance(till_coin_base + luck))
        gm.create<coin>(x, y).type = 1;  // one gold, not the kill gold
    else if (gm.random().chance(till_gem_base + luck))
        gm.create<gem>(x, y);
    tilled = 1;
}

void crop::on_release() {
    if (!valid_plot(myID)) return;
    game& gm = g();
    const bool free = plots_free(gm);
    // Once the run is over there is nothing left to plant for: the bag stays shut.
    if (state() == plot_state::tilled && tilled == 0 && free && !play_paused(gm) && !run_over(gm)) {
        close_menus(gm);
        run_controller* h = the_hud(gm);
        if (h) h->current_crop = myID;
        open_seed_bag(gm);
        set_play_paused(gm, true);
    }
    if (days() > 0 && free && !play_paused(gm)) {
        if (const crop_row* c = crop_row_of(state()))
            show_text(gm, x - text_left, y - 10, tr(c->name));
    }
    // The harvest waits only for the pause menu, so a crop can be picked at the end of a run.
    if (days() == 0 && crop_row_of(state()) && free && !run::exists_named(gm, "btn_abandon_run"))
        harvest();
    tilled = 0;
}

// A touch that tilled the plot and slid off it still ends there: the next tap opens the bag.
void crop::on_release_anywhere(double, double) {
    tilled = 0;
}

void crop::harvest() {
    game& gm = g();
    const crop_row& c = *crop_row_of(state());
    show_text(gm, x - text_left, y - 10, pay_harvest(gm, c));
    if (gm.random().chance(seed_chance(store(), c))) {
        store().*c.count += 1;
        show_text(gm, x - text_left, y + 32, tr("Got Seed!"));
    }
    harvest_crop(*this);
}

void harvest_crop(crop& c) {
    game& gm = c.g();
    store_record& s = gm.store();
    gm.sound().play("sfx_harvest", false);
    gm.create<effect_harvest>(c.x, c.y);
    c.state() = plot_state::tilled;
    s.crops_harvested += 1;
    const double xp = 3 + s.perk_lvl_zen;
    gain_xp(s, xp);
    show_text(gm, c.x - text_left, c.y + 10,
              std::string("+").append(default_text(xp)).append(" XP"));
    advance_challenge(s, challenge_id::farmer);
    pay_forager(s);
}

// ---- effect_harvest ----

void effect_harvest::on_create() {
    set_sprite("spr_effect_harvest");
    depth = -100005;
    fade = 3;
}

void effect_harvest::on_step() {
    fade -= 0.1;
    y -= 0.01;
    image_alpha = std::clamp(fade, 0.0, 1.0);
    if (fade < 0) destroy();
}

}  // namespace qv
