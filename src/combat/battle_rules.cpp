#include "combat/battle_rules.h"

#include <cmath>

#include "platform/game.h"

namespace qv {

bool levelup_open(game& g) {
    const kind_info* k = kinds().find("show_levelup");
    return k && g.first_of(k->id) != nullptr;
}

double wrap_degrees(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

double point_direction(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    return wrap_degrees(std::atan2(-(y2 - y1), x2 - x1) * 180.0 / M_PI);
}

}  // namespace qv
