// The built-in player between runs: the home menu's sub-menus that spend gems. Cards come
// first while they are owed their share of the gems, then the permanent upgrades; what the
// player owns is merged up and the most useful cards are equipped; a purse is kept for the
// wagon.
#include <algorithm>
#include <array>

#include "autoplay/autoplay.h"
#include "autoplay/run_rules.h"
#include "autoplay/seeing.h"
#include "meta/card_collection.h"
#include "meta/card_shop.h"
#include "meta/card_table.h"
#include "meta/perm_upgrades.h"
#include "platform/bounded.h"
#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/rules.h"

namespace qv {

using namespace autoplay_sight;

namespace {

// How much the player values a level of each upgrade, by id (the gold and the gem upgrades share
// them); price divided by worth decides. Most enemies fall to one arrow long before a run ends,
// so how often the tower shoots and how far it reaches count for more than its damage.
// clang-format off
constexpr std::array<double, 19> perm_worth = {
    0,
    3,    // Attack Range
    2,    // Knockback
    6,    // Attack Speed
    1,    // Critical Multiplier
    1.5,  // Attack Damage
    1.5,  // Critical Chance
    2,    // Daily Regen
    1,    // Reflect
    2.5,  // Defense
    1.5,  // Lifesteal Chance
    2,    // Max Health
    0.5,  // Lifesteal Amount
    2,    // Daily Gem Bonus
    0.5,  // Interest Rate
    1,    // Daily Gold Bonus
    0.3,  // Max Interest
    2,    // Kill Gold Bonus
    0.5,  // Luck
};
// clang-format on

// The cards in the order the player likes to have them in its slots.
constexpr int card_preference[] = {
    card_id::steelforge,    card_id::heartystew, card_id::bossslayer,  card_id::mineshaft,
    card_id::criticalheart, card_id::lastresort, card_id::inheritance, card_id::criticalgold,
    card_id::temple,        card_id::criticalxp, card_id::crafter,     card_id::forager};

// Upgrades are bought first while their price for their worth stays below this; then up to a
// few cards; what is left then goes on upgrades whatever their price.
constexpr double perm_value_limit = 300;
constexpr int cards_per_visit = 10;
// The gems that go on cards, as a share of those the permanent upgrades have taken.
constexpr double card_share = 0.25;
// A hold on Upgrade long enough for all thirteen merges it can make.
constexpr int merge_hold_steps = 125;

// The id is compared as it stands in the save, never made an int first: a slot holding 2^31 or
// 4.5 from an edited save is no card, ranked below them all.
int preference_rank(double id) {
    const auto* end = std::end(card_preference);
    const auto* at = std::find_if(std::begin(card_preference), end,
                                  [id](int card) { return double(card) == id; });
    return int(at - std::begin(card_preference));
}

bool owned(const store_record& s, int id) {
    const card_row* c = card_row_of(id);
    return c && s.*c->copies >= 1;
}

double perm_value(const upgrade_row& u, double cost) {
    return cost / upgrade_worth(u.id);
}

constexpr double any_value = 1e300;

// Rule "a purse for the wagon": the gems the wagon's seeds will want stay unspent on the menus.
bool spendable(const store_record& s, double price) {
    return price <= s.gems - autoplay_rules::wagon_purse(s);
}

bool any_perm_upgrade_open(const store_record& s, double limit) {
    return std::any_of(perm_upgrade_rows.begin(), perm_upgrade_rows.end(),
                       [&](const upgrade_row& u) {
                           return perm_upgrade_open(s, u) && perm_value(u, s.*u.cost) <= limit &&
                                  spendable(s, s.*u.cost);
                       });
}

int owned_count(const store_record& s) {
    int n = 0;
    for (const card_row& c : card_rows) n += s.*c.copies >= 1;
    return n;
}

int open_count(const store_record& s) {
    int n = 0;
    for (int slot = 0; slot < slot_count; ++slot) n += slot_open(s, slot);
    return n;
}

bool slot_free(const store_record& s) {
    for (int slot = 0; slot < slot_count; ++slot)
        if (slot_empty(s, slot) && slot_open(s, slot)) return true;
    return false;
}

// The best owned card not yet in a slot, or 0.
int best_unequipped(const store_record& s) {
    for (int id : card_preference)
        if (owned(s, id) && !card_equipped(s, id)) return id;
    return 0;
}

// The open slot holding the least liked card, when a better card waits; -1 when none.
int slot_to_swap(const store_record& s, int better) {
    int worst = -1;
    for (int slot = 0; slot < slot_count; ++slot) {
        if (slot_empty(s, slot)) continue;
        const double id = card_in_slot(s, slot);
        if (preference_rank(id) > preference_rank(better) &&
            (worst < 0 || preference_rank(id) > preference_rank(card_in_slot(s, worst))))
            worst = slot;
    }
    return worst;
}

// The locked slot the gems unlock now, while more cards are owned than slots are open; -1 for
// none.
int slot_to_unlock(const store_record& s) {
    if (owned_count(s) <= open_count(s)) return -1;
    for (int slot = 1; slot < slot_count; ++slot)
        if (!slot_open(s, slot) && s.gems >= slot_price(slot)) return slot;
    return -1;
}

bool collection_has_work(const store_record& s, bool buying) {
    for (const card_row& c : card_rows)
        if (card_upgradable(s, c.id)) return true;
    const int best = best_unequipped(s);
    if (best != 0 && (slot_free(s) || slot_to_swap(s, best) >= 0)) return true;
    if (slot_to_unlock(s) >= 0) return true;
    return buying && spendable(s, card_buy_button::price);
}

}  // namespace

double autoplay_sight::upgrade_worth(double id) {
    return id >= 1 && id <= 18 ? perm_worth[std::size_t(id)] : 1;
}

bool autoplay_player::spend_gems(game& g) {
    if (the_hud(g)) {
        meta_stage_ = meta_stage::cards_first;
        return false;
    }
    return choose_sub_menu(g) || use_perm_upgrades(g) || use_collection(g) || use_card_shop(g);
}

// On the home menu: the starter kit closed first, then the gem screens in their turn.
bool autoplay_player::choose_sub_menu(game& g) {
    entity* start = first_named(g, "btn_start_run");
    if (!start || !can_see(*start)) return false;
    if (entity* kit = first_named(g, "starter_pack")) {
        tap(g, *kit);
        return true;
    }
    const store_record& s = g.store();
    entity* upgrades = first_named(g, "btn_permupgrades");
    entity* cards = first_named(g, "btn_cards");
    if (meta_stage_ == meta_stage::cards_first) {
        // Rule "a share for cards": cards are bought first while they have had less than
        // their share of what the permanent upgrades took.
        const double owed =
            card_share * gems_spent(gem_use::permanent) - gems_spent(gem_use::cards);
        cards_to_buy_ = std::min(cards_per_visit, int(owed / card_buy_button::price));
        if (cards && cards_to_buy_ > 0 && collection_has_work(s, true)) {
            tap(g, *cards);
            return true;
        }
        meta_stage_ = meta_stage::good_upgrades;
    }
    if (meta_stage_ == meta_stage::good_upgrades) {
        if (upgrades && any_perm_upgrade_open(s, perm_value_limit)) {
            tap(g, *upgrades);
            return true;
        }
        meta_stage_ = meta_stage::cards;
        cards_to_buy_ = cards_per_visit;
    }
    if (meta_stage_ == meta_stage::cards) {
        if (cards && collection_has_work(s, cards_to_buy_ > 0)) {
            tap(g, *cards);
            return true;
        }
        meta_stage_ = meta_stage::other_upgrades;
    }
    if (meta_stage_ == meta_stage::other_upgrades) {
        if (upgrades && any_perm_upgrade_open(s, any_value)) {
            tap(g, *upgrades);
            return true;
        }
        meta_stage_ = meta_stage::done;
    }
    return false;
}

// The best worth for its price among the upgrades that can be bought; home when none.
bool autoplay_player::use_perm_upgrades(game& g) {
    if (!g.first<btn_perm_upgrade>()) return false;
    const double limit = meta_stage_ == meta_stage::good_upgrades ? perm_value_limit : any_value;
    std::vector<btn_perm_upgrade*> open;
    g.each<btn_perm_upgrade>([&](btn_perm_upgrade& b) {
        const upgrade_row* u = perm_upgrade_row_of(bounded_int(b.myID, 0, 99));
        if (u && usable(b) && b.capped <= 0 && perm_value(*u, b.myCost) <= limit &&
            spendable(g.store(), b.myCost))
            open.push_back(&b);
    });
    if (open.empty()) {
        meta_stage_ =
            meta_stage_ == meta_stage::good_upgrades ? meta_stage::cards : meta_stage::done;
        cards_to_buy_ = cards_per_visit;
        entity* home = first_named(g, "btn_home");
        if (home) tap(g, *home);
        return home != nullptr;
    }
    auto value = [](const btn_perm_upgrade* b) {
        return perm_value(*perm_upgrade_row_of(bounded_int(b->myID, 0, 99)), b->myCost);
    };
    tap(g, **std::min_element(open.begin(), open.end(),
                              [&](auto* a, auto* b) { return value(a) < value(b); }));
    return true;
}

bool autoplay_player::use_collection(game& g) {
    btn_card_equip* equip = g.first<btn_card_equip>();
    btn_card_upgrade* upgrade = g.first<btn_card_upgrade>();
    if (!equip || !upgrade) return false;
    store_record& s = g.store();
    // Taps the active slot shown for `slot` (0 to 3); the screen always makes all four.
    auto tap_active = [&](game& gm, int slot) {
        card_active* found = nullptr;
        gm.each<card_active>([&](card_active& a) {
            if (a.my_slot == slot) found = &a;
        });
        if (found) tap(gm, *found);
        return found != nullptr;
    };
    auto card = [&](double id) -> card_slot* {
        card_slot* found = nullptr;
        g.each<card_slot>([&](card_slot& c) {
            if (c.my_id == id) found = &c;
        });
        return found;
    };
    // A card selected: merge it up while it can be, else equip it.
    if (const double sel = selected_card(g); sel != 0) {
        if (usable(*upgrade)) {
            hold(g, *upgrade, merge_hold_steps);
            return true;
        }
        if (usable(*equip) && slot_free(s)) {
            tap(g, *equip);
            return true;
        }
    }
    for (const card_row& c : card_rows)
        if (card_upgradable(s, c.id) && selected_card(g) != c.id) {
            tap(g, *card(c.id));
            return true;
        }
    if (const int best = best_unequipped(s); best != 0) {
        if (slot_free(s)) {
            if (selected_card(g) == best) return false;  // waiting for the selection
            tap(g, *card(best));
            return true;
        }
        if (const int slot = slot_to_swap(s, best); slot >= 0) return tap_active(g, slot);
    }
    if (const int slot = slot_to_unlock(s); slot >= 0) return tap_active(g, slot);
    if (cards_to_buy_ > 0) {
        entity* buy = first_named(g, "btn_buy_cards");
        if (buy && usable(static_cast<def_button&>(*buy)) && spendable(s, card_buy_button::price)) {
            --cards_to_buy_;
            tap(g, *buy);
            return true;
        }
    }
    meta_stage_ = meta_stage_ == meta_stage::cards_first ? meta_stage::good_upgrades
                                                         : meta_stage::other_upgrades;
    entity* home = first_named(g, "btn_home");
    if (home) tap(g, *home);
    return home != nullptr;
}

// The shop: wait for the card to turn, then back to the collection to use it.
bool autoplay_player::use_card_shop(game& g) {
    card_open* c = g.first<card_open>();
    if (!c) return false;
    if (c->opened == 0) return true;
    entity* back = first_named(g, "btn_cards_back");
    if (back) tap(g, *back);
    return back != nullptr;
}

}  // namespace qv
