/*
 * Turns a pick-up lying on the field into one more of its item in the store. The eight kinds share
 * one class and differ only in their table row, chosen by pickup_slot. Tap, hold and timer 0 all
 * lead to collect(), which adds the item, shows the floating text and removes the pick-up.
 */
#include "items/item_pickups.h"

#include "items/item_seed.h"
#include "runtime/game.h"
#include "ui/floating_texts.h"

namespace qv {

namespace {

constexpr int lies_for_steps = 300;

using s = store_record;
// Rows must stand in the order of pickup_slot, which indexes this table. Swapping two would give a
// kind the other's picture and stock.
constexpr item_pickup_row rows[] = {
    {"item_potion", "spr_item_potion", &s::have_potion, "+1 Potion"},
    {"item_megapotion", "spr_item_megapotion", &s::have_megapotion, "+1 Mega Potion"},
    {"item_chicken", "spr_item_chicken", &s::have_chicken, "+1 Chicken"},
    {"item_focuspill", "spr_item_focuspill", &s::have_focuspill, "+1 Focus Pill"},
    {"item_vampirefang", "spr_item_vampirefang", &s::have_vampirefang, "+1 Vampire Fang"},
    {"item_luckyclover", "spr_item_luckyclover", &s::have_luckyclover, "+1 Lucky Clover"},
    {"item_mirror", "spr_item_mirror", &s::have_mirror, "+1 Mirror"},
    {"item_wisdompotion", "spr_item_wisdompotion", &s::have_wisdompotion, "+1 Wisdom Potion"},
};
// Catches a missing or extra row, but not rows in the wrong order.
static_assert(std::size(rows) == std::size_t(pickup_slot::count));

}  // namespace

std::span<const item_pickup_row> item_pickup_rows() {
    return rows;
}

void item_pickup::on_create() {
    set_sprite(row().sprite);
    image_speed = 0;
    depth = -y;
    touchable = true;
    timer[0] = lies_for_steps;  // runs during a pause too, so nothing is ever lost
}

void item_pickup::on_timer(int n) {
    if (n == 0) collect();
}

void item_pickup::collect() {
    // A touch and the timer can both arrive for the same pick-up; this keeps a second call from
    // adding the item twice.
    if (!alive()) return;
    store().*(row().stock) += 1;
    g().sound().play("sfx_click", false);
    g().create<show_get_item>(x - 30, y - 20).myReward = std::string(row().got_text);
    destroy();
}

// The names repeat the kind column of the table above, so the two must change together.
void register_item_pickups(kind_registry& k) {
    k.add<item_potion, entity>("item_potion");
    k.add<item_megapotion, entity>("item_megapotion");
    k.add<item_chicken, entity>("item_chicken");
    k.add<item_focuspill, entity>("item_focuspill");
    k.add<item_vampirefang, entity>("item_vampirefang");
    k.add<item_luckyclover, entity>("item_luckyclover");
    k.add<item_mirror, entity>("item_mirror");
    k.add<item_wisdompotion, entity>("item_wisdompotion");
    k.add<item_seed, entity>("item_seed");
}

}  // namespace qv
