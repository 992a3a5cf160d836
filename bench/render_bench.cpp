// How long the software surface renderer takes for a busy frame (screenshots, the gallery)
// and how dear text is when its texture must be made afresh, as for a counter that changes.
#include <benchmark/benchmark.h>

#include <string>

#include "assets/sprite_bank.h"
#include "platform/backend.h"
#include "platform/baked_fonts.h"

namespace {

struct scene {
    qv::sprite_bank bank;
    std::unique_ptr<qv::surface_renderer> r;
    scene() {
        qv::build_all_sprites(bank);
        r = qv::make_surface_renderer(bank, qv::load_fonts());
    }
};

scene& shared_scene() {
    static scene s;
    return s;
}

// About what a crowded day looks like: the field, a hundred and fifty sprites, panels,
// health bars and forty labels.
void bm_busy_frame(benchmark::State& state) {
    scene& s = shared_scene();
    const auto& all = s.bank.all();
    qv::text_style label;
    label.colors = qv::gradient::vertical({255, 255, 255, 255}, {192, 192, 192, 255});
    for (auto _ : state) {
        qv::renderer& r = *s.r;
        r.begin_frame({60, 120, 60, 255});
        for (int i = 0; i < 150 && !all.empty(); ++i) {
            qv::sprite_draw d;
            d.x = (i * 37) % 480;
            d.y = (i * 53) % 800;
            d.angle = i % 7 == 0 ? i * 3.0 : 0;
            d.xscale = i % 5 == 0 ? -1 : 1;
            r.sprite(*all[std::size_t(i) % all.size()], d);
        }
        for (int i = 0; i < 30; ++i) {
            double x = (i * 61) % 400, y = (i * 97) % 760;
            r.rect(x, y, x + 60, y + 8, qv::gradient::vertical({255, 0, 0, 255}, {120, 0, 0, 255}),
                   0.9, false);
            r.rect(x, y, x + 60, y + 8, qv::gradient::solid({0, 0, 0, 255}), 1, true);
        }
        for (int i = 0; i < 40; ++i)
            r.text((i * 41) % 400, (i * 71) % 780, "Attack Speed " + std::to_string(i % 8), label);
        r.circle(240, 400, 120, {255, 255, 255, 255}, 0.5, true);
        r.end_frame();
    }
}
BENCHMARK(bm_busy_frame)->Unit(benchmark::kMillisecond);

void bm_fresh_text(benchmark::State& state) {
    scene& s = shared_scene();
    qv::text_style st;
    st.font = qv::font_id::med_hud;
    long long n = 0;
    for (auto _ : state) s.r->text(10, 10, std::to_string(++n) + " gold", st);
    s.r->end_frame();
}
BENCHMARK(bm_fresh_text)->Unit(benchmark::kMicrosecond);


// The web build's fonts: reading the baked bytes, and unpacking one scale's images of every face,
// as the first line drawn in each face at that scale does.
void bm_unpack_baked_fonts(benchmark::State& state) {
    std::shared_ptr<qv::font_set> fonts = qv::load_fonts();
    if (!fonts->has_truetype()) return state.SkipWithError("the TrueType fonts are not installed");
    std::vector<qv::baked_face> baked;
    for (int f = 0; f < int(qv::font_id::count); ++f)
        baked.push_back(qv::bake_face(*fonts, qv::font_id(f)));
    const std::string bytes = qv::encode_faces(baked);
    const std::size_t scale = std::size_t(state.range(0));
    for (auto _ : state) {
        std::vector<qv::baked_face> faces;
        qv::decode_faces(bytes, faces);
        for (const qv::baked_face& f : faces) benchmark::DoNotOptimize(f.ink(scale).data());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(bm_unpack_baked_fonts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
