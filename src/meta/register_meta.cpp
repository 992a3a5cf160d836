/*
 * Gathers four separate registrations into one call, handing the same registry to each in turn,
 * the permanent upgrades first.
 */
#include "meta/card_collection.h"
#include "meta/card_shop.h"
#include "meta/perm_upgrades.h"
#include "meta/starter_pack.h"
#include "platform/language.h"
#include "runtime/kinds.h"
#include "shared/register.h"

namespace qv {

void register_meta(kind_registry& k) {
    register_perm_upgrades(k);
    register_card_collection(k);
    register_card_shop(k);
    register_starter_pack(k);
}

}  // namespace qv
