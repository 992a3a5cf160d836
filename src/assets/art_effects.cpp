#include "assets/art.h"
#include "assets/paint.h"

namespace qv {

void add_effect_art(sprite_bank& bank) { (void)bank; }

}  // namespace qv
