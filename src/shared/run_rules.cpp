/*
 * Finds kinds and their live instances by registered name; an unknown name ends in -1, false or
 * the default tower position.
 */
#include "shared/run_rules.h"

#include "shared/layout.h"

namespace qv::run {

kind_id kind_named(std::string_view name) {
    const kind_info* info = kinds().find(name);
    return info ? info->id : -1;
}

bool exists_named(game& g, std::string_view name) {
    kind_id k = kind_named(name);
    // The -1 of an unknown name must not reach first_of.
    return k >= 0 && g.first_of(k) != nullptr;
}

point tower_position(game& g) {
    kind_id tower = kind_named("tower");
    if (entity* t = tower >= 0 ? g.first_of(tower) : nullptr) return {t->x, t->y};
    return {layout::tower_x, layout::tower_y};
}

}  // namespace qv::run
