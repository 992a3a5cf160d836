#include "combat/enemy_weapons.h"

#include <algorithm>
#include <cmath>

#include "combat/battle_rules.h"
#include "combat/effects.h"
#include "combat/tower.h"
#include "runtime/game.h"
#include "state/numbers.h"

namespace qv {

void enemy_weapon::on_create() {
    set_sprite(sprite_name_);
    ttl = life_;
    image_alpha = 0;
    depth = -y - 1000;
    reflected = g().random().chance(check_reflect(store())) ? 1 : 0;
}

void enemy_weapon::on_step() {
    // Keeps flying during a pause, but vanishes once the wave it came from is gone.
    if (!g().exists<def_enemy>()) {
        destroy();
        return;
    }
    missile_flight_step(*this, move_speed, ttl);
}

std::span<const kind_id> enemy_weapon::collision_kinds() const {
    static const kind_id k[] = {id_of<tower>()};
    return k;
}

void enemy_weapon::on_collision(entity&, kind_id) {
    if (reflected != 1) return;  // the tower takes the blow
    // Mirrored across the horizontal at every step of contact: 30 becomes 330, 0 stays 0.
    direction = wrap_degrees(360 - direction);
    image_angle = direction;
    if (show_reflect == 0) {
        g().create<effect_blueburst>(x, y);
        show_reflect = 1;
    }
}

}  // namespace qv
