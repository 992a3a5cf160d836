// The base of every entity kind: built-in fields (position, sprite, motion, timers, depth)
// and the events of the game, each a do-nothing virtual that a kind overrides as it needs.
#pragma once

#include <algorithm>
#include <array>
#include <iosfwd>
#include <span>
#include <string_view>

#include "assets/image.h"
#include "platform/render.h"
#include "platform/services.h"
#include "runtime/kinds.h"

namespace qv {

class game;
struct store_record;

// An axis-aligned box in room coordinates, edges inclusive as sprite boxes are.
struct box {
    double left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    bool contains(double px, double py) const {
        return px >= left && px <= right + 1 && py >= top && py <= bottom + 1;
    }
    bool overlaps(const box& o) const {
        return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
};

// Distance between two boxes, 0 when they touch or overlap.
double box_distance(const box& a, const box& b);
// Distance from a box to a point, 0 when the point is inside.
double box_point_distance(const box& a, double px, double py);

constexpr int timer_count = 12;

// The twelve countdown timers of an entity. Writing a count above 0 arms the set, so the
// runtime looks only at entities with a timer running.
class timer_set {
  public:
    class ref {
      public:
        ref& operator=(int v) {
            set_.v_[i_] = v;
            if (v > 0) set_.armed_ = true;
            return *this;
        }
        ref& operator=(const ref& o) { return *this = int(o); }
        operator int() const { return set_.v_[i_]; }

      private:
        friend class timer_set;
        ref(timer_set& s, int i) : set_(s), i_(i) {}
        timer_set& set_;
        int i_;
    };
    ref operator[](int i) { return ref(*this, i); }
    int operator[](int i) const { return v_[i]; }
    bool armed() const { return armed_; }

  private:
    friend class game;
    std::array<int, timer_count> v_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool armed_ = false;
};

class entity {
  public:
    virtual ~entity() = default;

    // ---- built-in fields ----
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    const sprite_def* sprite = nullptr;
    double image_index = 0;
    double image_speed = 1;
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0;
    rgba image_blend{255, 255, 255, 255};
    double image_alpha = 1;
    double depth = 0;
    bool visible = true;
    double speed = 0;      // pixels per step along `direction`
    double direction = 0;  // degrees, counter-clockwise, 0 pointing right
    // Countdown timers in steps: each above 0 is lowered by one every step, whether or not
    // play is paused, and fires its event when it reaches 0. -1 is off.
    timer_set timer;
    // Takes part in touches: the topmost touchable entity under a finger gets tap, held,
    // release and double tap.
    bool touchable = false;

    // ---- events ----
    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_timer(int n) {}
    virtual void on_draw(renderer& r) { draw_self(r); }
    virtual void on_late_draw(renderer& r) {}
    // True while on_draw would draw the very same picture frame after frame (something lying
    // still on the ground): such instances may be drawn once into a kept layer.
    virtual bool rests() const { return false; }
    virtual void on_tap() {}
    virtual void on_held() {}
    virtual void on_release() {}
    virtual void on_double_tap() {}
    virtual void on_tap_anywhere(double px, double py) {}
    virtual void on_release_anywhere(double px, double py) {}
    virtual void on_back_key() {}
    virtual void on_key_pressed(std::string_view key) {}
    virtual void on_key_held(std::string_view key) {}
    // Every step of overlap with a member of one of the kinds in collision_kinds(); `as` is
    // the kind or group of that list that matched, so the handler knows what it touched.
    virtual void on_collision(entity& other, kind_id as) {}
    virtual std::span<const kind_id> collision_kinds() const { return {}; }
    virtual void on_leave_room() {}
    virtual void on_animation_end() {}
    virtual void on_dialog_result(const dialog_result& r) {}
    virtual void on_service(const service_event& e) {}
    virtual void on_destroy() {}
    // Extra lines for --dump (the run controller prints its fields as hud.name=value).
    virtual void dump_fields(std::ostream& out) const {}

    // ---- runtime services ----
    game& g() const { return *game_; }
    store_record& store() const;
    kind_id kind() const { return kind_; }
    std::string_view kind_name() const;
    bool is_a(kind_id group) const;
    template <class T>
    bool is() const {
        return is_a(id_of<T>());
    }
    bool alive() const { return alive_; }
    long long serial() const { return serial_; }

    // Marks this entity for removal: its destroy event runs now, and it takes part in
    // nothing further; it is freed at the end of the step.
    void destroy();

    void set_sprite(const sprite_def* s);
    void set_sprite(std::string_view name);
    // A box of its own, relative to the origin, used instead of the sprite's (buttons drawn
    // as rectangles have no sprite but still need to be touched).
    void set_box(double left, double top, double right, double bottom);
    // Whether the origin lies inside the entity's own box (true for nearly every sprite).
    bool origin_in_box() const {
        if (has_own_box_) return own_box_.contains(0, 0);
        return sprite && sprite->box.left <= sprite->xorig && sprite->xorig <= sprite->box.right &&
               sprite->box.top <= sprite->yorig && sprite->yorig <= sprite->box.bottom;
    }
    box bbox() const;  // defined below: the runtime asks it thousands of times a step
    int frame_count() const;
    void draw_self(renderer& r) const;
    double box_distance_to(const entity& other) const;
    double box_distance_to(double px, double py) const;
    // One step of `len` toward (tx, ty), going around members of `avoid`; a negative length
    // moves away from the point. Returns false when every way was blocked.
    bool step_toward(double tx, double ty, double len, kind_id avoid);
    bool overlaps_any(kind_id group) const;
    bool overlaps_any_at(double px, double py, kind_id group) const;
    // How much of the box, were the entity at (px, py), lies on members of `group` (pixels).
    double overlap_at(double px, double py, kind_id group) const;

  private:
    box box_at(double px, double py) const;
    friend class game;
    game* game_ = nullptr;
    kind_id kind_ = 0;
    long long serial_ = 0;
    bool alive_ = true;
    bool was_inside_room_ = false;
    bool has_own_box_ = false;
    int steer_side_ = 1;
    box own_box_;
};

inline box entity::bbox() const {
    double l, t, r, b;
    if (has_own_box_) {
        l = own_box_.left, t = own_box_.top, r = own_box_.right, b = own_box_.bottom;
    } else if (sprite) {
        l = sprite->box.left - sprite->xorig, r = sprite->box.right - sprite->xorig;
        t = sprite->box.top - sprite->yorig, b = sprite->box.bottom - sprite->yorig;
    } else {
        return {};
    }
    // Scale about the origin; a mirrored sprite mirrors its box.
    double x1 = l * image_xscale, x2 = r * image_xscale;
    double y1 = t * image_yscale, y2 = b * image_yscale;
    return {x + std::min(x1, x2), y + std::min(y1, y2), x + std::max(x1, x2), y + std::max(y1, y2)};
}

}  // namespace qv
