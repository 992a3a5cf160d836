// How long speaking a language first takes: set_language unpacks the English texts (once a
// program) and the language's translations (once a language), which the player waits for when
// the game starts in a language or a tap on the Language list changes it.
#include <benchmark/benchmark.h>

#include <string_view>

#include "platform/catalogue_pack.h"
#include "platform/language.h"

namespace {

std::string_view table() {
    return {reinterpret_cast<const char*>(qv::packed_catalogues), qv::packed_catalogues_size};
}

// The English texts and one language, as the first set_language of a program unpacks them.
void bm_unpack_first_language(benchmark::State& state) {
    const std::string_view code = qv::compiled_catalogues[state.range(0)].code;
    for (auto _ : state) {
        const std::string english = qv::unpack_english(table());
        qv::unpacked_language u;
        benchmark::DoNotOptimize(qv::unpack_language(table(), english, code, u));
    }
    state.SetLabel(std::string(code));
}

// Another language once the English texts are unpacked.
void bm_unpack_another_language(benchmark::State& state) {
    const std::string_view code = qv::compiled_catalogues[state.range(0)].code;
    const std::string english = qv::unpack_english(table());
    for (auto _ : state) {
        qv::unpacked_language u;
        benchmark::DoNotOptimize(qv::unpack_language(table(), english, code, u));
    }
    state.SetLabel(std::string(code));
}

void each_language(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < qv::compiled_catalogue_count; ++i) b->Arg(long(i));
}

}  // namespace

BENCHMARK(bm_unpack_first_language)->Apply(each_language)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_unpack_another_language)->Apply(each_language)->Unit(benchmark::kMillisecond);
