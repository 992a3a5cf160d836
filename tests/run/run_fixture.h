// A main game screen on test services: the game's own kinds, stand-ins under the names of the
// battle's kinds that are not in the game yet, a sound log and an advert stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/groups.h"
#include "content.h"
#include "platform/recording_renderer.h"
#include "run/hud.h"
#include "run/wave_gen.h"
#include "runtime/game.h"
#include "runtime/runtime_fixture.h"
#include "runtime/store.h"
#include "services/ads_service.h"
#include "shared/run_rules.h"
#include "state/fields.h"
#include "storage/storage.h"

namespace qv::test {

// One stand-in class per name, so each gets a kind id of its own.
template <int N>
class stand_in_enemy : public def_enemy {};
class stand_in_wagon : public entity {};

template <int... N>
void add_stand_in_enemies(const std::vector<std::string>& names, std::integer_sequence<int, N...>) {
    ((kinds().find(names[N]) ? void() : kinds().add<stand_in_enemy<N>, def_enemy>(names[N])), ...);
}

// The kinds wave generation brings in: ten ordinary kinds, then the ten bosses.
inline std::vector<std::string> enemy_names() {
    std::vector<std::string> names;
    for (const wave_rule& r : wave_rules()) names.emplace_back(r.kind);
    for (const boss_try& b : boss_tries()) names.emplace_back(b.kind);
    return names;
}

inline void register_for_run_tests() {
    register_content();
    if (!kinds().find("def_enemy")) kinds().add_group<def_enemy, entity>("def_enemy");
    add_stand_in_enemies(enemy_names(), std::make_integer_sequence<int, 20>());
    if (!kinds().find("merchant_wagon")) kinds().add<stand_in_wagon, entity>("merchant_wagon");
}

inline int count_named(game& g, std::string_view name) {
    kind_id k = run::kind_named(name);
    return k < 0 ? 0 : g.count_of(k);
}

struct run_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    recording_audio sound;
    ads_service ads;
    std::unique_ptr<game> g;

    // With a folder, the game saves into it as it would on the phone.
    explicit run_fixture(std::uint64_t seed = 1, storage* disk = nullptr) : ads(quick_ads()) {
        register_for_run_tests();
        for (const char* name : {"spr_active_item", "spr_show_gold", "spr_show_gem",
                                 "spr_chest_endgame", "spr_btn_home", "spr_btn_abandon_run"})
            sprites.add(square_sprite(name, 32));
        ads.set_interstitial_unit("unit-test");
        ads.init();
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.ads = &ads;
        svc.disk = disk;
        svc.overlays = {&ads};
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, game_hooks{}, seed);
        start_store(g->store());
    }
    static ads_script quick_ads() {
        ads_script s;
        s.interactive = false;
        s.load_delay_steps = 5;
        return s;
    }
    store_record& s() { return g->store(); }
    // The run controller on its own, as the screen would make it first.
    hud& make_hud() { return g->create<hud>(0, 0); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) g->step();
    }
    void tap(double x, double y) {
        g->queue_input({raw_input::kind::press, x, y, {}, {}});
        g->step();
        g->queue_input({raw_input::kind::release, x, y, {}, {}});
        g->step();
    }
    // Ends the day's wave so that the next ticks are dusk.
    static void wave_done(hud& h) { h.spawn = 0, h.spawnBoss = 0; }
};

}  // namespace qv::test
