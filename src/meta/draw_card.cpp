#include "meta/draw_card.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "meta/card_table.h"
#include "platform/language.h"
#include "runtime/entity.h"
#include "runtime/game.h"
#include "state/numbers.h"
#include "state/rules.h"
#include "ui/draw_text.h"
#include "ui/wrap_text.h"

namespace qv {

namespace {
// Offsets from the centre of a 96x132 card at scale 1, fitted to the frame's art window.
constexpr double inner_w = 86;  // the width text may take
constexpr double name_dy = -56, art_dx = -0.5, art_dy = -26.5;
constexpr double level_dy = 4, text_dy = 15;
constexpr double line_step = 11;
// Crafter and Forager say more: their text is a little smaller and its lines closer.
constexpr double tight_line_step = 9.5, tight_text = 0.88;
constexpr double copies_dx = 39, copies_dy = 56;
constexpr double up_dx = 35, up_dy = -31;  // right of the art window

// One line of face text in font_stats_tiny over a thin shadow, squeezed to the card's width
// when it would run past it.
void face_text(renderer& r, double x, double y, std::string_view s, rgba colour, double scale,
               halign h = halign::center, double width = inner_w) {
    shaded_text t;
    t.font = font_id::stats_tiny;
    t.h = h;
    t.v = valign::middle;
    t.top = t.bottom = colour;
    t.shadow = std::max(1.0, scale);
    const double w = r.metrics().text_width(t.font, s);
    t.yscale = scale;
    t.xscale = w > width ? scale * width / w : scale;
    draw_text_shadowed(r, x, y, s, t);
}

void draw_description(renderer& r, double x, double y, const std::string& text, bool tight,
                      double scale) {
    const double size = tight ? tight_text : 1, width = inner_w / size;
    const std::string wrapped = wrap_to_width(r.metrics(), font_id::stats_tiny, text, width);
    const double step = (tight ? tight_line_step : line_step) * scale;
    std::size_t start = 0;
    for (int line = 0;; ++line) {
        const std::size_t nl = wrapped.find('\n', start);
        const std::string_view part =
            std::string_view(wrapped).substr(start, nl == std::string::npos ? nl : nl - start);
        face_text(r, x, y + line * step, part, colours::white, scale * size, halign::center, width);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}
}  // namespace

bool card_has_face(double card_id) {
    return card_row_of(card_id) != nullptr;
}

void draw_card(renderer& r, const entity& caller, double card_id, double scale, bool up_marker) {
    const card_row* c = card_row_of(card_id);
    if (!c) return;
    const store_record& s = caller.store();
    const double x = caller.x, y = caller.y;
    face_text(r, x, y + name_dy * scale, c->name, colours::aqua, scale);

    sprite_draw art;
    art.frame = c->art_frame;
    art.x = x + art_dx * scale;
    art.y = y + art_dy * scale;
    art.xscale = art.yscale = scale;
    r.sprite(caller.g().sprites().get("spr_card_art"), art);

    face_text(r, x, y + level_dy * scale, fill(tr("Level %s"), {calc_number(s.*c->level)}),
              colours::yellow, scale);
    const bool tight = c->id == card_id::crafter || c->id == card_id::forager;
    draw_description(r, x, y + text_dy * scale, card_description(s, *c), tight, scale);
    face_text(r, x + copies_dx * scale, y + copies_dy * scale,
              std::string("x").append(calc_number(s.*c->copies)), colours::yellow, scale,
              halign::right);

    if (up_marker && card_upgradable(s, card_id)) {
        sprite_draw up;
        up.x = x + up_dx * scale;
        up.y = y + up_dy * scale;
        up.xscale = up.yscale = scale;
        r.sprite(caller.g().sprites().get("spr_show_cardup"), up);
    }
}

}  // namespace qv
