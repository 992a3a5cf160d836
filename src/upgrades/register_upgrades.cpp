#include "run/register.h"

namespace qv {

void register_upgrades(kind_registry& k) { (void)k; }

}  // namespace qv
