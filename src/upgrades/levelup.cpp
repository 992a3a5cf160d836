/*
 * Runs a level-up from the reached threshold to the chosen perk. check_lvl_up pauses play and
 * creates the overlay, which books the new level at once and, when its timer fires, draws three
 * perk ids and creates a button for each. The buttons fade in, and a choice raises the perk and
 * lifts the pause. The pause is the shared signal: overlay, buttons and confetti remove themselves
 * when a step finds play running, and the overlay then checks for a further level.
 */
#include "upgrades/levelup.h"

#include <cmath>

#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/access.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "state/rules.h"
#include "ui/draw_text.h"
#include "ui/wrap_text.h"
#include "upgrades/perks.h"

namespace qv {

namespace {

constexpr double rays_x = 240, rays_y = 150;
constexpr double card_w = 400, card_h = 110;
// A step of 120 with cards 110 high leaves 10 pixels between neighbours; the three are created at
// y 300, 420 and 540.
constexpr double first_card_y = 300, card_step = 120;

}  // namespace

void check_lvl_up(game& g) {
    store_record& s = g.store();
    // A level reached on the step the tower falls waits: the choice would cover the summary.
    if (!the_hud(g) || run_over(g) || s.xp < s.next_level || g.exists<show_levelup>()) return;
    // The pause must be set along with the overlay, whose on_step removes it as soon as it finds
    // play running.
    set_play_paused(g, true);
    g.create<show_levelup>(0, 0);
}

void level_set_slot(btn_lvl_upgrade& b) {
    const perk_offer o = perk_offer_of(b.store(), static_cast<int>(b.my_id));
    b.myHeader = o.header;
    b.myInfo = o.info;
    b.myLevel = o.level_text;
    b.isNew = o.is_new ? 1 : 0;
}

// ---- show_levelup ----

void show_levelup::on_create() {
    depth = levelup_depth;
    store_record& s = store();
    s.level += 1;
    // The old threshold is the price of this level, so it is spent before next_level is replaced.
    // On reaching level 3 the new threshold is 25 + 25 * 3 = 100.
    spend_xp(s, s.next_level);
    s.next_level = next_level_after(s.level);
    g().sound().play("sfx_levelup", false);
    for (int i = 0; i < confetti_count; ++i) g().create<effect_confetti>(0, 0);
    if (card_equipped(s, card_id::temple)) {
        // A temple card of level 2 gives 25 * 2 + 25 = 75.
        const double bonus = 25 * s.card_lvl_temple + 25;
        earn_gold(s, bonus);
    }
    timer[0] = 1;
}

void show_levelup::on_step() {
    ray_angle += 1;
    if (play_paused(g())) return;
    // Play goes on: the overlay, its cards and the confetti go, and a further level waiting
    // in the experience opens its own overlay at once, with only its own confetti.
    destroy();
    g().each<btn_lvl_upgrade>([](btn_lvl_upgrade& b) { b.destroy(); });
    g().each<effect_confetti>([](effect_confetti& c) { c.destroy(); });
    // This has to follow destroy(), since check_lvl_up opens nothing while an overlay exists.
    check_lvl_up(g());
}

void show_levelup::draw_offer() {
    const store_record& s = store();
    // Rounding up turns the draw into a perk id: 0.4 becomes 1 and 16.2 becomes 17, the last row.
    auto draw = [&] { return std::ceil(g().random().real(0, total_choices)); };
    auto valid = [&](double id) { return check_lvl_valid(s, static_cast<int>(id)); };
    // Perks 1, 13 and 14 run out only at a level no run reaches, but should fewer than three
    // perks be left, the cards beyond them show an empty slot instead of drawing for ever.
    int left = 0;
    for (const perk_row& p : perk_rows) left += valid(p.id) ? 1 : 0;
    double* slots[3] = {&slot_1, &slot_2, &slot_3};
    for (int i = 0; i < 3; ++i) {
        double& slot = *slots[i];
        // With two perks left, the first two cards get them and the third gets id 0, which has no
        // row and shows as empty.
        if (i >= left) {
            slot = 0;
            continue;
        }
        auto taken = [&](double id) {
            for (int j = 0; j < i; ++j)
                if (*slots[j] == id) return true;
            return false;
        };
        // Draws again until the id is new to this offer and below its cap. The loop can end
        // because more than i perks are valid here while only i ids are taken.
        do slot = draw();
        while (taken(slot) || !valid(slot));
    }
}

void show_levelup::on_timer(int n) {
    if (n != 0) return;
    // Perk buttons that still exist go first, so that the new offer does not lie over an older
    // one.
    g().each<btn_lvl_upgrade>([](btn_lvl_upgrade& b) { b.destroy(); });
    draw_offer();
    const double slots[3] = {slot_1, slot_2, slot_3};
    for (int i = 0; i < 3; ++i) {
        auto& b = g().create<btn_lvl_upgrade>(canvas_w / 2.0, first_card_y + i * card_step);
        b.my_id = slots[i];
    }
}

void show_levelup::on_late_draw(renderer& r) {
    const sprite_def* ray = g().sprites().find("spr_effect_menu_ray");
    for (int i = 0; ray && i < 12; ++i) {
        sprite_draw d;
        d.x = rays_x, d.y = rays_y;
        // Twelve rays 30 degrees apart fill the circle, every second one a quarter longer.
        d.xscale = i % 2 == 1 ? 1.25 : 1;
        // Reduced motion keeps the rays still.
        d.angle = (g().access().motion ? 0 : ray_angle) + 30 * i;
        d.alpha = 0.15;
        r.sprite(*ray, d);
    }
    const char* title = tr("Leveled Up!");
    shaded_text t;
    t.font = font_id::title;
    t.h = halign::center;
    t.v = valign::middle;
    draw_text_shadowed(r, rays_x, rays_y, title, t);
    const double w = r.metrics().text_width(font_id::title, title);
    const double h = r.metrics().text_height(font_id::title, title);
    const double left = rays_x - w / 2, right = rays_x + w / 2;
    const double top = rays_y - h / 2, bottom = rays_y + h / 2;
    // Two double lines: over the left half of the title and under its right half.
    for (double off : {4.0, 8.0}) {
        r.line(left - 12, top - off, rays_x, top - off, colours::purple, 1, 2);
        r.line(rays_x, bottom + off, right + 12, bottom + off, colours::purple, 1, 2);
    }
}

// ---- btn_lvl_upgrade ----

void btn_lvl_upgrade::on_create() {
    def_button::on_create();
    depth = lvl_button_depth;
    image_alpha = 0.01;
    isNew = 0;
    set_size(card_w, card_h);
    // The creator sets my_id only after create has returned, so the texts wait for a timer and are
    // read from the id then.
    timer[texts_timer] = delay_steps;
}

void btn_lvl_upgrade::on_step() {
    if (!play_paused(g())) {
        destroy();
        return;
    }
    // The fade takes 20 steps: 19 bring it from 0.01 to 0.96, and the last is cut off at 1.
    if (below(image_alpha, 1)) image_alpha = std::min(1.0, image_alpha + 0.05);
}

void btn_lvl_upgrade::press() {
    // Only starts the delay; on_timer tests the fade when it runs out, so the card may still
    // become fully visible in between.
    timer[choice_timer] = delay_steps;
}

void btn_lvl_upgrade::on_timer(int n) {
    if (n == texts_timer) level_set_slot(*this);
    if (n != choice_timer) return;
    // A choice counts only when the card was fully visible; an early release takes nothing.
    if (below(image_alpha, 1)) return;
    g().sound().play("sfx_upgrade", false);
    level_upgrade(store(), static_cast<int>(my_id));
    // Lifting the pause is what closes the level-up, as the overlay, cards and confetti watch for
    // it in their own steps.
    set_play_paused(g(), false);
    // While the overlay still exists this call returns at once, and the overlay's next step makes
    // the check that counts.
    check_lvl_up(g());
}

void btn_lvl_upgrade::draw_button(renderer& r) {
    const double a = image_alpha;
    draw_btn_color(r, a);
    if (sprite) {
        sprite_draw d{frame_at(image_index, frame_count()),
                      x,
                      y,
                      image_xscale,
                      image_yscale,
                      image_angle,
                      image_blend,
                      a};
        r.sprite(*sprite, d);
    }
    const box b = rect();
    shaded_text head;
    head.font = font_id::buttons;
    head.top = colours::yellow;
    head.bottom = colours::orange;
    head.alpha = a;
    draw_text_shadowed(r, b.left + 10, b.top + 8, myHeader, head);

    shaded_text info;
    info.font = font_id::stats;
    info.top = info.bottom = colours::white;
    info.alpha = a;
    // The wrap width leaves out 20 pixels, matching the left inset of 10 on both sides.
    draw_text_shadowed(r, b.left + 10, b.top + 36,
                       wrap_to_width(r.metrics(), info.font, myInfo, rect_w() - 20), info);

    shaded_text lvl;
    lvl.font = font_id::stats_tiny;
    lvl.top = lvl.bottom = colours::aqua;
    lvl.h = halign::right;
    lvl.v = valign::bottom;
    lvl.alpha = a;
    draw_text_shadowed(r, b.right - 8, b.bottom - 6, myLevel, lvl);
    if (isNew == 1) {
        shaded_text nw = head;
        nw.h = halign::right;
        draw_text_shadowed(r, b.right - 8, b.top + 8, tr("New!"), nw);
    }
}

// ---- effect_confetti ----

void effect_confetti::on_create() {
    shown = g().count<effect_confetti>() % 4 == 1;
    depth = confetti_depth;
    set_sprite("spr_effect_confetti");
    image_speed = 0;
    rng& rnd = g().random();
    // Two looks, strips and stars, each in one of four colours.
    image_index = rnd.choose(2) * 4 + rnd.whole(0, 3);
    x = rnd.real(0, canvas_w);
    y = rnd.real(-1500, 0);
    image_angle = rnd.real(0, 360);
}

void effect_confetti::on_step() {
    // A piece below the screen goes back up by the same 1500 pixels the pieces were scattered
    // over, so the fall lasts as long as the choice stays open.
    if (y > canvas_h) y -= 1500;
    if (!play_paused(g())) {
        destroy();
        return;
    }
    rng& rnd = g().random();
    image_angle += rnd.real(0, 6);
    y += rnd.real(1, 3);
    x += rnd.real(-0.5, 0.5);
}

void effect_confetti::on_late_draw(renderer& r) {
    if (shown || !g().access().motion) draw_self(r);
}

void register_levelup(kind_registry& k) {
    k.add<show_levelup, entity>("show_levelup");
    k.add<btn_lvl_upgrade, def_button>("btn_lvl_upgrade");
    k.add<effect_confetti, entity>("effect_confetti");
}

}  // namespace qv
