#include "run/register.h"

namespace qv {

void register_run(kind_registry& k) { (void)k; }

}  // namespace qv
