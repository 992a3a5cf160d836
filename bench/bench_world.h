// The game as the program runs it headless, for the benchmarks: every kind and room, the real
// start-up hooks, silent audio, a save folder of its own, and fields built by kind name.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "assets/sprite_bank.h"
#include "content.h"
#include "platform/backend.h"
#include "runtime/game.h"
#include "services/ads_service.h"
#include "services/text_dialog.h"
#include "storage/settings.h"
#include "storage/storage.h"

namespace qv::bench {

// One step of the game at 60 steps a second.
constexpr double frame_ms = 1000.0 / 60;

// A folder under the system's temporary directory, removed with everything in it.
struct temp_dir {
    std::filesystem::path path;
    temp_dir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~temp_dir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// What the program builds before its first step: sprites, fonts and the sound effects.
struct assets {
    sprite_bank sprites;
    std::shared_ptr<font_set> fonts;
    assets();
};
// Built once and shared by every benchmark that does not measure the building itself.
assets& shared_assets();

class world {
  public:
    explicit world(assets& a, std::uint64_t seed = 1);
    game& g() { return *g_; }
    storage& disk() { return disk_; }
    // Starts the main game room afresh: the run controller, the tower, the obstacles.
    void fresh_field();
    // A live instance of `kind` at (x, y), or of `fallback` when the game has no such kind.
    entity* make(std::string_view kind, double x, double y, std::string_view fallback = {});
    // `n` instances of `kind` on a ring of radius r0 to r1 around the tower.
    void ring(std::string_view kind, int n, double r0, double r1);
    // `n` instances of `kind` anywhere on the field.
    void scatter(std::string_view kind, int n, std::string_view fallback = {});
    // Keeps the run going however the field goes: no level-up overlay, no fallen tower.
    void hold_run_open();

  private:
    temp_dir dir_;
    storage disk_;
    std::unique_ptr<audio> sound_;
    std::unique_ptr<browser> web_;
    ads_service ads_;
    text_dialog dialog_;
    release_settings settings_;
    std::unique_ptr<game> g_;
};

// The day-5 field of an ordinary run: its wave on the way in, the farm and its life (400
// grass, 24 plots, birds, clouds, mushrooms) and a few hundred gore.
void typical_field(world& w);
// The busiest field the game should meet: a day-500 boss, 300 enemies, 200 projectiles,
// 6,000 gore pieces, 500 confetti and 400 grass tufts; `enemies` to crowd it further.
void stress_field(world& w, int enemies = 300);

// Sets the counters every per-step benchmark reports: milliseconds a step, the budget, and
// the share of the 16.67 ms frame.
void report_per_step(benchmark::State& state, double total_seconds, double budget_ms);

// Wall time of one call, for benchmarks with manual timing.
template <class F>
double seconds_of(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace qv::bench
