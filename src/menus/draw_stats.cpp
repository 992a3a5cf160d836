#include "menus/draw_stats.h"

namespace qv {

void draw_stats(renderer&, game&) {}

}  // namespace qv
