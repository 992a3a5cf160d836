#include "combat/battle_rules.h"

#include <algorithm>
#include <cmath>

#include "runtime/game.h"
#include "runtime/store.h"
#include "upgrades/levelup.h"

namespace qv {

void missile_flight_step(entity& e, double move_speed, double& ttl) {
    const double len = move_speed * e.store().game_speed;
    const double rad = e.direction * M_PI / 180.0;
    e.x += len * std::cos(rad);
    e.y -= len * std::sin(rad);
    e.depth = -e.y - 1000;
    e.image_angle = e.direction;
    e.image_alpha = std::min(1.0, e.image_alpha + 0.075);
    ttl -= 1;
    if (ttl <= 0) e.destroy();
}

bool levelup_open(game& g) {
    return g.exists<show_levelup>();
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
