/*
 * Draws buttons and turns touches into their actions. The tap, held, release and double-tap
 * handlers lead to activate(), but each acts only when trigger() names its event, so a kind
 * answers to one sort of touch. activate() asks the kind's hooks what to do and ends in press().
 * Drawing goes through draw_button(), in either the normal or the late pass, with colours from the
 * store's scheme. The press flash is a separate entity that counts down and destroys itself.
 */
#include "ui/button.h"

#include <cmath>

#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

namespace c {
constexpr rgba aqua{0, 255, 255, 255};
constexpr rgba teal{0, 128, 128, 255};
constexpr rgba blue{0, 0, 255, 255};
constexpr rgba navy{0, 0, 128, 255};
constexpr rgba fuchsia{255, 0, 255, 255};
constexpr rgba purple{128, 0, 128, 255};
constexpr rgba lime{0, 255, 0, 255};
constexpr rgba green{0, 128, 0, 255};
constexpr rgba olive{128, 128, 0, 255};
constexpr rgba yellow{255, 255, 0, 255};
constexpr rgba orange{255, 160, 64, 255};
constexpr rgba red{255, 0, 0, 255};
constexpr rgba maroon{128, 0, 0, 255};
constexpr rgba white{255, 255, 255, 255};
constexpr rgba silver{192, 192, 192, 255};
constexpr rgba grey{128, 128, 128, 255};
constexpr rgba dark_grey{64, 64, 64, 255};
constexpr rgba black{0, 0, 0, 255};
}  // namespace c

}  // namespace

// Corners: top left, top right, bottom right, bottom left.
const std::array<colour_scheme, 21> colour_schemes{{
    {N_("Water"), {c::aqua, c::aqua, c::teal, c::teal}},
    {N_("Dark Water"), {c::teal, c::teal, c::black, c::black}},
    {N_("Sky"), {c::aqua, c::aqua, c::blue, c::blue}},
    {N_("Waves"), {c::aqua, c::blue, c::teal, c::navy}},
    {N_("Dark Sky"), {c::blue, c::blue, c::navy, c::navy}},
    {N_("Night Sky"), {c::navy, c::navy, c::black, c::black}},
    {N_("Flowers"), {c::blue, c::fuchsia, c::navy, c::purple}},
    {N_("Haze"), {c::fuchsia, c::fuchsia, c::purple, c::purple}},
    {N_("Dark Haze"), {c::purple, c::purple, c::black, c::black}},
    {N_("Grass"), {c::lime, c::lime, c::green, c::green}},
    {N_("Camo"), {c::green, c::green, c::olive, c::olive}},
    {N_("Dark Forest"), {c::green, c::green, c::black, c::black}},
    {N_("Sun"), {c::yellow, c::yellow, c::orange, c::orange}},
    {N_("Glow"), {c::orange, c::orange, c::red, c::red}},
    {N_("Fire"), {c::yellow, c::orange, c::maroon, c::red}},
    {N_("Blood"), {c::red, c::red, c::maroon, c::maroon}},
    {N_("Burned Meat"), {c::maroon, c::maroon, c::black, c::black}},
    {N_("Silver"), {c::white, c::silver, c::grey, c::dark_grey}},
    {N_("Gold"), {c::olive, c::yellow, c::olive, c::yellow}},
    {N_("Dizzy"), {c::lime, c::red, c::green, c::maroon}},
    {N_("Night"), {c::dark_grey, c::dark_grey, c::black, c::black}},
}};

// The position in the table is the stored value, so reordering entries changes what a stored
// number shows: 19 gives "Dizzy", while 20 reaches "Night" through the fallback.
const colour_scheme& scheme_of(double color_scheme) {
    // Only the whole numbers 0 to 19 name a scheme of their own; a stray value from an
    // edited save falls back to "Night" rather than reading outside the table.
    return colour_schemes[table_index(color_scheme, 20).value_or(20)];
}

// ---- def_button ----

void def_button::on_create() {
    depth = button_depth;
    image_speed = 0;
    image_index = 0;
    greyed_out = 0;
    touchable = true;
}

// A kind that overrides on_step must call this one, or its refresh() stops running.
void def_button::on_step() {
    refresh();
}

// The touch box ends one short of the drawn rectangle: a width of 100 gives -50 to 49 here, while
// rect() runs from -50 to 50.
void def_button::set_size(double w, double h) {
    btn_w = w;
    btn_h = h;
    set_box(-w / 2, -h / 2, w / 2 - 1, h / 2 - 1);
}

