#include "runtime/game.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "platform/contrast_renderer.h"
#include "runtime/access_options.h"
#include "runtime/store.h"

namespace qv {

namespace {
std::map<std::string, room_def, std::less<>>& room_table() {
    static std::map<std::string, room_def, std::less<>> rooms;
    return rooms;
}

// The kind itself and every group above it, computed once per kind.
const std::vector<kind_id>& lineage_of(kind_id k) {
    static std::vector<std::vector<kind_id>> cache;
    if (k >= int(cache.size())) cache.resize(k + 1);
    auto& v = cache[k];
    if (v.empty()) {
        const kind_info* info = kinds().info(k);
        if (!info) {
            v.push_back(k);
        } else {
            for (int i = 0; i < max_kinds; ++i)
                if (info->lineage.test(i)) v.push_back(i);
        }
    }
    return v;
}
}  // namespace

game::game(services svc, game_hooks hooks, std::uint64_t seed)
    : svc_(std::move(svc)),
      hooks_(std::move(hooks)),
      rng_(seed),
      store_(std::make_unique<store_record>()),
      access_(std::make_unique<access_options>()),
      seed_(seed) {
    by_kind_.resize(max_kinds);
    kind_version_.resize(max_kinds);
}

game::~game() {
    discard_all();
}

void game::add_room(room_def def) {
    std::string name = def.name;
    room_table()[name] = std::move(def);
}

const room_def* game::find_room(std::string_view name) {
    auto& t = room_table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

void game::goto_room(std::string_view name) {
    if (const room_def* r = find_room(name)) next_room_ = r;
}

void game::restart() {
    restart_ = true;
}

void game::do_game_start() {
    store_ = std::make_unique<store_record>();
    if (hooks_.game_start) hooks_.game_start(*this);
}

void game::start() {
    do_game_start();
    apply_room_change();
}

overlay* game::active_overlay() const {
    for (overlay* o : svc_.overlays)
        if (o && o->active()) return o;
    return nullptr;
}

// ---- instances ----

void game::adopt(std::unique_ptr<entity> e, kind_id k, double px, double py) {
    entity* raw = e.get();
    raw->game_ = this;
    raw->kind_ = k;
    raw->serial_ = next_serial_++;
    raw->x = raw->xprevious = raw->xstart = px;
    raw->y = raw->yprevious = raw->ystart = py;
    all_.push_back(std::move(e));
    for (kind_id a : lineage_of(k)) {
        by_kind_[a].push_back(raw);
        ++kind_version_[a];  // only this kind's and its groups' grids need building again
    }
    raw->on_create();
}

entity* game::create_named(std::string_view kind, double px, double py) {
    const kind_info* info = kinds().find(kind);
    if (!info || !info->make) return nullptr;
    auto e = info->make();
    entity* raw = e.get();
    adopt(std::move(e), info->id, px, py);
    return raw;
}

entity* game::first_of(kind_id k) {
    if (k < 0 || k >= max_kinds) return nullptr;
    for (entity* e : by_kind_[k])
        if (e->alive_) return e;
    return nullptr;
}

int game::count_of(kind_id k) {
    if (k < 0 || k >= max_kinds) return 0;
    int n = 0;
    for (entity* e : by_kind_[k]) n += e->alive_ ? 1 : 0;
    return n;
}

void game::for_each_of(kind_id k, const std::function<void(entity&)>& f) {
    if (k < 0 || k >= max_kinds) return;
    auto& list = by_kind_[k];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = list[i];
        if (e->alive_) f(*e);
    }
}

const spatial_grid& game::box_grid(kind_id k) {
    auto& g = grids_[k];
    if (g.box_epoch != epoch_ || g.box_version != kind_version_[k]) {
        g.boxes.clear();
        for (entity* e : by_kind_[k])
            if (e->alive_) g.boxes.insert(e, e->bbox());
        g.boxes.finish();
        g.box_epoch = epoch_;
        g.box_version = kind_version_[k];
    }
    return g.boxes;
}

const spatial_grid& game::point_grid(kind_id k) {
    auto& g = grids_[k];
    if (g.point_epoch != epoch_ || g.point_version != kind_version_[k]) {
        g.points.clear();
        for (entity* e : by_kind_[k])
            if (e->alive_) g.points.insert(e, box{e->x, e->y, e->x, e->y});
        g.points.finish();
        g.point_epoch = epoch_;
        g.point_version = kind_version_[k];
    }
    return g.points;
}

entity* game::nearest_of(kind_id k, double px, double py) {
    if (k < 0 || k >= max_kinds) return nullptr;
    entity* best = nullptr;
    double best_d = 0;
    auto consider = [&](entity* e) {
        if (!e->alive_) return;
        double d = std::hypot(e->x - px, e->y - py);
        if (std::isnan(d)) return;  // a position that is not a number is nowhere
        if (!best || d < best_d || (d == best_d && e->serial_ < best->serial_))
            best = e, best_d = d;
    };
    const auto& list = by_kind_[k];
    auto brute_force = [&] {
        for (entity* e : list) consider(e);
        return best;
    };
    if (list.size() <= 32) return brute_force();
    const spatial_grid& grid = point_grid(k);
    if (grid.empty()) return nullptr;
    int cx = spatial_grid::cell_of(px), cy = spatial_grid::cell_of(py);
    int max_ring = std::max({std::abs(cx - grid.min_cx), std::abs(cx - grid.max_cx),
                             std::abs(cy - grid.min_cy), std::abs(cy - grid.max_cy)});
    // Rings nearer than the occupied cells hold nothing; start at the first that reaches them.
    const int first_ring =
        std::max({0, grid.min_cx - cx, cx - grid.max_cx, grid.min_cy - cy, cy - grid.max_cy});
    // Members or a question thousands of cells apart (something flung far off the field): one
    // pass over the list costs less than walking that many empty rings.
    if (max_ring - first_ring > 128) return brute_force();
    for (int ring = first_ring; ring <= max_ring; ++ring) {
        // Everything in ring r lies at least (r - 1) cells away from the point.
        if (best && best_d < (ring - 1) * spatial_grid::cell) break;
        scratch_.clear();
        grid.query_ring(cx, cy, ring, scratch_);
        for (entity* e : scratch_) consider(e);
    }
    return best;
}

void game::overlapping(kind_id k, const box& b, std::vector<entity*>& out) {
    out.clear();
    if (k < 0 || k >= max_kinds || b.empty()) return;
    box_grid(k).query(b, out);
    // What only shares a cell goes first, so a crowd costs each question the few it really
    // touches rather than a sort of everything around it.
    // In a crowd most of the time goes waiting for members' fields: ask for the next few early.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i + 4 < out.size()) {
            const entity* ahead = out[i + 4];
            __builtin_prefetch(&ahead->x);
            __builtin_prefetch(&ahead->image_xscale);
            __builtin_prefetch(&ahead->alive_);
        }
        entity* e = out[i];
        if (e->alive_ && e->bbox().overlaps(b)) out[kept++] = e;
    }
    out.resize(kept);
    // One cell answers in creation order; across cells members come cell by cell.
    const bool one_cell = spatial_grid::cell_of(b.left) == spatial_grid::cell_of(b.right) &&
                          spatial_grid::cell_of(b.top) == spatial_grid::cell_of(b.bottom);
    if (one_cell || out.size() < 2) return;
    std::sort(out.begin(), out.end(), [](entity* a, entity* c) { return a->serial_ < c->serial_; });
}

