/*
 * Registers the farm's kinds, each under its class's own name and with the kind it builds on.
 */
#include "farm/field_life.h"
#include "farm/hints.h"
#include "farm/mushrooms.h"
#include "farm/plots.h"
#include "farm/seed_bag.h"
#include "shared/register.h"

namespace qv {

void register_farm(kind_registry& k) {
    k.add<dirt_patch, entity>("dirt_patch");
    k.add<crop, entity>("crop");
    k.add<effect_harvest, entity>("effect_harvest");

    k.add<btn_seed, def_button>("btn_seed");
    k.add<seed_info_box, entity>("seed_info_box");
    k.add<btn_seed_cancel, def_button>("btn_seed_cancel");
    k.add<tut_plantseeds, entity>("tut_plantseeds");
    k.add<tut_upgrades, entity>("tut_upgrades");

    // The three name entity here although their C++ base is field_mushroom, which holds their
    // shared behaviour but is abstract and is not registered itself.
    k.add<mushrooms, entity>("mushrooms");
    k.add<mushroom_healing, entity>("mushroom_healing");
    k.add<mushroom_wisdom, entity>("mushroom_wisdom");
    k.add<chicken, entity>("chicken");
    k.add<bird, entity>("bird");
    k.add<effect_cloud_shadow, entity>("effect_cloud_shadow");
    k.add<grass, entity>("grass");
    k.add<tree, entity>("tree");
}

}  // namespace qv
