#include "menus/button.h"
#include "run/register.h"

namespace qv {

void register_upgrades(kind_registry& k) { register_buttons(k); }

}  // namespace qv