void game::discard_all() {
    // Leaving a room discards its instances without their destroy events.
    for (auto& e : all_) e->alive_ = false;
    bury(all_);
    all_.clear();
    for (auto& l : by_kind_) l.clear();
    grids_.clear();
    pressed_ = nullptr;
    ++epoch_;
}

bool game::key_held(std::string_view key) const {
    return std::find(keys_down_.begin(), keys_down_.end(), key) != keys_down_.end();
}

// ---- the step ----

void game::step() {
    if (ended_) return;
    for (auto& e : all_) e->xprevious = e->x, e->yprevious = e->y;
    run_input();
    if (hooks_.global_step) hooks_.global_step(*this);
    ++epoch_;
    run_timers();
    ++epoch_;
    run_steps();
    ++epoch_;
    run_motion();
    ++epoch_;
    run_collisions();
    free_destroyed();
    apply_room_change();
    // Each overlay steps once, the active one first, even when its step closes it.
    overlay* const first = active_overlay();
    if (first) first->step();
    for (overlay* o : svc_.overlays)
        if (o && o != first) o->step();
    ++steps_;
}

entity* game::touch_target(double px, double py) {
    entity* best = nullptr;
    for (auto& up : all_) {
        entity* e = up.get();
        if (!e->alive_ || !e->touchable || !e->bbox().contains(px, py)) continue;
        // Lower depth is drawn on top; among equals the later one is on top.
        if (!best || e->depth <= best->depth) best = e;
    }
    return best;
}

