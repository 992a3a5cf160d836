// The whole game on test services for the permanent-upgrades and card screens: the menu
// fixture, plus the texts a frame draws and a way to reach the N-th instance of a kind.
#pragma once

#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "platform/recording_renderer.h"

namespace qv::test {

struct meta_fixture : menu_fixture {
    using menu_fixture::menu_fixture;

    std::vector<draw_call> frame() {
        recording_renderer r(fonts);
        g->draw(r);
        return r.calls();
    }
    // Every text the next frame draws, shadows left out.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const draw_call& c : frame())
            if (c.k == draw_call::what::text && !(c.colors.tl == rgba{0, 0, 0, 255}))
                out.push_back(c.name);
        return out;
    }
    bool draws_text(const std::string& s) {
        for (const std::string& t : texts())
            if (t == s) return true;
        return false;
    }
    bool draws_text_with(const std::string& part) {
        for (const std::string& t : texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // The live instances of a kind of class T, in creation order.
    template <class T>
    std::vector<T*> all(std::string_view kind) {
        std::vector<T*> out;
        const kind_info* k = kinds().find(kind);
        if (!k) return out;
        g->for_each_of(k->id, [&](entity& e) { out.push_back(static_cast<T*>(&e)); });
        return out;
    }
    void tap_at(const entity& e) {
        const box b = e.bbox();
        tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // Presses on the entity for n steps, then lets go.
    void hold(const entity& e, int n) {
        const box b = e.bbox();
        const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        g->queue_input({raw_input::kind::press, x, y, {}, {}});
        steps(n);
        g->queue_input({raw_input::kind::release, x, y, {}, {}});
        steps(1);
    }
};

}  // namespace qv::test