// A mirrored image has a negative scale, hence the abs: 64 wide at -0.5 gives 32. With a sprite
// set, btn_w is ignored.
double def_button::rect_w() const {
    return sprite ? sprite->width * std::abs(image_xscale) : btn_w;
}
double def_button::rect_h() const {
    return sprite ? sprite->height * std::abs(image_yscale) : btn_h;
}

box def_button::rect() const {
    const double w = rect_w(), h = rect_h();
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

void def_button::draw_btn_color(renderer& r, double alpha) const {
    const box b = rect();
    r.rect(b.left, b.top, b.right, b.bottom, scheme_of(store().color_scheme).corners, alpha, false);
    // At alpha 1 the grey hides the gradient completely; at a lower alpha some of it shows
    // through.
    if (greyed_out > 0)
        r.rect(b.left, b.top, b.right, b.bottom, gradient::solid(c::dark_grey), alpha, false);
}

void def_button::draw_label(renderer& r) {
    draw_shadowed_label(r);
}

void def_button::draw_shadowed_label(renderer& r, double alpha) const {
    if (myName.empty()) return;
    shaded_text t;
    t.font = font_id::buttons;
    t.h = halign::center;
    t.v = valign::middle;
    t.alpha = alpha;
    draw_text_shadowed(r, x, y, myName, t);
}

void def_button::draw_plain_label(renderer& r, double alpha) const {
    if (myName.empty()) return;
    text_style st;
    st.font = font_id::buttons;
    st.h = halign::center;
    st.v = valign::middle;
    st.alpha = alpha;
    r.text(x, y, myName, st);
}

// Back to front: gradient, image, label. The greyed-out fill belongs to the gradient step, so a
// kind without a scheme gets none here.
void def_button::draw_button(renderer& r) {
    if (draws_scheme()) draw_btn_color(r);
    if (sprite) draw_self(r);
    draw_label(r);
}

void def_button::on_draw(renderer& r) {
    if (!draws_late()) draw_button(r);
}

void def_button::on_late_draw(renderer& r) {
    if (draws_late()) draw_button(r);
}

void def_button::effect_btn() {
    auto& fx = g().create<effect_btn_press>(x, y);
    // A lower depth is nearer the front, so a button at -10000 gets its flash at -10010.
    fx.depth = depth - 10;
    fx.w = rect_w();
    fx.h = rect_h();
}

// Does not look at trigger() or greyed_out; a kind that must ignore presses while grey has to do
// so in can_press() or press(). The action comes last, so the flash takes the button's place and
// size before press() can change them.
void def_button::activate() {
    if (!can_press()) return;
    if (clicks()) g().sound().play("sfx_click", false);
    if (flashes()) effect_btn();
    press();
}

void def_button::on_tap() {
    if (trigger() == press_trigger::tap) activate();
}

// The press step is the first held step, so a held kind acts at counts 1, P, 2P, ...
void def_button::on_held() {
    if (trigger() != press_trigger::held) return;
    hold += 1;
    const int n = static_cast<int>(hold);
    // The limit itself still counts: with period 15 and limit 30, the button acts at 1, 15 and 30,
    // then stays quiet until the hold is reset. The period must not be 0, as the next line divides
    // by it.
    if (hold_limit() > 0 && n > hold_limit()) return;
    if (n == 1 || n % hold_period() == 0) activate();
}

void def_button::on_release() {
    if (trigger() == press_trigger::release) activate();
}

void def_button::on_double_tap() {
    if (trigger() == press_trigger::double_tap) activate();
}

void def_button::on_release_anywhere(double, double) {
    // Without this reset a new hold would go on from the old count: after 20 steps it would start
    // at 21, miss the action at 1 and first act at 30.
    hold = 0;
}

// ---- effect_btn_press ----

void effect_btn_press::on_create() {
    counter = 8;
}

void effect_btn_press::on_step() {
    if (--counter <= 0) destroy();
}

void effect_btn_press::on_late_draw(renderer& r) {
    const double l = x - w / 2, t = y - h / 2, rr = x + w / 2, b = y + h / 2;
    r.rect(l, t, rr, b, gradient::solid(c::white), 1, true);
    // The inner outline's inset is the counter, so it opens outwards towards the fixed white one
    // as the steps run down.
    const double i = counter;
    r.rect(l + i, t + i, rr - i, b - i, {c::white, c::yellow, c::white, c::yellow}, 1, true);
}

void register_buttons(kind_registry& k) {
    k.add_group<def_button, entity>("def_button");
    k.add<effect_btn_press, entity>("effect_btn_press");
}

}  // namespace qv