void game::run_pointer_press(double px, double py) {
    pointer_down_ = true;
    px_ = px, py_ = py;
    entity* t = touch_target(px, py);
    pressed_ = t;
    pressed_serial_ = t ? t->serial_ : 0;
    if (t) {
        bool dbl = t->serial_ == last_tap_serial_ && steps_ - last_tap_step_ <= double_tap_steps &&
                   std::hypot(px - last_tap_x_, py - last_tap_y_) <= double_tap_distance;
        t->on_tap();
        if (dbl && t->alive_) {
            t->on_double_tap();
            last_tap_serial_ = 0;  // a third tap starts a new pair
        } else {
            last_tap_serial_ = t->serial_, last_tap_step_ = steps_;
            last_tap_x_ = px, last_tap_y_ = py;
        }
    }
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (all_[i]->alive_) all_[i]->on_tap_anywhere(px, py);
}

void game::run_pointer_release(double px, double py) {
    pointer_down_ = false;
    px_ = px, py_ = py;
    if (entity* t = touch_target(px, py)) t->on_release();
    pressed_ = nullptr;
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (all_[i]->alive_) all_[i]->on_release_anywhere(px, py);
}

namespace {
// The game's entities know one Back key; Backspace is it too. Only a modal hears the
// difference.
const std::string& game_key(const std::string& key) {
    static const std::string back = "back";
    return key == "backspace" ? back : key;
}
}  // namespace

void game::run_input() {
    std::vector<raw_input> events;
    events.swap(pending_);
    keys_pressed_.clear();
    overlay* modal = active_overlay();
    bool held_due = false;
    for (const raw_input& in : events) {
        if (in.k == raw_input::kind::quit) {
            ended_ = true;
            continue;
        }
        if (modal && modal->active()) {
            give_to_overlay(*modal, in);
            continue;
        }
        switch (in.k) {
            case raw_input::kind::press:
                run_pointer_press(in.x, in.y);
                held_due = true;
                break;
            case raw_input::kind::move:
                px_ = in.x, py_ = in.y;
                break;
            case raw_input::kind::release:
                // A press and release within one step still counts as one held step.
                if (held_due && pressed_ && pressed_->alive_) pressed_->on_held();
                held_due = false;
                run_pointer_release(in.x, in.y);
                break;
            case raw_input::kind::key_down:
                run_key_down(game_key(in.key));
                break;
            case raw_input::kind::key_up:
                std::erase(keys_down_, game_key(in.key));
                break;
            default:
                break;
        }
    }
    if (modal) return;
    for (const std::string& k : keys_down_) {
        const std::size_t n = all_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (all_[i]->alive_) all_[i]->on_key_held(k);
    }
    if (pointer_down_ && pressed_ && pressed_->alive_ && pressed_->serial_ == pressed_serial_ &&
        pressed_->bbox().contains(px_, py_))
        pressed_->on_held();
    run_outside_answers();
}

// An open overlay takes every input but a quit; the game still learns that the pointer and the
// keys were let go, so nothing stays held behind the overlay.
void game::give_to_overlay(overlay& modal, const raw_input& in) {
    switch (in.k) {
        case raw_input::kind::press:
            modal.press(in.x, in.y);
            break;
        case raw_input::kind::release:
            modal.release(in.x, in.y);
            break;
        case raw_input::kind::key_down:
            modal.key(in.key);
            break;
        case raw_input::kind::text:
            modal.text(in.text);
            break;
        default:
            break;
    }
    if (in.k == raw_input::kind::release) pointer_down_ = false;
    if (in.k == raw_input::kind::key_up) std::erase(keys_down_, game_key(in.key));
}

