#include "farm/hints.h"

#include <algorithm>

#include "assets/paint.h"
#include "platform/font_set.h"
#include "platform/language.h"
#include "shared/layout.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
// Over the field and its life, beneath the run's band and menus.
constexpr double hint_depth = -4500;
}  // namespace

void first_run_hint::place(const char* sprite_name, double px, double py, double start_fade,
                           words w) {
    set_sprite(sprite_name);
    words_ = w;
    image_speed = 0;
    depth = hint_depth;
    x = xstart = px;
    y = ystart = py;
    fade = start_fade;
}

void first_run_hint::on_step() {
    fade += fade_step;
    if (fade > gone_above) destroy();
}

void first_run_hint::on_draw(renderer& r) {
    if (fade <= 0) return;
    image_alpha = std::min(fade, 1.0);
    const char* text = tr(words_.text);
    const bool english = text == words_.text;
    image_index = english ? 0 : 1;
    draw_self(r);
    if (english) return;
    // The board's own look: dark ink, the last line in its colour, centred in the words' area.
    shaded_text t = centred_text(font_id::buttons, paint::pal::ink);
    t.v = valign::top;
    t.shadow = 0;
    t.alpha = image_alpha;
    const auto lines = split_lines(text);
    const double skip = r.metrics().text_height(t.font, "Ag");
    double line_y = y + words_.top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 == lines.size()) t.top = t.bottom = words_.last_line;
        t.xscale = 1;
        narrow_to(r, t, lines[i], words_.width);
        draw_text_shadowed(r, x + words_.dx, line_y, lines[i], t);
        line_y += skip;
    }
}

// Visible after 80 steps, solid from 480, gone at 1 080.
void tut_plantseeds::on_create() {
    place("spr_tut_plantseeds", layout::tower_x, 170, -0.2,
          {N_("TAP A TILLED\nPLOT TO PLANT\nYOUR SEEDS!"), 52, -32, 190, paint::pal::green_dark});
}

// Visible after 840 steps, solid from 1 240, gone at 1 840.
void tut_upgrades::on_create() {
    place("spr_tut_upgrades", layout::tower_x, layout::panel_top, -2.1,
          {N_("SPEND GOLD ON\nUPGRADES\nDOWN BELOW!"), 46, -50, 200, paint::pal::gold_dark});
    // The board's pointer ends at its bottom edge, which rests on the panel.
    if (sprite) y = ystart = layout::panel_top - sprite->height / 2.0 + 4;
}

}  // namespace qv
