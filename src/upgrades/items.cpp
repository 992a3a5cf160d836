/*
 * Holds the table of consumable items and spends from it. Each row points into the store for its
 * stock and its day counter, so use_item and item_days_pass handle a row without knowing which
 * item it is. A use runs the row's effect and adds days where the row has a counter;
 * item_days_pass takes them off again.
 */
#include "upgrades/items.h"
#include "platform/language.h"

#include "runtime/game.h"
#include "state/economy.h"
#include "state/rules.h"

namespace qv {

namespace {

using S = store_record;

// Potions may overshoot the maximum here; the run controller trims health every step.
void drink_potion(S& s) {
    heal(s, s.maxhp * 0.25);
}
void drink_megapotion(S& s) {
    heal_fully(s);
}
void eat_chicken(S& s) {
    s.attack_damage += 3;
}
// Lasting items change nothing at the moment of use; their gain is the counter that use_item
// raises.
void lasting(S&) {}

}  // namespace

const std::array<item_row, 8> item_rows{{
    {N_("Potion"), &S::have_potion, 1, 5, nullptr, N_("Restore 25% Health"), "sfx_drink",
     drink_potion},
    {N_("Mega Potion"), &S::have_megapotion, 2, 3, nullptr, N_("Restore All Health"), "sfx_drink",
     drink_megapotion},
    {N_("Chicken"), &S::have_chicken, 3, 0, nullptr, N_("Gain +3 Attack Damage"), "sfx_eat",
     eat_chicken},
    {N_("Focus Pill"), &S::have_focuspill, 4, 2, &S::focuspill,
     // xgettext:no-c-format (a plain percent sign)
     N_("+5% Critical Chance\nFor 3 Days"), "sfx_eat", lasting},
    {N_("Vampire Fang"), &S::have_vampirefang, 5, 6, &S::vampirefang,
     // xgettext:no-c-format (a plain percent sign)
     N_("+5% Lifesteal Chance\nFor 3 Days"), "sfx_eat", lasting},
    {N_("Lucky Clover"), &S::have_luckyclover, 6, 1, &S::luckyclover,
     // xgettext:no-c-format (a plain percent sign)
     N_("+5% Luck\nFor 3 Days"),
     "sfx_eat", lasting},
    {N_("Mirror"), &S::have_mirror, 7, 4, &S::mirror, N_("+5% Reflect\nFor 3 Days"), nullptr,
     lasting},
    {N_("Wisdom Potion"), &S::have_wisdompotion, 8, 7, &S::wisdompotion,
     N_("Enemies drop more XP\nFor 3 Days"), nullptr, lasting},
}};

const item_row* item_row_of(int button_id) {
    if (button_id < 1 || button_id > static_cast<int>(item_rows.size())) return nullptr;
    // Rows must stay in button id order, because the id alone picks the row: 4 gives index 3, the
    // Focus Pill.
    return &item_rows[static_cast<std::size_t>(button_id - 1)];
}

bool use_item(game& g, const item_row& it) {
    S& s = g.store();
    if (s.*it.stock <= 0) return false;
    it.effect(s);
    // Days add up instead of restarting: a Mirror used with 2 days left has 5.
    if (it.counter) s.*it.counter += item_days_per_use;
    s.*it.stock -= 1;
    if (it.sound && !g.sound().is_playing(it.sound)) g.sound().play(it.sound, false);
    // Using items moves the Tinkerer challenge; the Crafter card turns each use into experience.
    advance_challenge(s, challenge_id::tinkerer);
    // At card level 2 a use passes 2 * 2 + 3 = 7 to gain_xp.
    if (card_equipped(s, card_id::crafter)) gain_xp(s, 2 * s.card_lvl_crafter + 3);
    return true;
}

void item_days_pass(store_record& s) {
    for (const item_row& it : item_rows)
        if (it.counter && s.*it.counter > 0) s.*it.counter -= 1;
}

}  // namespace qv
