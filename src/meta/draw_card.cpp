#include "meta/draw_card.h"

#include "menus/draw_text.h"
#include "platform/entity.h"
#include "platform/game.h"

namespace qv {

namespace {
// Offsets on a card of 96x132 at scale 1.
constexpr double art_dy = -22, art_scale = 1.4, caption_dy = 30;
}  // namespace

void draw_card(renderer& r, const entity& caller, double card_id, double scale,
               std::string_view caption) {
    if (!card_has_face(card_id)) return;
    sprite_draw art;
    art.frame = static_cast<int>(card_id) - 2;
    art.x = caller.x;
    art.y = caller.y + art_dy * scale;
    art.xscale = art.yscale = art_scale * scale;
    r.sprite(caller.g().sprites().get("spr_card_art"), art);

    shaded_text t;
    t.font = font_id::stats_tiny;
    t.h = halign::center;
    t.v = valign::middle;
    t.top = t.bottom = colours::aqua;
    draw_text_shadowed(r, caller.x, caller.y + caption_dy * scale, caption, t);
}

}  // namespace qv
