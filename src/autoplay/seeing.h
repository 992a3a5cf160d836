// What the built-in player can see on the screen: the instances of a kind by name, and
// whether a finger could press one.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/game.h"
#include "runtime/kinds.h"
#include "ui/button.h"

namespace qv::autoplay_sight {

inline entity* first_named(game& g, std::string_view kind) {
    const kind_info* k = kinds().find(kind);
    return k ? g.first_of(k->id) : nullptr;
}

inline std::vector<entity*> all_named(game& g, std::string_view kind) {
    std::vector<entity*> out;
    if (const kind_info* k = kinds().find(kind))
        g.for_each_of(k->id, [&](entity& e) { out.push_back(&e); });
    return out;
}

// Something a finger can press: alive, shown and not faded out.
inline bool can_see(const entity& e) {
    return e.alive() && e.visible && e.image_alpha > 0.5;
}

inline bool usable(const def_button& b) {
    return can_see(b) && b.greyed_out <= 0;
}

// How much the player values one level of permanent upgrade `id` (1 to 18).
double upgrade_worth(double id);

}  // namespace qv::autoplay_sight
