// A game with the whole content registered, a run controller that only holds its flags,
// sound that remembers what was played, and helpers to press and hold at a point.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content.h"
#include "platform/recording_renderer.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "runtime/runtime_fixture.h"
#include "runtime/store.h"

namespace qv::test {

// The run controller's flags without its day cycle, saves or field life.
class quiet_hud : public hud {
  public:
    void on_create() override {}
    void on_step() override {}
    void on_timer(int) override {}
    void on_late_draw(renderer&) override {}
};

inline void register_test_kinds() {
    static bool done = false;
    if (done) return;
    done = true;
    register_content();
    kinds().add<quiet_hud, hud>("test_quiet_hud");
}

struct upgrades_fixture {
    sprite_bank sprites;
    estimated_metrics fonts;
    recording_audio sound;
    std::unique_ptr<game> g;
    hud* run = nullptr;

    explicit upgrades_fixture(std::uint64_t seed = 1) {
        register_test_kinds();
        sprites.add(square_sprite("spr_square"));
        services svc;
        svc.sprites = &sprites;
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.keep_freed = true;
        g = std::make_unique<game>(svc, game_hooks{}, seed);
        run = &g->create<quiet_hud>(0, 0);
    }
    store_record& s() { return g->store(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) g->step();
    }
    void press(double x, double y) { g->queue_input({raw_input::kind::press, x, y, {}, {}}); }
    void release(double x, double y) { g->queue_input({raw_input::kind::release, x, y, {}, {}}); }
    // A tap on an entity's centre: pressed in one step, released in the next.
    void tap(const entity& e) {
        const double x = e.x, y = e.y;
        press(x, y);
        steps(1);
        release(x, y);
        steps(1);
    }
    // True when the frame draws `text` in `colour` with its black shadow 2 pixels right and down.
    bool shadowed(const std::vector<draw_call>& calls, const std::string& text, rgba colour) {
        for (const draw_call& c : calls) {
            if (c.k != draw_call::what::text || c.name != text || c.colors.tl != colour) continue;
            for (const draw_call& d : calls)
                if (d.k == draw_call::what::text && d.name == text &&
                    d.colors.tl == rgba{0, 0, 0, 255} && d.x1 == c.x1 + 2 && d.y1 == c.y1 + 2)
                    return true;
        }
        return false;
    }
    std::vector<draw_call> frame() {
        recording_renderer r(fonts);
        g->draw(r);
        return r.calls();
    }
};

}  // namespace qv::test
