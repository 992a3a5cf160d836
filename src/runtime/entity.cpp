#include "runtime/entity.h"

#include <algorithm>
#include <cmath>

#include "platform/bounded.h"
#include "runtime/game.h"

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
    d.frame = frame_at(image_index, int(sprite->frames.size()));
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

box entity::box_at(double px, double py) const {
    entity& self = const_cast<entity&>(*this);
    double ox = x, oy = y;
    self.x = px, self.y = py;
    box b = bbox();
    self.x = ox, self.y = oy;
    if (b.empty()) b = box{px, py, px, py};
    return b;
}

bool entity::overlaps_any_at(double px, double py, kind_id group) const {
    std::vector<entity*> hits;
    game_->overlapping(group, box_at(px, py), hits);
    for (entity* e : hits)
        if (e != this) return true;
    return false;
}

bool entity::overlaps_any(kind_id group) const {
    return overlaps_any_at(x, y, group);
}

double entity::overlap_at(double px, double py, kind_id group) const {
    const box b = box_at(px, py);
    std::vector<entity*> hits;
    game_->overlapping(group, b, hits);
    double area = 0;
    for (entity* e : hits) {
        if (e == this) continue;
        const box o = e->bbox();
        // Edges are inclusive, so boxes that only touch still share a sliver.
        const double w = std::min(b.right, o.right) - std::max(b.left, o.left) + 1;
        const double h = std::min(b.bottom, o.bottom) - std::max(b.top, o.top) + 1;
        if (w > 0 && h > 0) area += w * h;
    }
    return area;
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
    // Already standing on an obstacle (put there, hopped or pushed onto it), every way would
    // touch it: a way that does not go deeper in is open, so it can always work its way off.
    const double now = overlaps_any(avoid) ? overlap_at(x, y, avoid) : 0;
    auto blocked = [&](double px, double py) {
        return now > 0 ? overlap_at(px, py, avoid) > now : overlaps_any_at(px, py, avoid);
    };
    for (int i = 0; i < n; ++i) {
        double dir = goal + tries[i].offset;
        double rad = dir * M_PI / 180.0;
        double nx = x + step * std::cos(rad), ny = y - step * std::sin(rad);
        if (blocked(nx, ny)) continue;
        // Look a little further ahead on the straight way, so the turn starts before the
        // obstacle rather than at it.
        double ax = x + 3 * step * std::cos(rad), ay = y - 3 * step * std::sin(rad);
        if (tries[i].offset == 0 && dist > 3 * step && blocked(ax, ay)) continue;
        x = nx, y = ny;
        direction = std::fmod(std::fmod(dir, 360.0) + 360.0, 360.0);
        if (tries[i].offset != 0) steer_side_ = tries[i].offset > 0 ? 1 : -1;
        return true;
    }
    return false;
}

}  // namespace qv
