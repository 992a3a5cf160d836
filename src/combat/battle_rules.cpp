#include "combat/battle_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/game.h"
#include "runtime/store.h"
#include "upgrades/levelup.h"

namespace qv {

namespace {

box shifted(const box& b, double dx, double dy) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// Above game speed 1 a missile's move is longer than at speed 1, long enough to step over an
// archer's box, so its path is looked at in parts no longer than its move at speed 1. The
// answer is the first part (1 to parts - 1) at whose end it touches something it collides
// with and did not touch where it set out, or `parts` when the whole way is clear.
int first_touch_on_path(entity& e, double dx, double dy, int parts) {
    const box from = e.bbox();
    if (from.empty()) return parts;
    const box to = shifted(from, dx, dy);
    // Others move in their own steps after the place grid was made: a margin finds them too.
    constexpr double margin = 32;
    const box path{std::min(from.left, to.left) - margin, std::min(from.top, to.top) - margin,
                   std::max(from.right, to.right) + margin,
                   std::max(from.bottom, to.bottom) + margin};
    std::vector<entity*> near, found;
    for (kind_id k : e.collision_kinds()) {
        e.g().overlapping(k, path, found);
        for (entity* o : found)
            if (o != &e && !o->bbox().overlaps(from)) near.push_back(o);
    }
    if (near.empty()) return parts;
    for (int i = 1; i < parts; ++i) {
        const box at = shifted(from, dx * i / parts, dy * i / parts);
        for (entity* o : near)
            if (o->alive() && o->bbox().overlaps(at)) return i;
    }
    return parts;
}

}  // namespace

void missile_flight_step(entity& e, double move_speed, double& ttl) {
    const double len = move_speed * e.store().game_speed;
    const double rad = e.direction * M_PI / 180.0;
    // At speed 1 and below the move is one part, as it always was; more parts are capped, so a
    // speed no setting offers cannot make a step endless.
    constexpr int most_parts = 16;
    int parts = 1;
    if (len > move_speed)
        parts = len >= most_parts * move_speed ? most_parts : int(std::ceil(len / move_speed));
    const int part = parts > 1
                         ? first_touch_on_path(e, len * std::cos(rad), -len * std::sin(rad), parts)
                         : parts;
    if (part == parts) {
        e.x += len * std::cos(rad);
        e.y -= len * std::sin(rad);
    } else {
        // Stops where it first touches, so the collision that follows settles the hit.
        e.x += len * std::cos(rad) * part / parts;
        e.y -= len * std::sin(rad) * part / parts;
    }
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
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

double point_direction(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    return wrap_degrees(std::atan2(-(y2 - y1), x2 - x1) * 180.0 / M_PI);
}

}  // namespace qv