void game::run_key_down(const std::string& name) {
    if (!key_held(name)) keys_down_.push_back(name);
    keys_pressed_.push_back(name);
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = all_[i].get();
        if (!e->alive_) continue;
        if (name == "back")
            e->on_back_key();
        else
            e->on_key_pressed(name);
    }
}

// Answers of outside services arrive as events of the input phase too.
void game::run_outside_answers() {
    if (svc_.poll_dialog) {
        std::vector<dialog_result> results;
        svc_.poll_dialog(results);
        for (const auto& r : results) {
            const std::size_t n = all_.size();
            for (std::size_t i = 0; i < n; ++i)
                if (all_[i]->alive_) all_[i]->on_dialog_result(r);
        }
    }
    if (svc_.poll_service) {
        std::vector<service_event> evs;
        svc_.poll_service(evs);
        for (const auto& ev : evs) {
            if (hooks_.service) hooks_.service(*this, ev);
            const std::size_t n = all_.size();
            for (std::size_t i = 0; i < n; ++i)
                if (all_[i]->alive_) all_[i]->on_service(ev);
        }
    }
}

void game::run_timers() {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = all_[i].get();
        timer_set& ts = e->timer;
        if (!ts.armed_) continue;
        for (int t = 0; t < timer_count && e->alive_; ++t) {
            if (ts.v_[t] <= 0) continue;
            if (--ts.v_[t] == 0) {
                ts.v_[t] = -1;
                e->on_timer(t);
            }
        }
        // A handler may have armed a timer again; otherwise the set rests until one is set.
        bool running = false;
        for (int t = 0; t < timer_count; ++t) running |= ts.v_[t] > 0;
        ts.armed_ = running;
    }
}

void game::run_steps() {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (all_[i]->alive_) all_[i]->on_step();
}

void game::run_motion() {
    const double w = room_ ? room_->width : canvas_w, h = room_ ? room_->height : canvas_h;
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        entity* e = all_[i].get();
        if (!e->alive_) continue;
        if (e->speed != 0) {
            double rad = e->direction * M_PI / 180.0;
            e->x += e->speed * std::cos(rad);
            e->y -= e->speed * std::sin(rad);
        }
        if (e->sprite && !e->sprite->frames.empty()) {
            double frames = double(e->sprite->frames.size());
            e->image_index += e->image_speed * e->sprite->frame_speed;
            if (e->image_index >= frames || e->image_index < 0) {
                e->image_index -= frames * std::floor(e->image_index / frames);
                e->on_animation_end();
                if (!e->alive_) continue;
            }
        }
        // An origin inside the room, within its own box, means the box is in the room too;
        // only the rest need their box worked out.
        bool inside = e->x >= 0 && e->x < w && e->y >= 0 && e->y < h && e->origin_in_box();
        if (!inside) {
            box b = e->bbox();
            if (b.empty()) b = box{e->x, e->y, e->x, e->y};
            inside = b.right >= 0 && b.left < w && b.bottom >= 0 && b.top < h;
        }
        if (e->was_inside_room_ && !inside) {
            e->was_inside_room_ = false;
            e->on_leave_room();
        } else {
            e->was_inside_room_ = inside;
        }
    }
}

void game::run_collisions() {
    const std::size_t n = all_.size();
    std::vector<entity*> hits;
    for (std::size_t i = 0; i < n; ++i) {
        entity* a = all_[i].get();
        if (!a->alive_) continue;
        auto wanted = a->collision_kinds();
        if (wanted.empty()) continue;
        for (kind_id k : wanted) {
            if (!a->alive_) break;
            overlapping(k, a->bbox(), hits);
            for (entity* b : hits) {
                if (b == a || !b->alive_) continue;
                a->on_collision(*b, k);
                if (!a->alive_) break;
            }
        }
    }
}

// Freed instances are kept one step longer, so whoever still holds one from the step it went
// in can ask alive() and be told no, instead of reading memory that is gone.
void game::bury(std::vector<std::unique_ptr<entity>>& from) {
    for (auto& e : from)
        if (e && !e->alive_) graveyard_.push_back(std::move(e));
}

