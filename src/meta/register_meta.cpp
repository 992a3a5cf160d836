#include "meta/perm_upgrades.h"
#include "platform/kinds.h"
#include "run/register.h"

namespace qv {

void register_meta(kind_registry& k) {
    register_perm_upgrades(k);
}

}  // namespace qv
