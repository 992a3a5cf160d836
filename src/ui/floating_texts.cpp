#include "ui/floating_texts.h"

#include <algorithm>

#include "assets/sprite_bank.h"
#include "runtime/game.h"
#include "state/access.h"
#include "state/numbers.h"
#include "ui/access_look.h"
#include "ui/draw_text.h"

namespace qv {

reward_text::reward_text(double v) : text(default_text(v)) {}

void floating_text::drift(double rise, double fade_step) {
    y -= rise;
    fade -= fade_step;
    if (fade < 0) destroy();
}

double floating_text::opacity() const {
    return std::clamp(fade, 0.0, 1.0);
}

namespace {

// A number or text in one colour over a black copy offset by `shadow`; with the contrast
// option on a dark patch of its own as well.
void draw_plain(renderer& r, const game& g, double x, double y, std::string_view s, font_id f,
                halign h, rgba colour, double shadow, double alpha) {
    shaded_text t;
    t.font = f, t.h = h, t.v = valign::middle;
    t.top = t.bottom = colour;
    t.shadow = shadow;
    t.alpha = alpha;
    if (g.access().contrast) draw_text_backing(r, x, y, s, t);
    draw_text_shadowed(r, x, y, s, t);
}

}  // namespace

// ---- damage numbers: dealt in white, taken in red ----

void damage_number::on_create() {
    depth = -10006;
    fade = 3.5;
}
void damage_number::on_step() {
    drift(0.2, 0.05);
}
void damage_number::on_draw(renderer& r) {
    draw_plain(r, g(), x, y, label(), font_id::med_hud, halign::center, colour(), 2, opacity());
}

std::string damage_number::label() const {
    return default_text(myDamage);
}

rgba effect_show_damage_player::colour() const {
    return g().access().colours ? safe_colours::harm : colours::red;
}

// Colour-blind safe, the damage taken differs from the damage dealt in shape too.
std::string effect_show_damage_player::label() const {
    return g().access().colours ? std::string("-").append(default_text(myDamage))
                                : default_text(myDamage);
}

// ---- gold picked up: solid yellow until it goes ----

void show_get_gold::on_create() {
    depth = -10001;
    fade = 2.8;
}
void show_get_gold::on_step() {
    drift(0.25, 0.1);
}
void show_get_gold::on_draw(renderer& r) {
    const std::string text = fill(tr("Gold +%s"), {myReward.text});
    const double at = kept_in_field(r, x, text, font_id::stats, halign::center);
    draw_plain(r, g(), at, y, text, font_id::stats, halign::center, colours::yellow, 1, 1);
}

// ---- a gain or a notice, over everything of the world ----

void show_get_item::on_create() {
    depth = -10010;
    fade = 4.5;
}
void show_get_item::on_step() {
    drift(0.1, 0.025);
}
void show_get_item::on_late_draw(renderer& r) {
    const double at = kept_in_field(r, x, myReward.text, font_id::med_hud, align);
    draw_plain(r, g(), at, y, myReward.text, font_id::med_hud, align, colours::yellow, 2,
               opacity());
}

// ---- the large reward message in the middle of the screen ----

void show_reward::on_create() {
    depth = -10101;
    fade = 2.5;
    y = 400;  // always mid-screen, wherever it was made
}
void show_reward::on_step() {
    drift(0, 0.01);
}
void show_reward::on_late_draw(renderer& r) {
    // Each message dims the screen on its own, whatever its fade; with the contrast option
    // it stands on its black box and leaves the screen undimmed, every word on it readable.
    if (!g().access().contrast)
        r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), 0.3, false);
    const double a = opacity();
    sprite_draw chest;
    chest.x = 240, chest.y = y - 18, chest.alpha = a;
    r.sprite(g().sprites().get("spr_chest_open"), chest);
    // Green on the grey box reads at 1.6:1; with the contrast option the box is black (9:1).
    const rgba box = g().access().contrast ? colours::black : colours::grey;
    r.rect(130, y - 16, 350, y + 32, gradient::solid(box), a, false);
    r.rect(130, y - 16, 350, y + 32, gradient::solid(colours::white), a, true);
    text_style st;
    st.font = font_id::buttons;
    st.alpha = a;
    st.colors = gradient::solid(colours::black);
    r.text(145, y + 2, myReward.text, st);
    st.colors = gradient::solid(colours::green);
    r.text(142, y - 1, myReward.text, st);
}

}  // namespace qv
