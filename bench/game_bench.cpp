// What a phone feels of the game: the save written on every tick of a run (and the one that
// must cost nothing when nothing changed), the load, the start-up to the first drawn frame,
// one step of an ordinary and of the busiest field (and of the busiest with four times the
// enemies), drawing both fields (and the ordinary one into a large window with no graphics
// card), entering the home menu and the main game, and how fast the built-in player gets
// through a headless run. Each figure stands beside its budget; per-step figures also as a
// share of the 16.67 ms frame.
#include <sys/stat.h>
#include <fstream>
#include <iterator>

#include "assets/sound_data.h"
#include "autoplay/autoplay.h"
#include "bench_world.h"
#include "platform/audio.h"
#include "runtime/store.h"
#include "shared/game_save.h"

namespace qv::bench {
namespace {

// Identity of the save file: a write goes through a new file renamed over the old one.
struct file_id {
    ino_t ino = 0;
    long long mtime_ns = 0;
    bool operator==(const file_id&) const = default;
};

file_id id_of_file(const std::filesystem::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return {};
    return {st.st_ino, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// What a save costs the frame: the text, handed to the background writer. The writer's own
// time (write, sync, rename) is waited for outside the timing, as the saves of a run come
// three steps apart, and shown as disk_ms.
void bm_save_changed(benchmark::State& state) {
    world w(shared_assets());
    double total = 0, disk = 0;
    for (auto _ : state) {
        w.g().store().gold += 1;  // every tick of a run changes something, as gold comes in
        const double t = seconds_of([&] { save_game(w.g()); });
        state.SetIterationTime(t);
        total += t;
        disk += seconds_of([&] { w.disk().flush(); });
    }
    report_per_step(state, total, 0.05);
    state.counters["disk_ms"] =
        disk * 1000 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(bm_save_changed)->UseManualTime()->Unit(benchmark::kMicrosecond);

void bm_save_unchanged(benchmark::State& state) {
    world w(shared_assets());
    save_game(w.g());
    w.disk().flush();
    const auto file = w.disk().dir() / "savegame.ini";
    file_id before = id_of_file(file);
    double total = 0, writes = 0;
    for (auto _ : state) {
        const double t = seconds_of([&] { save_game(w.g()); });
        state.SetIterationTime(t);
        total += t;
        w.disk().flush();
        w.g().goto_room("rm_title");  // the title reads the save as it opens
        const file_id now = id_of_file(file);
        if (!(now == before)) ++writes, before = now;
    }
    report_per_step(state, total, 0.05);
    state.counters["writes"] = writes;
    state.counters["writes_budget"] = 0;
}
BENCHMARK(bm_save_unchanged)->UseManualTime()->Unit(benchmark::kMicrosecond);

void bm_load(benchmark::State& state) {
    world w(shared_assets());
    w.g().store().gold = 12345.5;
    save_game(w.g());
    w.disk().flush();
    double total = 0;
    for (auto _ : state) {
        const double t = seconds_of([&] { load_game(w.g()); });
        state.SetIterationTime(t);
        total += t;
    }
    report_per_step(state, total, 0.2);
}
BENCHMARK(bm_load)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same two without the disk: what building and reading the text costs by itself, so
// the rest of a save or load is the file system's (the write syncs the file and its folder).
void bm_save_text_only(benchmark::State& state) {
    world w(shared_assets());
    for (auto _ : state) {
        w.g().store().gold += 1;
        benchmark::DoNotOptimize(save_game_text(w.g().store()));
    }
}
BENCHMARK(bm_save_text_only)->Unit(benchmark::kMicrosecond);

void bm_load_text_only(benchmark::State& state) {
    world w(shared_assets());
    const std::string text = save_game_text(w.g().store());
    for (auto _ : state) load_game_from_text(w.g().store(), text);
}
BENCHMARK(bm_load_text_only)->Unit(benchmark::kMicrosecond);

// Sprites built, fonts loaded, sound effects rendered, the game started and one frame drawn.
void bm_startup_to_first_frame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const double t = seconds_of([&] {
            assets a;
            std::size_t samples = 0;
            for (const std::string& name : sound_names())
                if (group_of(name) == audio_group::sfx)
                    samples += render_sound(name).samples.size();
            benchmark::DoNotOptimize(samples);
            world w(a);
            auto r = make_surface_renderer(a.sprites, a.fonts);
            w.g().draw(*r);
        });
        state.SetIterationTime(t);
        total += t;
    }
    report_per_step(state, total, 250);
}
BENCHMARK(bm_startup_to_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Steps of a field, built afresh every `rebuild` steps (outside the timing) so that the
// field stays as busy as it was built: enemies die and gore fades as the steps go.
void step_field(benchmark::State& state, void (*build)(world&), int rebuild, double budget) {
    world w(shared_assets());
    double total = 0, entities = 0;
    long long since = rebuild;
    for (auto _ : state) {
        if (since++ >= rebuild) {
            build(w);
            since = 1;
            entities = double(w.g().instances().size());
        }
        const double t = seconds_of([&] { w.g().step(); });
        state.SetIterationTime(t);
        total += t;
    }
    report_per_step(state, total, budget);
    state.counters["entities"] = entities;
}

// Entering the main game: the room's build (tower, obstacles, 24 plots, trees, 400 tufts,
// birds and clouds) and its first two steps, in which the plots appear and the grass finds
// its places. The budget is one frame.
void bm_enter_maingame(benchmark::State& state) {
    world w(shared_assets());
    double total = 0;
    for (auto _ : state) {
        const double t = seconds_of([&] {
            w.g().goto_room("rm_maingame");
            w.g().step();
            w.g().step();
        });
        state.SetIterationTime(t);
        total += t;
    }
    report_per_step(state, total, frame_ms);
}
BENCHMARK(bm_enter_maingame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void bm_step_typical_day5(benchmark::State& state) {
    step_field(state, typical_field, 120, 0.05);
}
BENCHMARK(bm_step_typical_day5)->UseManualTime()->Unit(benchmark::kMicrosecond);

void bm_step_stress_field(benchmark::State& state) {
    step_field(
        state, [](world& w) { stress_field(w); }, 60, 0.5);
}
BENCHMARK(bm_step_stress_field)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The stress field with `times` its enemies, beside the plain one measured in the same run:
// a step may cost at most `times` as much, so crowding grows the step no faster than the
// crowd. `ratio` is the figure; its budget is `times`.
void step_crowded(benchmark::State& state, int times) {
    world plain(shared_assets()), crowded(shared_assets());
    double t1 = 0, tn = 0;
    long long since = 60;
    for (auto _ : state) {
        if (since++ >= 60) {
            stress_field(plain);
            stress_field(crowded, 300 * times);
            since = 1;
        }
        t1 += seconds_of([&] { plain.g().step(); });
        const double t = seconds_of([&] { crowded.g().step(); });
        state.SetIterationTime(t);
        tn += t;
    }
    report_per_step(
        state, tn,
        times * t1 * 1000 / double(std::max<benchmark::IterationCount>(1, state.iterations())));
    state.counters["ratio"] = tn / t1;
    state.counters["ratio_budget"] = times;
}

void bm_step_stress_4x_enemies(benchmark::State& state) {
    step_crowded(state, 4);
}
BENCHMARK(bm_step_stress_4x_enemies)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 2,400 enemies: the step with eight times the crowd should stay within eight times the
// plain step, though the pairs of enemies pushing each other apart grow faster than the crowd.
void bm_step_stress_8x_enemies(benchmark::State& state) {
    step_crowded(state, 8);
}
BENCHMARK(bm_step_stress_8x_enemies)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Drawing a field in play: a step, then its frame, every iteration (only the frame timed), so
// what moves, lands and fades is drawn as the game would draw it. One frame is drawn first,
// untimed: a running game has long made its turned frames and text.
void draw_field(benchmark::State& state, void (*build)(world&), std::unique_ptr<renderer> r,
                double budget) {
    world w(shared_assets());
    build(w);
    w.g().step();
    w.g().draw(*r);
    double total = 0;
    long long since = 0;
    for (auto _ : state) {
        if (++since > 120) build(w), since = 0;  // keep the field as busy as it was built
        w.g().step();
        const double t = seconds_of([&] { w.g().draw(*r); });
        state.SetIterationTime(t);
        total += t;
    }
    report_per_step(state, total, budget);
    state.counters["entities"] = double(w.g().instances().size());
}

void bm_draw_stress_field(benchmark::State& state) {
    assets& a = shared_assets();
    draw_field(
        state, [](world& w) { stress_field(w); }, make_surface_renderer(a.sprites, a.fonts), 4);
}
BENCHMARK(bm_draw_stress_field)->UseManualTime()->Unit(benchmark::kMillisecond);

void bm_draw_typical_field(benchmark::State& state) {
    assets& a = shared_assets();
    draw_field(state, typical_field, make_surface_renderer(a.sprites, a.fonts), 3);
}
BENCHMARK(bm_draw_typical_field)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 1080x1920 window with no graphics card: SDL's software renderer draws the window.
void bm_draw_typical_software_window(benchmark::State& state) {
    draw_field(state, typical_field,
               make_software_window_surface(shared_assets().fonts, 1080, 1920), 8);
}
BENCHMARK(bm_draw_typical_software_window)->UseManualTime()->Unit(benchmark::kMillisecond);

// A change of screen: the step that leaves one screen and builds the next, and the first
// frame drawn of it, together within one frame. The save the home menu makes on opening is
// the background writer's; it is waited for outside the timing.
void enter_room(benchmark::State& state, const char* from, const char* to) {
    assets& a = shared_assets();
    world w(a);
    auto r = make_surface_renderer(a.sprites, a.fonts);
    double total = 0;
    for (auto _ : state) {
        w.g().goto_room(from);
        w.g().step();
        w.g().goto_room(to);
        const double t = seconds_of([&] {
            w.g().step();
            w.g().draw(*r);
        });
        state.SetIterationTime(t);
        total += t;
        w.disk().flush();
        w.g().goto_room("rm_title");  // the title reads the save as it opens
    }
    report_per_step(state, total, frame_ms);
}

void bm_enter_home_menu(benchmark::State& state) {
    enter_room(state, "rm_maingame", "rm_menu_home");
}
BENCHMARK(bm_enter_home_menu)->UseManualTime()->Unit(benchmark::kMillisecond);

void bm_enter_main_game(benchmark::State& state) {
    enter_room(state, "rm_menu_home", "rm_maingame");
}
BENCHMARK(bm_enter_main_game)->UseManualTime()->Unit(benchmark::kMillisecond);

// 20,000 steps of the built-in player's headless play, from the save text `save` (none: a
// fresh start); reports the steps a second beside their budget and the day it reached.
void autoplay_rate(benchmark::State& state, const std::string& save) {
    constexpr long long steps = 20000;
    double total = 0, day = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world w(shared_assets(), 3);
        if (!save.empty()) {
            w.disk().write_atomic("savegame.ini", save);
            w.disk().flush();
            w.g().goto_room("rm_title");  // the title reads the save as it opens
        }
        autoplay_player player(3);
        state.ResumeTiming();
        total += seconds_of([&] {
            for (long long i = 0; i < steps && !w.g().ended(); ++i) {
                player.before_step(w.g());
                w.g().step();
            }
        });
        day = w.g().store().current_stage;
    }
    const double rate = double(steps) * double(state.iterations()) / total;
    state.counters["steps_per_s"] = rate;
    state.counters["budget_steps_per_s"] = 20000;
    state.counters["of_budget"] = 20000 / rate;
    state.counters["day_reached"] = day;
}

// The built-in player's headless run, as the soak and balance checks use it.
void bm_autoplay_throughput(benchmark::State& state) {
    autoplay_rate(state, "");
}
BENCHMARK(bm_autoplay_throughput)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same late in the game: a run resumed on day 149 from the soak's save, with the player's
// late-game choices (a shop of large prices, a field of strong enemies, bosses) to make.
void bm_autoplay_late_throughput(benchmark::State& state) {
    std::ifstream in(QV_LATE_SAVE);
    autoplay_rate(
        state, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
BENCHMARK(bm_autoplay_late_throughput)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qv::bench
