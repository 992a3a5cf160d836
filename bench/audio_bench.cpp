// How long the game takes to synthesise its sounds. Everything is made at start-up (the music
// on a background thread), so the whole set has to stay well inside a blink.
#include <benchmark/benchmark.h>

#include "assets/sound_data.h"

namespace {

void render_all(const std::vector<std::string>& names, benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            qv::pcm p = qv::render_sound(name);
            samples += p.samples.size();
            benchmark::DoNotOptimize(p.samples.data());
        }
    }
    state.counters["audio_seconds_per_s"] = benchmark::Counter(
        static_cast<double>(samples) / qv::audio_rate, benchmark::Counter::kIsRate);
}

void bm_render_all_effects(benchmark::State& state) {
    render_all(qv::sound_names(), state);
}
void bm_render_all_music(benchmark::State& state) {
    render_all(qv::music_names(), state);
}
void bm_render_everything(benchmark::State& state) {
    std::vector<std::string> names = qv::sound_names();
    names.insert(names.end(), qv::music_names().begin(), qv::music_names().end());
    render_all(names, state);
}

}  // namespace

BENCHMARK(bm_render_all_effects)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_render_all_music)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_render_everything)->Unit(benchmark::kMillisecond);
