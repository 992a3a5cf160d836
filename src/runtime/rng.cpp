// The clock-based seed of the game's random generator (a --seed run never calls it).
#include <chrono>

#include "runtime/rng.h"

namespace qv {
namespace {

// SplitMix64's finaliser: spreads every input bit over the whole result.
std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t rng::clock_seed() {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::uint64_t device = 0;
    try {
        std::random_device rd;
        device = (std::uint64_t(rd()) << 32) ^ rd();
    } catch (...) {
        // No entropy source on this machine: the clock alone still varies between runs.
    }
    return mix64(std::uint64_t(ticks) ^ mix64(device + 0x9E3779B97F4A7C15ull));
}

}  // namespace qv
