#include "run/register.h"

namespace qv {

void register_combat(kind_registry& k) { (void)k; }

}  // namespace qv
