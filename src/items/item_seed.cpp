#include "items/item_seed.h"

#include "platform/language.h"
#include "runtime/game.h"
#include "ui/floating_texts.h"

namespace qv {

namespace {

constexpr int lies_for_steps = 300;
constexpr int after_touch_steps = 3;

}  // namespace

void item_seed::on_create() {
    set_sprite("spr_item_seed");
    image_speed = 0;
    depth = -y;
    touchable = true;
    const auto rows = crop_rows();
    seed = &rows[g().random().choose(rows.size())];
    timer[0] = lies_for_steps;
}

// While a finger stays on it, it waits; it is picked up just after the touch ends.
void item_seed::hold_on() {
    timer[0] = after_touch_steps;
}

void item_seed::on_timer(int n) {
    if (n != 0 || !seed) return;
    g().sound().play("sfx_click", false);
    g().create<show_get_item>(x - 42, y - 22).myReward = fill(tr("+1 %s Seed"), {tr(seed->name)});
    store().*(seed->count) += 1;
    destroy();
}

}  // namespace qv
