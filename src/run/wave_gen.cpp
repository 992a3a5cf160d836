/*
 * Turns the run controller's two pending counts, spawn and spawnBoss, into enemies placed around
 * the tower. Ordinary kinds come from one table, where each kind allowed on the day rolls
 * separately, so one call may bring several enemies or none. Bosses come from a second table whose
 * order matters, since the first successful try wins. Both paths draw from the game's one random
 * generator, so adding, removing or reordering draws changes what follows for a given sequence.
 */
#include "run/wave_gen.h"

#include <cmath>
#include <numbers>

#include "platform/language.h"
#include "runtime/store.h"
#include "shared/run_rules.h"
#include "ui/captions.h"

namespace qv {

namespace {

using run::divisible;

// Chances add up across allowed rows: on day 6 the first four rows pass, giving 3 + 15 + 3 + 2 =
// 23 percent, or about 0.23 enemies a call.
constexpr wave_rule rules[] = {
    {"enemy_oakder", [](double d) { return divisible(d, 3); }, 3, 0, 600, 610, 650, 660},
    {"enemy_boneguard", [](double d) { return d > 0; }, 15, 0, 600, 670, 700, 770},
    {"enemy_mushkin", [](double d) { return divisible(d, 2); }, 3, 0, 600, 710, 660, 710},
    {"enemy_bonearcher", [](double d) { return d > 5 && divisible(d, 2); }, 2, 0, 600, 700, 600,
     700},
    {"enemy_slime", [](double d) { return divisible(d, 7); }, 5, 0, 600, 670, 660, 670},
    {"enemy_ghoul", [](double d) { return d > 15; }, 4, 0, 600, 620, 700, 720},
    {"enemy_goblin", [](double d) { return d > 10; }, 2, 3, 850, 1000, 850, 1000},
    {"enemy_sludger", [](double d) { return d > 40 && divisible(d, 4); }, 3, 0, 600, 710, 660, 710},
    {"enemy_carbuncle", [](double d) { return d > 50; }, 1.25, 0, 600, 700, 600, 700},
    {"enemy_elfarcher", [](double d) { return d > 60 && divisible(d, 3); }, 2.5, 0, 600, 700, 600,
     700},
};

constexpr auto never = [](double) { return false; };
constexpr auto always = [](double) { return true; };

// Order sets priority. On day 50 the dragoon gets 11 percent of a pass, and the next row 12
// percent of the remaining 89, about 10.7.
constexpr boss_try bosses[] = {
    {"enemy_boss_darkone", [](double d) { return divisible(d, 100); }, never, 0, -1000, 0},
    {"enemy_boss_darkapprentice", [](double d) { return d == 90; },
     [](double d) { return d >= 150; }, 2, -1000, 0},
    {"enemy_boss_dragoon", never, always, 11, -950, 0},
    {"enemy_boss_hamelot", never, always, 12, -800, 0},
    {"enemy_boss_spworm", never, always, 15, -900, 0},
    {"enemy_boss_boneheads", never, always, 14, -900, 0},
    {"enemy_boss_slimequeen", never, always, 15, -900, 0},
    {"enemy_boss_eyemon", never, always, 15, -800, 0},
    {"enemy_boss_golem", never, always, 15, -600, -44},
    {"enemy_boss_skullbat", never, always, 15, -900, 0},
};

void spawn_ordinary(hud& h, double day, double theta, double tx, double ty) {
    rng& random = h.g().random();
    double c = std::cos(theta * std::numbers::pi / 180),
           s = std::sin(theta * std::numbers::pi / 180);
    // Every rule rolls even once the count is used up, so one call can overshoot below 0.
    for (const wave_rule& r : rules) {
        if (!r.allowed(day)) continue;
        double chance = r.chance + (r.extra_chance > 0 ? random.real(0, r.extra_chance) : 0);
        if (!random.chance(chance)) continue;
        double dx = random.real(r.x_min, r.x_max), dy = random.real(r.y_min, r.y_max);
        // Room y grows downward, hence the minus: at theta 90 an enemy_oakder lands 650 to 660
        // straight above the tower.
        h.g().create_named(r.kind, tx + dx * c, ty - dy * s);
        h.spawn -= 1;
    }
}

// Bosses ignore the call's direction and enter from the left, at their row's fixed offset.
void spawn_boss(hud& h, double day, double tx, double ty) {
    const boss_try& t = pick_boss(day, h.g().random());
    h.g().create_named(t.kind, tx + t.dx, ty + t.dy);
    show_sound_caption(h.g(), tr("A boss approaches"));
    // Cleared rather than lowered, so any count above 0 brings a single boss.
    h.spawnBoss = 0;
}

}  // namespace

std::span<const wave_rule> wave_rules() {
    return rules;
}
std::span<const boss_try> boss_tries() {
    return bosses;
}

bool boss_try_succeeds(const boss_try& t, double day, rng& random) {
    if (t.certain(day)) return true;
    return t.may_roll(day) && random.chance(t.chance);
}

// The rows that may roll on every day guarantee that some try can succeed; without them this loop
// could run forever. The result refers to the static table, so it stays valid.
const boss_try& pick_boss(double day, rng& random) {
    // The boss comes on the first tick of its day: the tries go round until one succeeds.
    for (;;)
        for (const boss_try& t : bosses)
            if (boss_try_succeeds(t, day, random)) return t;
}

void wave_gen(hud& h) {
    double day = h.store().current_stage;
    // Every position is taken from the tower's.
    const auto [tx, ty] = run::tower_position(h.g());
    // One direction per call: the enemies of one call come from the same side.
    double theta = h.g().random().real(0, 360);
    if (h.spawn > 0) spawn_ordinary(h, day, theta, tx, ty);
    if (h.spawnBoss > 0) spawn_boss(h, day, tx, ty);
}

}  // namespace qv
