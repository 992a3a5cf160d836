/*
 * Builds the seed-choosing panel, and plants by moving one seed from the stock into a plot's
 * record. Each button copies its crop's name, text and count from the store in refresh(); a press
 * hands these copies to the information box. A double tap and a long hold both arm timer 0, and
 * its firing runs plant(), which takes the plot number from the run controller's current_crop.
 * Planting and Cancel both end in close_seed_bag(), which also lifts the pause.
 */
#include "farm/seed_bag.h"

#include "farm/plots.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/crop_table.h"
#include "shared/run_controller.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

namespace L = seed_bag_layout;

// The crop id doubles as the frame number in spr_crops. If the sprite is not found, nothing is
// drawn.
void draw_crop_picture(renderer& r, game& g, double frame, double x, double y, double scale) {
    if (const sprite_def* pic = g.sprites().find("spr_crops"))
        r.sprite(*pic, {int(frame), x, y, scale, scale, 0, colours::white, 1});
}

}  // namespace

void open_seed_bag(game& g) {
    const auto rows = crop_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool upper = int(i) < L::upper_count;
        // The lower row holds whatever is left after the first seven, so its width follows the
        // table's length.
        const int in_row = upper ? L::upper_count : int(rows.size()) - L::upper_count;
        const int col = upper ? int(i) : int(i) - L::upper_count;
        // Centres each row on box_x. With seven in a row, column 0 stands at 240 - 3 * 66 = 42 and
        // column 6 at 438; with five, the row runs from 108 to 372.
        const double bx = L::box_x + (col - (in_row - 1) / 2.0) * L::spacing;
        auto& b = g.create<btn_seed>(bx, upper ? L::upper_y : L::lower_y);
        b.myID = rows[i].id;
        // Must follow the setting of myID: the name, description and count are looked up by it.
        b.refresh();
    }
    g.create<seed_info_box>(L::box_x, L::box_y);
    g.create<btn_seed_cancel>(L::cancel_x, L::cancel_y);
}

void close_seed_bag(game& g) {
    g.each<btn_seed>([](btn_seed& b) { b.destroy(); });
    g.each<seed_info_box>([](seed_info_box& b) { b.destroy(); });
    g.each<btn_seed_cancel>([](btn_seed_cancel& b) { b.destroy(); });
    set_play_paused(g, false);
}

// ---- btn_seed ----

void btn_seed::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_seed");
}

void btn_seed::refresh() {
    if (run_over(g())) {
        destroy();
        return;
    }
    const crop_row* c = crop_row_of(myID);
    if (!c) return;
    myName = tr(c->name);
    myDesc = seed_description(store(), *c);
    // A copy of the stock, which plant() and the label use; it changes only when refresh() runs
    // again.
    mySeed = store().*c->count;
    greyed_out = mySeed <= 0 ? 1 : 0;
}

// A tap reads the seed into the box and starts counting a hold.
void btn_seed::press() {
    if (seed_info_box* box = g().first<seed_info_box>()) {
        box->myID = myID;
        box->myName = myName;
        box->myDesc = myDesc;
    }
    hold = 1;
}

// press() sets the count to 1, so the eleventh held step after it reaches 12 and arms the
// planting. The jump to 999 keeps a finger that stays down from arming it again.
void btn_seed::on_held() {
    if (hold < 1) return;
    hold += 1;
    if (hold >= plant_hold_steps && hold < hold_spent) {
        plant_next_step();
        hold = hold_spent;
    }
}

void btn_seed::on_double_tap() {
    plant_next_step();
}

// Touches come before the timers within a step: a count of 2 fires in the next step.
void btn_seed::plant_next_step() {
    timer[0] = 2;
}

void btn_seed::on_timer(int n) {
    if (n == 0) plant();
}

// Every check comes before the first change, so a refused planting costs no seed and leaves the
// bag open.
void btn_seed::plant() {
    const crop_row* c = crop_row_of(myID);
    run_controller* h = the_hud(g());
    if (!c || !h || mySeed <= 0) return;
    const double plot = h->current_crop;
    // Plots count from 1, and the number indexes crop_days and crop_state directly. Written as a
    // negation, the test also turns away a NaN.
    if (!(plot >= 1 && plot <= plot_count)) return;
    g().sound().play("sfx_click", false);
    effect_btn();
    store_record& s = store();
    s.*c->count -= 1;
    s.crop_days[std::size_t(plot)] = double(g().random().whole(c->days_min, c->days_max));
    s.crop_state[std::size_t(plot)] = c->id;
    close_seed_bag(g());
}

void btn_seed::draw_label(renderer& r) {
    draw_crop_picture(r, g(), myID, x, y + 2, 1);
    shaded_text t;
    t.font = font_id::buttons_small;
    t.h = halign::center;
    t.v = valign::middle;
    draw_text_shadowed(r, x, y + 24, std::string("x").append(calc_number(mySeed)), t);
}

// ---- seed_info_box ----

void seed_info_box::on_create() {
    set_sprite("spr_seed_info_box");
    image_speed = 0;
    depth = button_depth;
}

void seed_info_box::on_step() {
    if (run_over(g())) destroy();
}

void seed_info_box::on_late_draw(renderer& r) {
    draw_self(r);
    // The fallback size keeps the layout usable without a sprite: at x = 240 a width of 460 puts
    // the left edge at 10 and the crop at 416.
    const double w = sprite ? sprite->width : 460, h = sprite ? sprite->height : 130;
    const double left = x - w / 2, top = y - h / 2;
    // The crop stands in the lit pocket at the right, its ground a little below the middle.
    draw_crop_picture(r, g(), myID, left + w - 54, y + 12, 1.6);
    shaded_text name;
    name.font = font_id::buttons_small;
    name.top = name.bottom = colours::yellow;
    draw_text_shadowed(r, left + 16, top + 12, myName, name);
    shaded_text desc;
    desc.font = font_id::buttons_small;
    draw_text_shadowed(r, left + 16, top + 34, myDesc, desc);
}

// ---- btn_seed_cancel ----

void btn_seed_cancel::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_seed_cancel");
    myName = tr("Cancel");
}

void btn_seed_cancel::on_step() {
    if (run_over(g())) destroy();
}

void btn_seed_cancel::press() {
    close_seed_bag(g());
}

}  // namespace qv
