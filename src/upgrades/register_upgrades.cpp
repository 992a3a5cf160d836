#include "items/btn_item.h"
#include "menus/button.h"
#include "run/register.h"
#include "upgrades/levelup.h"
#include "upgrades/upgrade_panel.h"

namespace qv {

void register_upgrades(kind_registry& k) {
    register_buttons(k);
    k.add<btn_attack, def_button>("btn_attack");
    k.add<btn_defense, def_button>("btn_defense");
    k.add<btn_utility, def_button>("btn_utility");
    k.add<btn_items, def_button>("btn_items");
    k.add<btn_upgrade, def_button>("btn_upgrade");
    k.add<btn_item, def_button>("btn_item");
    register_levelup(k);
}

}  // namespace qv
