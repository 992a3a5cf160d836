/*
 * Registers the kinds of the upgrade panel and the level-up, along with the buttons, in a single
 * call.
 */
#include "shared/register.h"
#include "ui/button.h"
#include "upgrades/btn_item.h"
#include "upgrades/levelup.h"
#include "upgrades/upgrade_panel.h"

namespace qv {

void register_upgrades(kind_registry& k) {
    register_buttons(k);
    register_upgrade_tabs(k);
    k.add<btn_upgrade, def_button>("btn_upgrade");
    k.add<btn_item, def_button>("btn_item");
    register_levelup(k);
}

}  // namespace qv
