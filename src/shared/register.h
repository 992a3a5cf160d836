// One line per kind: each subsystem registers its kinds (and rooms) under their own names.
#pragma once

#include "runtime/kinds.h"

namespace qv {

void register_run(kind_registry& k);       // run controller, day cycle, run end, rooms
void register_combat(kind_registry& k);    // tower, arrows, enemies, drops, floating texts
void register_upgrades(kind_registry& k);  // buttons, upgrade panel, level-up perks, items tab
void register_menus(kind_registry& k);     // menu screens, home menu buttons, credits, rating
void register_items(kind_registry& k);     // merchant wagon and shop, advert chests, promotion
void register_farm(kind_registry& k);      // plots, seed bag, hints, mushrooms, field life
void register_meta(kind_registry& k);      // permanent upgrades, cards, the starter kit

}  // namespace qv
