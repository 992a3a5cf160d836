/*
 * Enters the shop, chest and advert kinds in the registry under their names, and leaves the
 * inventory screen to its own function.
 */
#include "items/inventory_screen.h"
#include "items/merchant_wagon.h"
#include "items/shop_buttons.h"
#include "menus/ad_chests.h"
#include "menus/btn_brackmoor_ad.h"
#include "menus/screens.h"
#include "runtime/game.h"
#include "shared/register.h"

namespace qv {

void register_items(kind_registry& k) {
    k.add<merchant_wagon, entity>("merchant_wagon");
    k.add<btn_shop_slot, def_button>("btn_shop_slot");
    k.add<btn_shop_reroll, def_button>("btn_shop_reroll");
    k.add<btn_shop_done, def_button>("btn_shop_done");
    k.add<chest_gems, entity>("chest_gems");
    k.add<chest_coins, entity>("chest_coins");
    k.add<gold_chest_offer, entity>("gold_chest_offer");
    k.add<btn_brackmoor_ad, def_button>("btn_brackmoor_ad");
    register_inventory_screen(k);
    // Only the filler is stored here; the button is made when the filler is called with a game, at
    // the place its class names.
    add_screen_filler("rm_menu_settings", [](game& g) {
        g.create<btn_brackmoor_ad>(btn_brackmoor_ad::place_x, btn_brackmoor_ad::place_y);
    });
}

}  // namespace qv
