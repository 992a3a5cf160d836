#include "platform/entity.h"

#include <algorithm>
#include <cmath>

#include "platform/game.h"

namespace qv {

double box_distance(const box& a, const box& b) {
    if (a.empty() || b.empty()) return 0;
    double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

double box_point_distance(const box& a, double px, double py) {
    if (a.empty()) return 0;
    double dx = std::max({0.0, a.left - px, px - a.right});
    double dy = std::max({0.0, a.top - py, py - a.bottom});
    return std::hypot(dx, dy);
}

store_record& entity::store() const {
    return game_->store();
}

std::string_view entity::kind_name() const {
    return kinds().name_of(kind_);
}

bool entity::is_a(kind_id group) const {
    return kinds().is_a(kind_, group);
}

void entity::destroy() {
    if (!alive_) return;
    // The grids keep it until it is freed: every query passes over marked instances, so a
    // step with many hits does not rebuild a grid after each one.
    alive_ = false;
    on_destroy();
}

void entity::set_sprite(const sprite_def* s) {
    if (s == sprite) return;
    sprite = s;
    image_index = 0;
}

void entity::set_sprite(std::string_view name) {
    set_sprite(&game_->sprites().get(name));
}

void entity::set_box(double left, double top, double right, double bottom) {
    has_own_box_ = true;
    own_box_ = {left, top, right, bottom};
}

int entity::frame_count() const {
    return sprite ? int(sprite->frames.size()) : 0;
}

void entity::draw_self(renderer& r) const {
    if (!sprite || sprite->frames.empty()) return;
    sprite_draw d;
    d.frame = int(std::floor(image_index)) % int(sprite->frames.size());
    d.x = x, d.y = y;
    d.xscale = image_xscale, d.yscale = image_yscale;
    d.angle = image_angle;
    d.tint = image_blend;
    d.alpha = image_alpha;
    r.sprite(*sprite, d);
}

double entity::box_distance_to(const entity& other) const {
    return box_distance(bbox(), other.bbox());
}

double entity::box_distance_to(double px, double py) const {
    return box_point_distance(bbox(), px, py);
}

bool entity::overlaps_any_at(double px, double py, kind_id group) const {
    entity& self = const_cast<entity&>(*this);
    double ox = x, oy = y;
    self.x = px, self.y = py;
    box b = bbox();
    self.x = ox, self.y = oy;
    if (b.empty()) b = box{px, py, px, py};
    std::vector<entity*> hits;
    game_->overlapping(group, b, hits);
    for (entity* e : hits)
        if (e != this) return true;
    return false;
}

bool entity::overlaps_any(kind_id group) const {
    return overlaps_any_at(x, y, group);
}

bool entity::step_toward(double tx, double ty, double len, kind_id avoid) {
    if (len == 0) return true;
    double goal = std::atan2(-(ty - y), tx - x) * 180.0 / M_PI;
    double dist = std::hypot(tx - x, ty - y);
    // Close enough to arrive: step onto the point itself when moving toward it, rather than
    // past it and back again on the next step.
    const bool toward = len > 0;
    if (toward && dist == 0) return true;
    if (len < 0) goal += 180, len = -len;
    double step = toward ? std::min(len, dist) : len;
    // Already inside an obstacle (pushed there by a neighbour), every way round it is blocked:
    // go straight on, which carries the entity out of it, rather than stand there for ever.
    if (overlaps_any_at(x, y, avoid)) {
        const double rad = goal * M_PI / 180.0;
        x += step * std::cos(rad), y -= step * std::sin(rad);
        direction = std::fmod(std::fmod(goal, 360.0) + 360.0, 360.0);
        return true;
    }
    // Try straight first, then turn aside a little more each time. The side that worked last
    // is favoured by a right angle, so an entity sliding along a wall keeps to one side instead
    // of dithering back and forth.
    struct candidate {
        int offset, cost;
    };
    candidate tries[25];
    int n = 0;
    for (int turn = 0; turn <= 180; turn += 15)
        for (int side : {1, -1}) {
            if ((turn == 0 || turn == 180) && side < 0) continue;
            int cost = turn == 0 ? -1000 : turn - (side == steer_side_ ? 90 : 0);
            tries[n++] = {side * turn, cost};
        }
    std::stable_sort(tries, tries + n,
                     [](const candidate& a, const candidate& b) { return a.cost < b.cost; });
    for (int i = 0; i < n; ++i) {
        double dir = goal + tries[i].offset;
        double rad = dir * M_PI / 180.0;
        double nx = x + step * std::cos(rad), ny = y - step * std::sin(rad);
        if (overlaps_any_at(nx, ny, avoid)) continue;
        // Look a little further ahead on the straight way, so the turn starts before the
        // obstacle rather than at it.
        double ax = x + 3 * step * std::cos(rad), ay = y - 3 * step * std::sin(rad);
        if (tries[i].offset == 0 && dist > 3 * step && overlaps_any_at(ax, ay, avoid)) continue;
        x = nx, y = ny;
        direction = std::fmod(std::fmod(dir, 360.0) + 360.0, 360.0);
        if (tries[i].offset != 0) steer_side_ = tries[i].offset > 0 ? 1 : -1;
        return true;
    }
    return false;
}

}  // namespace qv
