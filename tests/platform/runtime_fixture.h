// A game on test services: a small sprite bank, estimated font metrics, no sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/game.h"
#include "platform/recording_renderer.h"

namespace qv::test {

// Keeps no state: a sound is reported as not playing even right after a looping play, and the gain
// stays 1 whatever set_gain was given.
class null_audio : public audio {
public:
    void play(std::string_view, bool) override {}
    bool is_playing(std::string_view) const override { return false; }
    void stop(std::string_view) override {}
    void stop_all() override {}
    void set_gain(audio_group, double, int) override {}
    double gain(audio_group) const override { return 1; }
    void update() override {}
};

// A 16x16 sprite with its origin at the centre and a full box.
inline sprite_def square_sprite(std::string name, int size = 16) {
    sprite_def s;
    s.name = std::move(name);
    s.width = s.height = size;
    // Whole-number halving: 16 gives 8, and an odd size such as 5 gives 2.
    s.xorig = s.yorig = size / 2;
    // The box's far edges are inclusive, so size 16 spans 0 to 15.
    s.box = {0, 0, size - 1, size - 1};
    s.frames.emplace_back(size, size);
    return s;
}

struct runtime_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    null_audio sound;
    // Declared last so that it is destroyed first, while the bank, fonts and sound it was given
    // pointers to still exist.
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
    // Only queues the press at that point; no step runs here, so a test calls steps afterwards to
    // move the game on.
    void press(double x, double y) { g->queue_input({raw_input::kind::press, x, y, {}, {}}); }
    void release(double x, double y) { g->queue_input({raw_input::kind::release, x, y, {}, {}}); }
};

}  // namespace qv::test
