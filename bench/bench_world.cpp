#include "bench_world.h"

#include <cmath>
#include <numbers>

#include "app/cli.h"
#include "assets/sound_data.h"
#include "platform/audio.h"
#include "run/hud.h"
#include "runtime/store.h"
#include "shared/layout.h"

namespace qv::bench {

namespace {

// A tuft of grass that only stands and is drawn, for fields built before the game has its own.
class bench_tuft : public entity {
  public:
    void on_create() override {
        set_sprite("spr_grass");
        depth = 100;
    }
};

void register_bench_kinds() {
    static bool done = false;
    if (done) return;
    done = true;
    register_content();
    kinds().add<bench_tuft, entity>("bench_tuft");
}

options headless_options(std::uint64_t seed) {
    options o;
    o.headless = true;
    o.seed = seed;
    o.room = "rm_maingame";
    return o;
}

// The ordinary enemies of the roster, taken in turn to fill a crowded field.
constexpr std::string_view crowd[] = {
    "enemy_boneguard", "enemy_oakder", "enemy_mushkin", "enemy_bonearcher", "enemy_slime",
    "enemy_ghoul",     "enemy_goblin", "enemy_sludger", "enemy_carbuncle",  "enemy_elfarcher",
};

}  // namespace

assets::assets() {
    build_all_sprites(sprites);
    fonts = load_fonts();
}

assets& shared_assets() {
    static assets a;
    return a;
}

world::world(assets& a, std::uint64_t seed)
    : disk_(dir_.path), sound_(make_silent_audio()), web_(make_recording_browser()), ads_([] {
          ads_script s;
          s.interactive = false;
          return s;
      }()) {
    register_bench_kinds();
    disk_.write_in_background();  // as the program does
    services svc;
    svc.sprites = &a.sprites;
    svc.fonts = &metrics_of(*a.fonts);
    svc.sound = sound_.get();
    svc.disk = &disk_;
    svc.web = web_.get();
    svc.ads = &ads_;
    svc.dialog = &dialog_;
    svc.settings = &settings_;
    svc.overlays = {&dialog_, &ads_};
    svc.poll_dialog = [this](std::vector<dialog_result>& out) {
        auto r = dialog_.take_results();
        out.insert(out.end(), r.begin(), r.end());
    };
    svc.poll_service = [this](std::vector<service_event>& out) {
        auto r = ads_.take_events();
        out.insert(out.end(), r.begin(), r.end());
    };
    g_ = std::make_unique<game>(svc, game_content().hooks(headless_options(seed)), seed);
    g_->start();
    g_->step();
}

void world::fresh_field() {
    g_->goto_room("rm_maingame");
    g_->step();
    hold_run_open();
}

void world::hold_run_open() {
    store_record& s = g_->store();
    s.next_level = 1e300;
    s.maxhp = s.hp = 1e12;
    if (run_controller* h = the_hud(*g_)) h->play.paused = false;
}

entity* world::make(std::string_view kind, double x, double y, std::string_view fallback) {
    entity* e = g_->create_named(kind, x, y);
    if (!e && !fallback.empty()) e = g_->create_named(fallback, x, y);
    return e;
}

void world::ring(std::string_view kind, int n, double r0, double r1) {
    rng& rnd = g_->random();
    for (int i = 0; i < n; ++i) {
        const double a = rnd.real(0, 2 * std::numbers::pi), r = rnd.real(r0, r1);
        make(kind, layout::tower_x + r * std::cos(a), layout::tower_y - r * std::sin(a));
    }
}

void world::scatter(std::string_view kind, int n, std::string_view fallback) {
    rng& rnd = g_->random();
    for (int i = 0; i < n; ++i) make(kind, rnd.real(0, canvas_w), rnd.real(0, canvas_h), fallback);
}

namespace {

// Gore lies still once it has flown (it lasts for thousands of steps), so a field holds
// mostly resting pieces and only the last kills' still spinning.
// The room may make its own grass when the field starts; the field holds `n` in all.
void grass(world& w, int n) {
    const kind_info* k = kinds().find("grass");
    const int there = k ? w.g().count_of(k->id) : 0;
    w.scatter("grass", std::max(0, n - there), "bench_tuft");
}

void scatter_gore(world& w, int resting, int flying) {
    const kind_info* k = kinds().find("gore");
    if (!k) return;
    w.scatter("gore", resting);
    w.g().for_each_of(k->id, [](entity& e) { e.speed = 0; });
    w.scatter("gore", flying);
}

}  // namespace

void typical_field(world& w) {
    w.fresh_field();
    w.g().store().current_stage = 5;
    grass(w, 400);
    // The room brings the plots, birds and clouds; a few days' mushrooms lie about.
    w.scatter("mushrooms", 4);
    w.scatter("mushroom_wisdom", 2);
    scatter_gore(w, 250, 50);
    // Day 5 brings bone guards and the odd oakder, strung out on their way in.
    w.ring("enemy_boneguard", 18, 150, 700);
    w.ring("enemy_oakder", 2, 300, 700);
}

void stress_field(world& w, int enemies) {
    w.fresh_field();
    w.g().store().current_stage = 500;
    grass(w, 400);
    scatter_gore(w, 5700, 300);
    w.ring("enemy_boss_golem", 1, 250, 260);
    for (int i = 0; i < enemies; ++i) w.ring(crowd[std::size_t(i) % std::size(crowd)], 1, 120, 700);
    w.ring("enemy_weapon_ranged", 100, 40, 300);
    w.ring("weapon_arrow", 100, 20, 200);
    w.scatter("effect_confetti", 500);
    w.hold_run_open();
}

void report_per_step(benchmark::State& state, double total_seconds, double budget_ms) {
    const double ms =
        total_seconds * 1000 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ms"] = ms;
    state.counters["budget_ms"] = budget_ms;
    state.counters["of_budget"] = ms / budget_ms;
    state.counters["of_frame"] = ms / frame_ms;
}

}  // namespace qv::bench
