#include "farm/field_life.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/effects.h"
#include "combat/shadows.h"
#include "farm/plots.h"
#include "items/item_pickups.h"
#include "platform/bounded.h"
#include "runtime/game.h"
#include "runtime/store.h"

namespace qv {

namespace {

// Things that walk or fly past are gone once well beyond the right edge.
constexpr double walked_off = 1000;

double room_w(game& g) {
    return g.room() ? g.room()->width : canvas_w;
}
double room_h(game& g) {
    return g.room() ? g.room()->height : canvas_h;
}

int random_frame(entity& e) {
    return int(e.g().random().choose(std::size_t(std::max(1, e.frame_count()))));
}

}  // namespace

// ---- chicken ----

void chicken::on_create() {
    set_sprite("spr_chicken");
    x = -100;  // just off the left edge
    y = g().random().real(120, 600);
    depth = -y;
    touchable = true;
}

void chicken::on_step() {
    if (g().random().chance(step_chance)) x += step_len * store().game_speed;
    y += g().random().real(-1, 1);
    depth = -y;
    if (x > walked_off) destroy();
}

// Caught whatever the state of play: a chicken is quick to get away.
void chicken::on_held() {
    g().sound().play("sfx_harvest", false);
    g().create<show_big_hit>(x, y);
    g().create<item_chicken>(x, y - 2).depth = depth - 1;
    destroy();
}

void chicken::on_draw(renderer& r) {
    draw_shadow(*this, r);
    draw_self(r);
}

// ---- bird ----

void bird::on_create() {
    set_sprite("spr_bird");
    rng& rnd = g().random();
    speed = store().game_speed * rnd.real(2, 3);
    direction = rnd.real(0, 8);
    image_xscale = image_yscale = rnd.real(0.5, 1);
    image_angle = direction;
    depth = -y - 3000;
    happy = 0;
    touchable = true;
}

void bird::on_step() {
    if (x > walked_off) {
        destroy();
        return;
    }
    y += g().random().real(-1, 1);
}

void bird::on_held() {
    if (happy != 0) return;
    direction = g().random().real(0, 360);
    image_angle = direction;
    happy = 1;
    timer[0] = flee_steps;
}

void bird::on_timer(int n) {
    if (n == 0) destroy();
}

void bird::on_draw(renderer& r) {
    if (sprite) {
        // Its shadow falls on the ground below and to the right, turned a little.
        sprite_draw d;
        d.frame = frame_at(image_index, frame_count());
        d.x = x + 6, d.y = y + 44;
        d.xscale = image_xscale, d.yscale = image_yscale;
        d.angle = image_angle - 10;
        d.tint = {0, 0, 0, 255};
        d.alpha = 0.25;
        r.sprite(*sprite, d);
    }
    draw_self(r);
}

// ---- effect_cloud_shadow ----

void effect_cloud_shadow::on_create() {
    set_sprite("spr_effect_cloud_shadow");
    rng& rnd = g().random();
    mySpeed = rnd.real(0.25, 1);
    direction = 0;
    // Whatever height it was made at, it drifts across at a height of its own.
    y = ystart = rnd.real(0, 700);
    image_xscale = image_yscale = rnd.real(2.5, 6);
    image_angle = rnd.real(0, 360);
    image_speed = 0;
    depth = -1500;
    image_alpha = rnd.real(0.15, 0.75);
}

void effect_cloud_shadow::on_step() {
    speed = mySpeed * store().game_speed;
    if (x > 2000) destroy();
}

// ---- grass ----

void grass::on_create() {
    set_sprite("spr_grass");
    image_speed = 0;
    // Above 1 a tuft is simply solid.
    image_alpha = std::min(1.0, g().random().real(0.5, 1.5));
    image_index = random_frame(*this);
    // Tufts made together share the depth of the point they were made at.
    depth = -y + 24;
    x = g().random().real(0, room_w(g()));
    y = g().random().real(0, room_h(g()));
}

void grass::on_step() {
    if (!placed) place_grass(g());
}

namespace {

// The boxes that tufts keep clear of, filed by the cells of the room they touch.
class tuft_cells {
  public:
    static constexpr double cell = 32;
    tuft_cells(double w, double h)
        : cols_(std::max(1, int(std::ceil(w / cell)))),
          rows_(std::max(1, int(std::ceil(h / cell)))),
          cells_(std::size_t(cols_) * rows_) {}

    void add(const box& b) {
        visit(b, [&](std::vector<box>& c) {
            c.push_back(b);
            return false;
        });
    }
    bool hits(const box& b) {
        return visit(b, [&](std::vector<box>& c) {
            return std::any_of(c.begin(), c.end(), [&](const box& o) { return o.overlaps(b); });
        });
    }

  private:
    template <class F>
    bool visit(const box& b, F&& f) {
        if (b.empty()) return false;
        const int c0 = clamp_col(b.left), c1 = clamp_col(b.right);
        const int r0 = clamp_row(b.top), r1 = clamp_row(b.bottom);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (f(cells_[std::size_t(r) * cols_ + c])) return true;
        return false;
    }
    int clamp_col(double v) const { return bounded_int(std::floor(v / cell), 0, cols_ - 1); }
    int clamp_row(double v) const { return bounded_int(std::floor(v / cell), 0, rows_ - 1); }
    int cols_, rows_;
    std::vector<std::vector<box>> cells_;
};

// A tuft that finds no free spot in this many tries looks again next step.
constexpr int place_tries = 64;

}  // namespace

void place_grass(game& g) {
    tuft_cells cells(room_w(g), room_h(g));
    g.each<tree>([&](tree& t) { cells.add(t.bbox()); });
    g.each<dirt_patch>([&](dirt_patch& d) { cells.add(d.bbox()); });
    g.each<grass>([&](grass& t) {
        if (t.placed) cells.add(t.bbox());
    });
    rng& rnd = g.random();
    const double w = room_w(g), h = room_h(g);
    g.each<grass>([&](grass& t) {
        if (t.placed) return;
        for (int i = 0; i < place_tries && !t.placed; ++i) {
            if (!cells.hits(t.bbox())) {
                t.placed = true;
                cells.add(t.bbox());
            } else {
                t.x = rnd.real(0, w);
                t.y = rnd.real(0, h);
            }
        }
    });
}

// ---- tree ----

void tree::on_create() {
    set_sprite("spr_tree");
    image_speed = 0;
    image_index = random_frame(*this);
    depth = -y;
    timer[0] = 60;
}

void tree::on_timer(int n) {
    if (n != 0) return;
    timer[0] = 60 + int(g().random().whole(0, 30));
    image_angle = g().random().real(-1, 1);
}

}  // namespace qv
