#include "assets/art_ui_parts.h"

namespace qv {

void add_ui_cards(sprite_bank& bank) { (void)bank; }

}  // namespace qv
