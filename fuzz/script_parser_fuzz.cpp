// Feeds arbitrary bytes to the script reader as if they were a --script file: a bad script is
// refused with the number of a line it has and a reason, never a crash; a good one comes back
// in step order with sound counts, and playing it into a game (steps far apart, holds of any
// length) never overflows a step number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content.h"
#include "fuzz_kit.h"
#include "platform/recording_renderer.h"
#include "runtime/game.h"
#include "runtime/script.h"

namespace {

using qv_fuzz::check;
using qv_fuzz::lines_in;

class quiet_audio : public qv::audio {
  public:
    void play(std::string_view, bool) override {}
    bool is_playing(std::string_view) const override { return false; }
    void stop(std::string_view) override {}
    void stop_all() override {}
    void set_gain(qv::audio_group, double, int) override {}
    double gain(qv::audio_group) const override { return 1; }
    void update() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    qv::script_error err;
    auto events = qv::parse_script(text, err);
    if (!events) {
        check(err.line >= 1 && err.line <= lines_in(text) && !err.why.empty());
        return 0;
    }
    long long last = 0;
    for (const qv::script_event& e : *events) {
        check(e.step >= last && e.line >= 1 && e.line <= lines_in(text));
        last = e.step;
        using V = qv::script_event::verb;
        if (e.v == V::hold || e.v == V::keyhold) check(e.n >= 1);
        if (e.v == V::key || e.v == V::keyhold) check(!e.word.empty() && e.word.size() <= 16);
    }

    // Every @kind must be one of the game's kinds, as the program checks before it runs.
    static const bool registered = (qv::register_content(), true);
    (void)registered;
    if (!qv::check_script_kinds(*events, err)) {
        check(err.line >= 1 && err.line <= lines_in(text) && !err.why.empty());
        return 0;
    }

    // Play the script at the steps it names, as the loop would reach them.
    static qv::sprite_bank sprites;
    static qv::estimated_metrics fonts;
    static quiet_audio sound;
    qv::services svc;
    svc.sprites = &sprites;
    svc.fonts = &fonts;
    svc.sound = &sound;
    qv::game g(svc, {}, 1);
    g.start();
    qv::script_player player(*events);
    int answers = 0;
    auto answer = [&](const std::string&) { ++answers; };
    // No run gets anywhere near a trillion steps (about 500 years at 60 a second), so later
    // events are never due; holds and key holds of any length still are.
    constexpr long long far_step = 1'000'000'000'000;
    int played = 0;
    long long now = 0;
    for (const qv::script_event& e : *events) {
        if (e.step > far_step || ++played > 64) break;
        now = e.step;
        player.feed(g, now, answer);
        g.step();
    }
    player.feed(g, now + 1, answer);
    return 0;
}
