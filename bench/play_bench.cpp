// Drawing real play: a run resumed from one of the game's late saves on a chosen day, the
// built-in player playing it, every frame drawn through the software renderer. The figures are
// the median frame and the 95th percentile, beside their budgets; and the stress field crowded
// to 2,400 enemies.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "autoplay/autoplay.h"
#include "bench_world.h"
#include "late_saves.h"

namespace qv::bench {
namespace {

constexpr int play_frames = 300;

// The frame times' median and 95th percentile, in milliseconds, beside their budgets.
void report_frames(benchmark::State& state, std::vector<double> ms, double median_budget,
                   double p95_budget) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2],
                 p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["median_ms"] = median;
    state.counters["median_budget_ms"] = median_budget;
    state.counters["p95_ms"] = p95;
    if (p95_budget > 0) state.counters["p95_budget_ms"] = p95_budget;
}

// The run of `file` resumed on `day`: the title reads the save, the main game resumes it, and
// the player plays a while (the wave comes in, towers and cards are bought) before the timing.
void draw_play(benchmark::State& state, const char* file, double day) {
    assets& a = shared_assets();
    world w(a, 7);
    w.disk().write_atomic("savegame.ini", test_support::late_save_on_day(file, int(day)));
    w.disk().flush();
    w.g().goto_room("rm_title");
    w.g().step();
    w.g().goto_room("rm_maingame");
    w.g().step();
    autoplay_player player(7);
    auto r = make_surface_renderer(a.sprites, a.fonts);
    for (int i = 0; i < 600 && !w.g().ended(); ++i) {
        player.before_step(w.g());
        w.g().step();
    }
    w.g().draw(*r);
    std::vector<double> ms;
    for (auto _ : state) {
        player.before_step(w.g());
        w.g().step();
        const double t = seconds_of([&] { w.g().draw(*r); });
        state.SetIterationTime(t);
        ms.push_back(t * 1000);
    }
    report_frames(state, std::move(ms), 1.5, 3);
    state.counters["entities"] = double(w.g().instances().size());
}

#define QV_PLAY_BENCH(name, file, day)   \
    void name(benchmark::State& state) { \
        draw_play(state, file, day);     \
    }                                    \
    BENCHMARK(name)                      \
        ->UseManualTime()                \
        ->Unit(benchmark::kMillisecond)  \
        ->Iterations(play_frames)        \
        ->Repetitions(3)                 \
        ->ReportAggregatesOnly(true)

QV_PLAY_BENCH(bm_draw_play_day1, "day060.ini", 1);
QV_PLAY_BENCH(bm_draw_play_day10, "day060.ini", 10);
QV_PLAY_BENCH(bm_draw_play_day50, "day060.ini", 50);
QV_PLAY_BENCH(bm_draw_play_day150, "day150.ini", 150);
QV_PLAY_BENCH(bm_draw_play_day400, "day400.ini", 400);

// The stress field with eight times its enemies, drawn as bm_draw_stress_field draws its own.
void bm_draw_stress_2400_enemies(benchmark::State& state) {
    assets& a = shared_assets();
    world w(a);
    auto r = make_surface_renderer(a.sprites, a.fonts);
    stress_field(w, 2400);
    w.g().step();
    w.g().draw(*r);
    std::vector<double> ms;
    long long since = 0;
    for (auto _ : state) {
        if (++since > 120) stress_field(w, 2400), since = 0;
        w.g().step();
        const double t = seconds_of([&] { w.g().draw(*r); });
        state.SetIterationTime(t);
        ms.push_back(t * 1000);
    }
    report_frames(state, std::move(ms), 8, 0);
    state.counters["entities"] = double(w.g().instances().size());
}
BENCHMARK(bm_draw_stress_2400_enemies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qv::bench
