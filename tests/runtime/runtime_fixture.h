// A game on test services: a small sprite bank, estimated font metrics, no sound.
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/recording_renderer.h"
#include "runtime/game.h"

namespace qv::test {

// Plays nothing, but keeps every sound asked for, so tests can count them; a test marks a
// sound as still sounding through `playing`.
class recording_audio : public audio {
  public:
    struct played {
        std::string name;
        bool loop;
    };
    std::vector<played> log;
    std::set<std::string, std::less<>> playing;
    int stops = 0;
    void play(std::string_view s, bool loop) override { log.push_back({std::string(s), loop}); }
    bool is_playing(std::string_view s) const override { return playing.count(s) > 0; }
    void stop(std::string_view) override {}
    void stop_all() override { ++stops; }
    void set_gain(audio_group, double, int) override {}
    double gain(audio_group) const override { return 1; }
    void update() override {}
    int count(std::string_view s) const {
        return int(
            std::count_if(log.begin(), log.end(), [&](const played& p) { return p.name == s; }));
    }
};

// A 16x16 sprite with its origin at the centre and a full box.
inline sprite_def square_sprite(std::string name, int size = 16) {
    sprite_def s;
    s.name = std::move(name);
    s.width = s.height = size;
    s.xorig = s.yorig = size / 2;
    s.box = {0, 0, size - 1, size - 1};
    s.frames.emplace_back(size, size);
    return s;
}

struct runtime_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    recording_audio sound;
    std::unique_ptr<game> g;

    explicit runtime_fixture(game_hooks hooks = {}) {
        sprites.add(square_sprite("spr_square"));
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, std::move(hooks), 1);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) g->step();
    }
    void press(double x, double y) { g->queue_input({raw_input::kind::press, x, y, {}, {}}); }
    void release(double x, double y) { g->queue_input({raw_input::kind::release, x, y, {}, {}}); }
};

}  // namespace qv::test
