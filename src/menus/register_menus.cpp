/*
 * Registers the menus' kinds; the show_menu_ names must match the overlay names in screens.cpp,
 * because the screens create their overlays by looking those names up.
 */
#include "menus/bonus_codes.h"
#include "menus/credits.h"
#include "menus/outside_links.h"
#include "menus/rating.h"
#include "menus/screens.h"
#include "platform/language.h"
#include "shared/register.h"

namespace qv {

void register_menus(kind_registry& k) {
    register_menu_screens(k);
    k.add<show_menu_rate, entity>("show_menu_rate");
    register_bonus_codes(k);
    register_outside_links(k);
    k.add<show_menu_credits, entity>("show_menu_credits");
    k.add<menu_gem, entity>("menu_gem");
}

}  // namespace qv
