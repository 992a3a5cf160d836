// A game on test services with the real sprites (collisions depend on their boxes), every
// kind registered, a fresh state record, and sound that counts what was played.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/sprite_bank.h"
#include "combat/tower.h"
#include "content.h"
#include "platform/recording_renderer.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/runtime_fixture.h"
#include "state/fields.h"

namespace qv::test {

inline const sprite_bank& battle_sprites() {
    static const sprite_bank bank = [] {
        sprite_bank b;
        build_all_sprites(b);
        return b;
    }();
    return bank;
}

struct battle_fixture {
    estimated_metrics fonts;
    recording_audio sound;
    std::unique_ptr<game> g;

    explicit battle_fixture(std::uint64_t seed = 1) {
        register_content();
        services svc;
        svc.sprites = &battle_sprites();
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, game_hooks{}, seed);
        start_store(g->store());
    }
    store_record& s() { return g->store(); }

    // A run controller in play whose day cycle is held still, so nothing spawns or ends the
    // day behind the test's back.
    hud& run_in_play() {
        hud& h = g->create<hud>(0, 0);
        h.timer[hud::tick_timer] = -1;
        h.spawn = 0;
        h.spawnBoss = 0;
        return h;
    }
    tower& place_tower(double x = 240, double y = 330) { return g->create<tower>(x, y); }

    template <class T>
    T& make(double x, double y) {
        return g->create<T>(x, y);
    }
    entity* make_named(std::string_view kind, double x, double y) {
        return g->create_named(kind, x, y);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) g->step();
    }
    int count_named(std::string_view kind) {
        const kind_info* k = kinds().find(kind);
        return k ? g->count_of(k->id) : 0;
    }
    template <class T>
    T* first_named(std::string_view kind) {
        const kind_info* k = kinds().find(kind);
        return k ? static_cast<T*>(g->first_of(k->id)) : nullptr;
    }
};

}  // namespace qv::test
