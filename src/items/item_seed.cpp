#include "items/item_seed.h"

#include "combat/floating_texts.h"
#include "platform/game.h"

namespace qv {

namespace {

constexpr int lies_for_steps = 300;
constexpr int after_touch_steps = 3;

using s = store_record;
constexpr seed_pickup_row rows[] = {
    {"Strawberry", &s::seed_strawberry},
    {"Watermelon", &s::seed_watermelon},
    {"Carrot", &s::seed_carrot},
    {"Broccoli", &s::seed_broccoli},
    {"Eggplant", &s::seed_eggplant},
    {"Blood Fruit", &s::seed_bloodfruit},
    {"Heart Fruit", &s::seed_heartfruit},
    {"Gem Fruit", &s::seed_gemfruit},
    {"Wisdom Fruit", &s::seed_wisdomfruit},
    {"Pumpkin", &s::seed_pumpkin},
    {"Lotto Berry", &s::seed_lottoberry},
    {"Quick Fruit", &s::seed_quickfruit},
};

}  // namespace

std::span<const seed_pickup_row> seed_pickup_rows() {
    return rows;
}

void item_seed::on_create() {
    set_sprite("spr_item_seed");
    image_speed = 0;
    depth = -y;
    touchable = true;
    seed = &rows[g().random().choose(std::size(rows))];
    timer[0] = lies_for_steps;
}

// While a finger stays on it, it waits; it is picked up just after the touch ends.
void item_seed::hold_on() {
    timer[0] = after_touch_steps;
}

void item_seed::on_timer(int n) {
    if (n != 0 || !seed) return;
    g().sound().play("sfx_click", false);
    g().create<show_get_item>(x - 42, y - 22).myReward = "+1 " + std::string(seed->name) + " Seed";
    store().*(seed->count) += 1;
    destroy();
}

}  // namespace qv
