/*
 * Draws the credit lines and the gem balance every frame while a timer drops gems from above the
 * screen. Each gem then runs on its own: it falls until a finger touches it, which pays into the
 * store, or until it has passed the bottom and removes itself.
 */
#include "menus/credits.h"

#include <string>

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

// clang-format off
constexpr credit_line lines[] = {
    {N_("Created by %s"),    "Maren Holloway"       },
    {N_("Music by %s"),      "Tobias Wrenfield"     },
    {N_("Music by %s"),      "Ilse Varga"           },
    {N_("NPC Art by %s"),    "Juniper Okafor"       },
    {N_("NPC Art by %s"),    "Dario Lenz"           },
    {N_("NPC Art by %s"),    "Saoirse Blakemore"    },
    {N_("Pixel Art by %s"),  "Kenji Arroyo"         },
    {N_("Pixel Art by %s"),  "Petra Lindqvist"      },
    {N_("Special thanks to %s"), N_("Discord Community")    },
};
// clang-format on

constexpr int first_gem_steps = 30, gem_wait_min = 30, gem_wait_spread = 120;
constexpr double lines_top = 150, line_gap = 52;
// A gem starting at y -110 falls 3 a step and is removed on its 371st step, at 1003.
constexpr double gem_fall = 3, gem_gone_below = 1000;

}  // namespace

std::span<const credit_line> credit_lines() {
    return lines;
}

void show_menu_credits::on_create() {
    depth = -100;
    timer[0] = first_gem_steps;
}

void show_menu_credits::on_timer(int n) {
    if (n != 0) return;
    rng& rnd = g().random();
    g().create<menu_gem>(rnd.real(40, 440), -rnd.real(50, 170));
    // Setting the timer again keeps the gems coming; the fraction is cut off, so the wait is 30 to
    // 149 steps.
    timer[0] = gem_wait_min + int(rnd.real(0, gem_wait_spread));
}

void show_menu_credits::on_draw(renderer& r) {
    draw_menu_title(r, tr("Credits"));
    const shaded_text t = centred_text();
    double y = lines_top;
    for (const credit_line& c : lines) {
        // The name is translated too, because the thanks line names a group in words that have a
        // translation.
        draw_text_shadowed(r, canvas_w / 2.0, y, fill(tr(c.role), {tr(c.name)}), t);
        y += line_gap;
    }
    draw_gem_balance(r, g().sprites(), calc_number(store().gems), menu_layout::gems_x,
                     menu_layout::gems_y);
}

// ---- the falling gem ----

void menu_gem::on_create() {
    set_sprite("spr_menu_gem");
    depth = -200;
}

void menu_gem::on_step() {
    y += gem_fall;
    if (y > gem_gone_below) {
        destroy();
        // Leaves at once, so a gem already removed cannot also be caught in this step.
        return;
    }
    // A finger resting on the gem's way catches it as well as one that taps it.
    if (g().pointer_down() && bbox().contains(g().pointer_x(), g().pointer_y())) catch_gem();
}

void menu_gem::catch_gem() {
    g().sound().play("sfx_enemy_die", false);
    store_record& s = store();
    gift_gems(s, 1);
    // Every catch pays a gem, but only the first raises the count of secrets.
    if (s.secret_creditgem == 0) {
        s.secret_creditgem = 1;
        s.secrets += 1;
    }
    destroy();
}

}  // namespace qv
