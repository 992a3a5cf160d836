// Times the benchmarks' stress field stepping, the same way on the desktop and in the web
// build (run under node), so the web test can set the two side by side: the field is built
// afresh every 60 steps, as in make bench, and the mean time of a step is printed as
// "stress_ms_per_step=X". Usage: stress_steps [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench_world.h"

int main(int argc, char** argv) {
    using namespace qv::bench;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    world w(shared_assets());
    double total = 0;
    long long steps = 0;
    for (int r = 0; r < rounds; ++r) {
        stress_field(w);
        for (int i = 0; i < 60; ++i, ++steps) total += seconds_of([&] { w.g().step(); });
    }
    std::printf("stress_ms_per_step=%.4f\n", total * 1000 / double(steps));
    return 0;
}
