// The whole game on test services, started as the program starts it: its start-up, its
// rooms and the real art, with a save folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli.h"
#include "content.h"
#include "platform/recording_renderer.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/runtime_fixture.h"
#include "runtime/store.h"
#include "services/ads_service.h"
#include "services/text_dialog.h"
#include "shared/game_save.h"
#include "state/temp_folder.h"
#include "storage/settings.h"
#include "storage/storage.h"

namespace qv::test {

inline const sprite_bank& game_sprites() {
    static const sprite_bank bank = [] {
        sprite_bank b;
        build_all_sprites(b);
        return b;
    }();
    return bank;
}

// Remembers which looping sounds are playing, as the real audio would answer.
class playing_audio : public recording_audio {
  public:
    void play(std::string_view s, bool loop) override {
        recording_audio::play(s, loop);
        if (loop) playing.insert(std::string(s));
    }
    void stop_all() override {
        recording_audio::stop_all();
        playing.clear();
    }
};

struct menu_fixture {
    test_support::temp_folder dir;
    storage disk{dir.path()};
    estimated_metrics fonts;
    playing_audio sound;
    ads_service ads{quiet_ads()};
    text_dialog dialog;
    std::unique_ptr<browser> web = make_recording_browser();
    release_settings settings;
    std::unique_ptr<game> g;

    explicit menu_fixture(std::uint64_t seed = 1) {
        register_content();
        services svc;
        svc.sprites = &game_sprites();
        svc.fonts = &fonts;
        svc.sound = &sound;
        svc.disk = &disk;
        svc.ads = &ads;
        svc.dialog = &dialog;
        svc.web = web.get();
        svc.settings = &settings;
        svc.overlays = {&dialog, &ads};
        svc.poll_dialog = [this](std::vector<dialog_result>& out) {
            auto r = dialog.take_results();
            out.insert(out.end(), r.begin(), r.end());
        };
        options opt;
        opt.headless = true;
        opt.seed = seed;
        g = std::make_unique<game>(svc, game_content().hooks(opt), seed);
        g->start();
    }
    static ads_script quiet_ads() {
        ads_script s;
        s.interactive = false;
        return s;
    }
    store_record& s() { return g->store(); }
    void steps(int n) {
        for (int i = 0; i < n && !g->ended(); ++i) g->step();
    }
    std::string room() const { return g->room() ? g->room()->name : std::string(); }
    // Goes to a room as a change of screen would, and lets it settle (the title takes its
    // taps six steps after it opens).
    void enter(std::string_view name, int settle = 10) {
        g->goto_room(name);
        steps(1 + settle);
    }
    entity* first(std::string_view kind) {
        const kind_info* k = kinds().find(kind);
        return k ? g->first_of(k->id) : nullptr;
    }
    int count(std::string_view kind) {
        const kind_info* k = kinds().find(kind);
        return k ? g->count_of(k->id) : 0;
    }
    void tap(double x, double y) {
        g->queue_input({raw_input::kind::press, x, y, {}, {}});
        steps(1);
        g->queue_input({raw_input::kind::release, x, y, {}, {}});
        steps(1);
    }
    // Taps the middle of the first live instance of the kind; false when there is none.
    bool tap(std::string_view kind) {
        entity* e = first(kind);
        if (!e) return false;
        const box b = e->bbox();
        tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        return true;
    }
    // Presses at a point and keeps the finger there for n steps.
    void hold(double x, double y, int n) {
        g->queue_input({raw_input::kind::press, x, y, {}, {}});
        steps(n);
        g->queue_input({raw_input::kind::release, x, y, {}, {}});
        steps(1);
    }
    // The texts of the frame the screen draws now, in drawing order.
    std::vector<std::string> drawn_texts() {
        recording_renderer rec(fonts);
        g->draw(rec);
        std::vector<std::string> out;
        for (const draw_call& c : rec.calls())
            if (c.k == draw_call::what::text) out.push_back(c.name);
        return out;
    }
    bool drew(std::string_view text) {
        const auto t = drawn_texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    void key(std::string_view name) {
        g->queue_input({raw_input::kind::key_down, 0, 0, std::string(name), {}});
        steps(1);
        g->queue_input({raw_input::kind::key_up, 0, 0, std::string(name), {}});
        steps(1);
    }
};

}  // namespace qv::test
