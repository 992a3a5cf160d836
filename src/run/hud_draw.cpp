#include "run/hud_draw.h"

#include <cmath>
#include <string>

#include "farm/seed_bag.h"
#include "menus/draw_stats.h"
#include "platform/language.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/layout.h"
#include "shared/run_rules.h"
#include "state/access.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

void fill_screen(renderer& r, rgba c, double alpha) {
    r.rect(0, 0, canvas_w, canvas_h, gradient::solid(c), alpha, false);
}

void draw_sprite(renderer& r, game& g, const char* name, int frame, double x, double y) {
    sprite_draw d;
    d.frame = frame;
    d.x = x, d.y = y;
    r.sprite(g.sprites().get(name), d);
}

shaded_text small_text(halign h = halign::left) {
    shaded_text t;
    t.font = font_id::stats_tiny;
    t.h = h;
    t.v = valign::middle;
    return t;
}

// The band's words are plain white, not the usual white-to-silver.
shaded_text band_text(font_id f, halign h) {
    shaded_text t = small_text(h);
    t.font = f;
    t.top = t.bottom = colours::white;
    return t;
}

// A label with its value beneath and the currency's icon to its left.
void draw_currency(renderer& r, game& g, double x, const char* label, double value,
                   const char* icon) {
    draw_sprite(r, g, icon, 0, x - 14, 18);
    draw_text_shadowed(r, x, 10, label, band_text(font_id::stats_tiny, halign::left));
    draw_text_shadowed(r, x, 26, calc_number(value), band_text(font_id::stats, halign::left));
}

}  // namespace

void draw_top_band(renderer& r, game& g) {
    const store_record& s = g.store();
    r.rect(0, 0, canvas_w, layout::top_band_h, gradient::solid(colours::black), 0.75, false);
    draw_stats(r, g);
    // The day stands between the level panel and the gold; a day in the hundreds is narrowed
    // to keep clear of both.
    const std::string day = fill(tr("Day %s"), {calc_number(s.current_stage)});
    shaded_text day_text = band_text(font_id::med_hud, halign::center);
    narrow_to(r, day_text, day, 82);
    draw_text_shadowed(r, 255, 18, day, day_text);
    draw_currency(r, g, 324, tr("Gold"), s.gold, "spr_show_gold");
    draw_currency(r, g, 420, tr("Gems"), s.gems, "spr_show_gem");
}

void draw_active_items(renderer& r, game& g) {
    const store_record& s = g.store();
    const double counters[] = {s.focuspill, s.vampirefang, s.luckyclover, s.mirror, s.wisdompotion};
    for (int i = 0; i < 5; ++i) {
        if (counters[i] <= 0) continue;
        double x = active_item_row::x0 + i * active_item_row::spacing;
        draw_sprite(r, g, "spr_active_item", i, x, active_item_row::y);
        // The days left sit on a dark patch of their own, so they read on any grass.
        const std::string days = calc_number(counters[i]);
        const double cx = x + 6, cy = active_item_row::y + 10;
        const double half_w = r.metrics().text_width(font_id::stats_tiny, days) / 2 + 3;
        const bool contrast = g.access().contrast;
        r.rect(cx - half_w, cy - 6, cx + half_w, cy + 6, gradient::solid(colours::black),
               contrast ? 0.9 : 0.6, false);
        shaded_text t = small_text(halign::center);
        t.top = t.bottom = contrast ? colours::white : colours::silver;
        draw_text_shadowed(r, cx, cy, days, t);
    }
}

void draw_dusk_tints(renderer& r, double dark) {
    // The darkness is a sum of 0.025 steps, so the thresholds allow for its crumbs: eight dusk
    // ticks make 0.2, which draws neither the orange nor the purple, and 0.7 is not yet night.
    if (dark > 0 && below(dark, 0.2)) r.wash(colours::orange, dark / 2);
    if (above(dark, 0.2)) r.wash(colours::purple, dark);
    if (above(dark, 0.7)) r.wash(colours::blue, dark / 8);
}

void draw_pause_overlay(renderer& r) {
    fill_screen(r, colours::black, 0.9);
    draw_text_shadowed(r, canvas_w / 2.0, canvas_h / 2.0, tr("Game Paused"), yellow_heading());
}

void draw_gameover_summary(renderer& r, game& g) {
    const store_record& s = g.store();
    fill_screen(r, colours::black, 0.8);
    draw_sprite(r, g, "spr_gameover_backdrop", 0, canvas_w / 2.0, 400);

    shaded_text title;
    title.font = font_id::title;
    title.h = halign::center;
    title.v = valign::middle;
    // On the purple backdrop the green title reads at 4.2:1; with the contrast option it is
    // lime over a full shadow (about 9:1).
    const bool contrast = g.access().contrast;
    title.top = title.bottom = contrast ? colours::lime : colours::green;
    title.shadow_alpha = contrast ? 1 : 0.5;
    draw_text_shadowed(r, canvas_w / 2.0, 170, tr("Game Statistics"), title);

    shaded_text line;
    line.font = font_id::buttons;
    line.v = valign::middle;
    const double left = 50;
    draw_text_shadowed(r, left, 240, fill(tr("Best Run: %s"), {calc_number(s.best_stage)}), line);
    draw_text_shadowed(r, left, 280, fill(tr("Stage Reached: %s"), {calc_number(s.current_stage)}),
                       line);
    draw_text_shadowed(r, left, 320, fill(tr("Levels Gained: %s"), {calc_number(s.level)}), line);
    draw_text_shadowed(r, left, 360,
                       fill(trn("Enemies Slain: %s", "Enemies Slain: %s", s.enemies_slain_run),
                            {calc_number(s.enemies_slain_run)}),
                       line);

    shaded_text gold_line = line;
    gold_line.top = gold_line.bottom = colours::yellow;
    draw_text_shadowed(r, left, 420, fill(tr("Bonus Gems: %s"), {calc_number(s.gems_earned_run)}),
                       gold_line);
    if (s.current_stage > 1) {
        // The three terms of the bonus, beside the lines they come from.
        gold_line.h = halign::right;
        const double right = 430;
        auto term = [](const std::string& n) { return fill(tr("+%s gems"), {n}); };
        draw_text_shadowed(r, right, 280, term(calc_number(round_even(s.current_stage * 10))),
                           gold_line);
        draw_text_shadowed(r, right, 320, term(calc_number(round_even(s.level * 10))), gold_line);
        draw_text_shadowed(r, right, 360, term(default_text(std::ceil(s.enemies_slain_run / 2))),
                           gold_line);
    }

    shaded_text farewell = line;
    farewell.h = halign::center;
    farewell.top = farewell.bottom = colours::green;
    draw_text_shadowed(r, canvas_w / 2.0, 500,
                       tr("Your run may have ended\nbut the journey never ends!"), farewell);
}

void hud::on_late_draw(renderer& r) {
    game& gm = g();
    // With the contrast option the night's tints go under the band and the item counters, so
    // their words keep their full brightness at dusk.
    const bool contrast = gm.access().contrast;
    if (contrast) draw_dusk_tints(r, show_dark);
    draw_top_band(r, gm);
    draw_active_items(r, gm);
    if (show_fade > 0) fill_screen(r, colours::black, show_fade);
    if (!contrast) draw_dusk_tints(r, show_dark);
    if (play.paused && !gm.exists<seed_info_box>()) draw_pause_overlay(r);
    if (play.over) draw_gameover_summary(r, gm);
}

}  // namespace qv
