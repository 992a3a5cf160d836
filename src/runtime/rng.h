// The game's random numbers: one generator, seeded from the clock or from --seed.
#pragma once

#include <cstdint>
#include <random>

namespace qv {

class rng {
public:
    explicit rng(std::uint64_t seed = 0) : eng_(seed) {}
    void seed(std::uint64_t s) { eng_.seed(s); }
    static std::uint64_t clock_seed();

    // Uniform real in [a, b).
    double real(double a, double b) {
        return a + (b - a) * std::uniform_real_distribution<double>(0.0, 1.0)(eng_);
    }
    // Uniform whole number in [a, b], both ends included.
    std::int64_t whole(std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(eng_);
    }
    // Index of one of n entries, each equally likely (n > 0).
    std::size_t choose(std::size_t n) { return std::size_t(whole(0, std::int64_t(n) - 1)); }
    // A chance of p percent: a draw from [0, 100) below p.
    bool chance(double percent) { return real(0, 100) < percent; }

private:
    std::mt19937_64 eng_;
};

}  // namespace qv
