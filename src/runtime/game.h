// The step loop of the game and the live room: instances, queries, input dispatch, timers,
// motion, collisions, rooms, drawing. Pure C++: the window, audio and the rest reach it
// through the interfaces in services.
//
// The order inside one step, always:
//   1. input: overlay first; then back key, key pressed / held; tap, double tap, tap anywhere,
//      held, release, release anywhere (gestures come from the queued raw input)
//   2. timers: every timer above 0 is lowered; those reaching 0 fire, in creation order
//   3. step handlers, in creation order
//   4. built-in motion (speed along direction), then animation frames; animation end events;
//      leaving-the-room events
//   5. collision handlers, for every overlapping pair a kind asked for
//   6. freeing of destroyed instances
//   7. room change, if one was asked for (instances discarded without destroy handlers)
// Drawing (draw(), separate from step()): every visible instance's draw by depth (lower depth
// drawn later, equal depths in creation order), then every late draw in the same order, then
// the active overlay. Instances created during a phase take part from the next phase on.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/sprite_bank.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/overlay.h"
#include "runtime/entity.h"
#include "runtime/grid.h"
#include "runtime/kinds.h"
#include "runtime/rng.h"

namespace qv {

class storage;
class ads_service;
class text_dialog;
class notice_board;
struct release_settings;
struct access_options;

// Everything outside the game that the game uses, made once by main or a test.
struct services {
    const sprite_bank* sprites = nullptr;
    const font_metrics* fonts = nullptr;
    audio* sound = nullptr;
    storage* disk = nullptr;
    browser* web = nullptr;
    clipboard* clip = nullptr;
    ads_service* ads = nullptr;
    text_dialog* dialog = nullptr;
    const release_settings* settings = nullptr;
    // One-time messages over the room (what happened to the save, for one); also in overlays.
    notice_board* notices = nullptr;
    // Modals drawn over the game that take input first (the text dialog, advert screens).
    std::vector<overlay*> overlays;
    // Answers of the text dialog and callbacks of the advert service that are due.
    std::function<void(std::vector<dialog_result>&)> poll_dialog;
    std::function<void(std::vector<service_event>&)> poll_service;
    // Told when the game has read its save: a recording keeps the state the run starts from.
    std::function<void(const game&)> save_loaded;
    // Tests hold on to instances across many steps to ask whether they are still alive; with
    // this set, freed instances are kept until the game ends instead of for one step.
    bool keep_freed = false;
};

struct room_def {
    std::string name;
    int width = canvas_w, height = canvas_h;
    rgba background{0, 0, 0, 255};
    std::function<void(game&)> build;  // places the room's instances
};

// Game-wide behaviour that is not an entity: the start-up sequence, the per-step duties of
// the one state record, and the answers of outside services that reach it.
struct game_hooks {
    std::function<void(game&)> game_start;
    std::function<void(game&)> global_step;
    std::function<void(game&, const service_event&)> service;
    std::function<void(const game&, std::ostream&)> dump_state;
};

class game {
  public:
    game(services svc, game_hooks hooks, std::uint64_t seed);
    ~game();

    // ---- state and services ----
    store_record& store() { return *store_; }
    const store_record& store() const { return *store_; }
    rng& random() { return rng_; }
    // How the game is shown (accessibility); kept apart from `store`, since it changes no play.
    access_options& access() { return *access_; }
    const access_options& access() const { return *access_; }
    const services& svc() const { return svc_; }
    audio& sound() { return *svc_.sound; }
    const sprite_bank& sprites() const { return *svc_.sprites; }
    const font_metrics& fonts() const { return *svc_.fonts; }
    long long step_count() const { return steps_; }

    // ---- rooms ----
    static void add_room(room_def def);
    static const room_def* find_room(std::string_view name);
    void goto_room(std::string_view name);  // applied at the end of the step
    const room_def* room() const { return room_; }
    // Runs the start-up again with a fresh state record, at the end of the step.
    void restart();
    void end() { ended_ = true; }
    bool ended() const { return ended_; }
    // Starts the program: game start (whose hook asks for the first room), then that room.
    void start();
    // Asks for a touch gesture's target etc. through the entity lists (used by scripts).
    overlay* active_overlay() const;

    // ---- instances ----
    template <class T>
    T& create(double px, double py) {
        auto* e = new T();
        adopt(std::unique_ptr<entity>(e), id_of<T>(), px, py);
        return *e;
    }
    entity* create_named(std::string_view kind, double px, double py);

