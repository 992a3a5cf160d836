#include "meta/starter_pack.h"

#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "shared/crop_table.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
constexpr const char* heading = N_("Starter Kit\nHere are some seeds to get\nyou started out!");
constexpr const char* contents =
    N_("Strawberry x3\nWatermelon x3\nCarrot x3\nBroccoli x3\nEggplant x3\nBlood Fruit x3\nHeart "
       "Fruit x3\nGem Fruit x3\nWisdom Fruitx3\nPumpkin x3\nLotto Berry x3\nQuick Fruit x3\n\nTap "
       "anywhere to close");
constexpr double heading_gap = 22;
}  // namespace

void starter_pack::on_create() {
    set_sprite("spr_starter_pack");
    image_speed = 0;
    depth = -10011;  // in front of every button
    // The panel takes every touch while it is up, so nothing behind it is pressed by mistake.
    touchable = true;
    set_box(-x, -y, canvas_w - x, canvas_h - y);
    ready = 0;
    store_record& s = store();
    for (const crop_row& c : crop_rows()) s.*c.count += seeds_each;
}

void starter_pack::on_step() {
    ready += 1;
}

void starter_pack::on_late_draw(renderer& r) {
    draw_self(r);
    // The two blocks of text stand together in the middle of the panel.
    shaded_text t;
    t.h = halign::center;
    t.top = t.bottom = colours::yellow;
    const char* head = tr(heading);
    const char* list = tr(contents);
    const double h1 = r.metrics().text_height(t.font, head);
    const double h2 = r.metrics().text_height(t.font, list);
    const double top = y - (h1 + heading_gap + h2) / 2;
    draw_text_shadowed(r, x, top, head, t);
    t.top = t.bottom = colours::white;
    draw_text_shadowed(r, x, top + h1 + heading_gap, list, t);
}

void starter_pack::on_tap_anywhere(double, double) {
    if (ready > ready_steps) destroy();
}

void register_starter_pack(kind_registry& k) {
    k.add<starter_pack, entity>("starter_pack");
}

}  // namespace qv
