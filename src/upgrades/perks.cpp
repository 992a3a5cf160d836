/*
 * Holds the perk table and the sums behind an offer and a choice. Each row points into the store
 * for the perk's level and, where the gain is a plain amount, for the field it raises.
 * perk_offer_of turns a row into the card's texts and level_upgrade applies it. Both calculate
 * from the level before the raise, so the number on the card equals the gain only while a row's
 * two pairs of figures match.
 */
#include "upgrades/perks.h"

#include <cmath>

#include "platform/language.h"
#include "state/economy.h"
#include "state/numbers.h"

namespace qv {

namespace {
using S = store_record;
// The cap for perks meant to go on without end; check_lvl_valid compares against it as it does for
// the others.
constexpr double many = 99999;
}  // namespace

// After the text come the base and per-level figures of the number shown, then the raised field
// with its own base and per-level figures, then the highest level. Rows must stay in id order,
// because perk_row_of finds them by position. A row with a null field only counts its level.
const std::array<perk_row, 17> perk_rows{{
    // clang-format off
    {1,  "Brawn",        &S::perk_lvl_brawn,        N_("Gain +%s Attack Damage"),                             3,  1, &S::attack_damage,     3, 1, many},
    {2,  "Toughskin",    &S::perk_lvl_toughskin,    N_("Gain +.5% Defense"),                                  0,  0, &S::defense,         0.5, 0, 3},
    {3,  "Swift",        &S::perk_lvl_swift,        N_("Gain +.10 Attack Speed"),                             0,  0, &S::attack_speed,    0.1, 0, 3},
    {4,  "Mended",       &S::perk_lvl_mended,       N_("Gain +2 Regen"),                                      0,  0, &S::regen,             2, 0, 3},
    // Only the maximum rises; the health itself is not topped up.
    {5,  "Iron Walls",   &S::perk_lvl_ironwalls,    N_("Gain +20 Max HP"),                                    0,  0, &S::maxhp,            20, 0, 50},
    // xgettext:no-c-format (a plain percent sign)
    {6,  "Sharpshooter", &S::perk_lvl_sharpshooter, N_("Gain +.5% Critical Chance"),                          0,  0, &S::critical_chance, 0.5, 0, 3},
    // Gems are the permanent currency: they outlast the run.
    {7,  "Miner",        &S::perk_lvl_miner,        N_("Gain +%s Gems"),                                     25,  5, &S::gems,             25, 5, 25},
    {8,  "Heavy Hitter", &S::perk_lvl_heavyhitter,  N_("Gain +2 Knockback"),                                  0,  0, &S::knockback,         2, 0, 3},
    // xgettext:no-c-format (a plain percent sign)
    {9,  "Snake Eyes",   &S::perk_lvl_snakeeyes,    N_("Gain +.5% Luck"),                                     0,  0, &S::luck,            0.5, 0, 3},
    {10, "Wisdom",       &S::perk_lvl_wisdom,       N_("Souls worth +1 XP"),                                  0,  0, nullptr,               0, 0, 2},
    {11, "Flawless",     &S::perk_lvl_flawless,     N_("+%s Gold Each Day Undamaged"),                       10, 10, nullptr,               0, 0, 50},
    {12, "Tutor",        &S::perk_lvl_tutor,        N_("+%s XP each day."),                                  10, 10, nullptr,               0, 0, 10},
    {13, "Boss Slayer",  &S::perk_lvl_bossslayer,   N_("Deal +%s damage to Bosses"),                          5,  5, nullptr,               0, 0, many},
    {14, "Limit Break",  &S::perk_lvl_limitbreak,   N_("Every 5th Arrow +%s damage"),                        10, 10, nullptr,               0, 0, many},
    {15, "Greenthumb",   &S::perk_lvl_greenthumb,   N_("Crops get +%s%% Seed Drop"),                          5,  5, nullptr,               0, 0, 5},
    {16, "Zen",          &S::perk_lvl_zen,          N_("Increases XP earned when\nHarvesting Crops"),         0,  0, nullptr,               0, 0, 7},
    {17, "Fungi",        &S::perk_lvl_fungi,        N_("More Mushrooms Spawn"),                               0,  0, nullptr,               0, 0, 3},
    // clang-format on
}};

const perk_row* perk_row_of(int id) {
    if (id < 1 || id > static_cast<int>(perk_rows.size())) return nullptr;
    return &perk_rows[static_cast<std::size_t>(id - 1)];
}

double next_level_after(double new_level) {
    // Each level costs 25 more than the one before: 75 after reaching level 2, 100 after level 3.
    return std::floor(25 + 25 * new_level);
}

bool check_lvl_valid(const store_record& s, int id) {
    const perk_row* p = perk_row_of(id);
    // A cap of 3 lets Toughskin be offered at levels 0, 1 and 2; the third choice brings it to 3
    // and ends its offers.
    return !p || s.*p->level < p->max_level;
}

perk_offer perk_offer_of(const store_record& s, int id) {
    const perk_row* p = perk_row_of(id);
    if (!p) return {tr("Slot Empty"), "", "", false};
    const double lvl = s.*p->level;
    perk_offer o;
    o.header = p->header;
    // Brawn at level 2 shows 3 + 1 * 2 = 5. Rows with both figures zero bypass fill, so their
    // texts carry a plain percent sign, while Greenthumb's needs a doubled one.
    o.info = p->num_base != 0 || p->num_per != 0
                 ? fill(tr(p->info), {default_text(p->num_base + p->num_per * lvl)})
                 : std::string(tr(p->info));
    o.level_text = fill(tr("Level %1$s>%2$s"), {default_text(lvl), default_text(lvl + 1)});
    o.is_new = lvl == 0;
    return o;
}

void level_upgrade(store_record& s, int id) {
    const perk_row* p = perk_row_of(id);
    // The card of an empty slot has id 0 and ends here, changing nothing in the store.
    if (!p) return;
    const double lvl = s.*p->level;
    // Miner at level 2 gives 25 + 5 * 2 = 35 gems.
    const double raise = p->raise_base + p->raise_per * lvl;
    if (p->raises == &S::gems) {
        gift_gems(s, raise);  // the miner's gems are a gift of the level, not earned
    } else if (p->raises) {
        s.*p->raises += raise;
    }
    s.*p->level += 1;
}

}  // namespace qv
