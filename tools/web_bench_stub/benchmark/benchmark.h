// The little of Google Benchmark that bench/bench_world.h names, for building the benchmark
// world where the library is not available (the web build's stress_steps). Measures nothing.
#pragma once

#include <map>
#include <string>

namespace benchmark {

using IterationCount = long long;

class State {
  public:
    IterationCount iterations() const { return 1; }
    std::map<std::string, double> counters;
};

}  // namespace benchmark