    template <class T>
    T* first() {
        return static_cast<T*>(first_of(id_of<T>()));
    }
    template <class T>
    bool exists() {
        return first_of(id_of<T>()) != nullptr;
    }
    template <class T>
    int count() {
        return count_of(id_of<T>());
    }
    // Calls f on every live member, in creation order; safe to create or destroy inside.
    template <class T, class F>
    void each(F&& f) {
        for_each_of(id_of<T>(), [&](entity& e) { f(static_cast<T&>(e)); });
    }
    template <class T>
    T* nearest(double px, double py) {
        return static_cast<T*>(nearest_of(id_of<T>(), px, py));
    }

    entity* first_of(kind_id k);
    int count_of(kind_id k);
    void for_each_of(kind_id k, const std::function<void(entity&)>& f);
    entity* nearest_of(kind_id k, double px, double py);
    // Every live member of `k` whose box overlaps `b`.
    void overlapping(kind_id k, const box& b, std::vector<entity*>& out);
    const std::vector<std::unique_ptr<entity>>& instances() const { return all_; }

    // ---- the loop ----
    void queue_input(const raw_input& in) { pending_.push_back(in); }
    // What the next step will take as input (a recording keeps it).
    const std::vector<raw_input>& pending_input() const { return pending_; }
    void step();
    void draw(renderer& r);
    bool pointer_down() const { return pointer_down_; }
    double pointer_x() const { return px_; }
    double pointer_y() const { return py_; }
    bool key_held(std::string_view key) const;

    void dump(std::ostream& out) const;

  private:
    friend class entity;
    void adopt(std::unique_ptr<entity> e, kind_id k, double px, double py);
    void discard_all();
    void run_input();
    void give_to_overlay(overlay& modal, const raw_input& in);
    void run_key_down(const std::string& name);
    void run_outside_answers();
    void run_pointer_press(double px, double py);
    void run_pointer_release(double px, double py);
    void run_timers();
    void run_steps();
    void run_motion();
    void run_collisions();
    void free_destroyed();
    void bury(std::vector<std::unique_ptr<entity>>& from);
    void apply_room_change();
    entity* touch_target(double px, double py);
    void draw_frame(renderer& r);
    void draw_resting(renderer& r, std::vector<long long>& held, std::span<entity* const> run);
    void do_game_start();

    services svc_;
    game_hooks hooks_;
    rng rng_;
    std::unique_ptr<store_record> store_;
    std::unique_ptr<access_options> access_;
    std::vector<std::unique_ptr<entity>> all_;        // creation order
    std::vector<std::unique_ptr<entity>> graveyard_;  // freed last step, kept one step more
    std::vector<std::vector<entity*>> by_kind_;       // per kind and group, creation order
    long long next_serial_ = 1;
    static long long new_id();
    long long id_ = new_id();  // tells this game's instances from another's in a renderer
    std::vector<long long> layer_keys_;
    // Fewer resting instances than this are drawn one by one: a layer would not pay.
    static constexpr std::size_t min_layer_run = 64;
    long long steps_ = 0;
    const room_def* room_ = nullptr;
    const room_def* next_room_ = nullptr;
    bool restart_ = false, ended_ = false;
    std::uint64_t seed_;
    struct kind_grids {
        spatial_grid boxes, points;
        long long box_epoch = -1, point_epoch = -1;
        long long box_version = -1, point_version = -1;
    };
    const spatial_grid& box_grid(kind_id k);
    const spatial_grid& point_grid(kind_id k);
    std::unordered_map<kind_id, kind_grids> grids_;
    long long epoch_ = 0;                  // moves on at every phase and every freeing
    std::vector<long long> kind_version_;  // per kind: moves on when a member is created
    std::vector<entity*> scratch_;

    // input state
    std::vector<raw_input> pending_;
    std::vector<std::string> keys_down_, keys_pressed_;
    bool pointer_down_ = false, pressed_now_ = false;
    double px_ = 0, py_ = 0;
    entity* pressed_ = nullptr;
    long long pressed_serial_ = 0;
    long long last_tap_step_ = -1000, last_tap_serial_ = 0;
    double last_tap_x_ = 0, last_tap_y_ = 0;
};

// The double tap: a second press on the same entity within this many steps and pixels.
constexpr int double_tap_steps = 20;
constexpr double double_tap_distance = 32;

}  // namespace qv