void game::free_destroyed() {
    if (!svc_.keep_freed) graveyard_.clear();
    bool any = false;
    for (auto& e : all_) any |= !e->alive_;
    if (!any) return;
    for (auto& l : by_kind_)
        if (!l.empty()) std::erase_if(l, [](entity* e) { return !e->alive_; });
    if (pressed_ && !pressed_->alive_) pressed_ = nullptr;
    bury(all_);
    std::erase_if(all_, [](const std::unique_ptr<entity>& e) { return !e; });
    ++epoch_;
}

void game::apply_room_change() {
    if (restart_) {
        restart_ = false;
        next_room_ = nullptr;
        discard_all();
        do_game_start();  // the start-up chooses the first room again
    }
    if (!next_room_) return;
    const room_def* r = next_room_;
    next_room_ = nullptr;
    discard_all();
    room_ = r;
    if (room_->build) room_->build(*this);
}

// ---- drawing ----

long long game::new_id() {
    static std::atomic<long long> last{0};
    return ++last;
}

// With High Contrast every text of the frame goes on a plate of its own.
void game::draw(renderer& r) {
    if (access_->contrast) {
        contrast_renderer plates(r);
        draw_frame(plates);
    } else {
        draw_frame(r);
    }
}

void game::draw_frame(renderer& r) {
    r.begin_frame(room_ ? room_->background : rgba{0, 0, 0, 255});
    std::vector<entity*> order;
    order.reserve(all_.size());
    for (auto& e : all_)
        if (e->alive_ && e->visible) order.push_back(e.get());
    std::stable_sort(order.begin(), order.end(),
                     [](entity* a, entity* b) { return a->depth > b->depth; });
    // An instance destroyed by another's draw is not drawn any more; one created during
    // drawing first appears in the next frame.
    std::vector<long long>* held = r.layer_contents();
    for (std::size_t i = 0; i < order.size(); ++i) {
        entity* e = order[i];
        if (!e->alive_) continue;
        if (held && e->rests()) {
            // A long run of resting instances, next to each other in drawing order, is drawn
            // from the renderer's kept layer: the first such run of the frame.
            std::size_t end = i;
            while (end < order.size() && order[end]->alive_ && order[end]->rests()) ++end;
            if (end - i >= min_layer_run) {
                draw_resting(r, *held, std::span(order).subspan(i, end - i));
                held = nullptr;
                i = end - 1;
                continue;
            }
        }
        e->on_draw(r);
    }
    for (entity* e : order)
        if (e->alive_) e->on_late_draw(r);
    for (overlay* o : svc_.overlays)
        if (o && o->active()) o->draw(r);
    r.end_frame();
}

// The layer holds the run it was last drawn with, named by this game and the instances'
// serials in drawing order. The same run costs one copy; a run that only grew at its end
// (something came to rest on top) has the newcomers drawn over the layer; any other change
// (one fading or gone, another game's picture) draws the layer afresh.
void game::draw_resting(renderer& r, std::vector<long long>& held, std::span<entity* const> run) {
    layer_keys_.clear();
    layer_keys_.push_back(id_);
    for (entity* e : run) layer_keys_.push_back(e->serial_);
    if (layer_keys_ != held) {
        const bool grew = held.size() > 1 && held.size() < layer_keys_.size() &&
                          std::equal(held.begin(), held.end(), layer_keys_.begin());
        r.begin_layer(!grew);
        for (std::size_t k = grew ? held.size() - 1 : 0; k < run.size(); ++k)
            if (run[k]->alive_) run[k]->on_draw(r);
        r.end_layer();
        held = layer_keys_;
    }
    r.draw_layer();
}

void game::dump(std::ostream& out) const {
    out << "room=" << (room_ ? room_->name : std::string()) << '\n';
    if (hooks_.dump_state) hooks_.dump_state(*this, out);
    for (auto& e : all_)
        if (e->alive_) e->dump_fields(out);
    std::map<std::string, int> counts;
    for (auto& e : all_)
        if (e->alive_) ++counts[std::string(e->kind_name())];
    for (auto& [name, n] : counts) out << "count." << name << '=' << n << '\n';
}

}  // namespace qv
