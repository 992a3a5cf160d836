/*
 * Destroys menu entities through their registered kind names, skipping a name that no kind
 * carries, and reads one of those kinds as the sign of an open shop.
 */
#include "upgrades/close_menus.h"

#include "runtime/game.h"
#include "runtime/kinds.h"
#include "upgrades/upgrade_panel.h"

namespace qv {

namespace {

void destroy_all_named(game& g, const char* name) {
    if (const kind_info* k = kinds().find(name))
        g.for_each_of(k->id, [](entity& e) { e.destroy(); });
}

}  // namespace

void close_menus(game& g) {
    close_upgrade_panel(g);
    for (const char* name : {"btn_seed", "seed_info_box", "btn_seed_cancel", "btn_shop_slot",
                             "btn_shop_reroll", "btn_shop_done"})
        destroy_all_named(g, name);
}

bool shop_open(game& g) {
    const kind_info* k = kinds().find("btn_shop_done");
    // An unregistered kind counts as a closed shop, just as a missing button does.
    return k && g.first_of(k->id) != nullptr;
}

}  // namespace qv
