/*
 * Runs the challenge buttons of the pause menu on the shared store record. A button looks up its
 * slot's challenge, copies the text, target, counter, level and reward into its own fields, and
 * draws from those copies. A claim is spread over timers: press pays and clears the counter,
 * draw_timer then picks another id for the slot, and read_timer copies the new challenge in.
 * awaiting_read_ stays true over that whole stretch, so one reward can't be claimed twice.
 */
#include "records/challenges.h"

#include <cmath>

#include "platform/language.h"
#include "records/bestiary.h"
#include "records/statistics.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "shared/pause_menu_base.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "state/rules.h"
#include "ui/captions.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

// The upper end of the draw: 8.99 gives id 8 a little less chance than the others.
constexpr double draw_end = 8.99;

// Places on a 440x70 challenge button, from its centre.
constexpr double text_left = -205, reward_right = 178, gem_dx = 196;
constexpr double name_dy = -20, level_dy = 1, desc_dy = 20;
// The heading stands this far above the first button, its two lines under it.
constexpr double heading_dy = -58, heading_line_dy = -40;

// Top and bottom get the same colour, which gives flat text; draw_heading changes the bottom
// afterwards for a gradient.
shaded_text text_in(font_id f, rgba c, halign h = halign::left) {
    shaded_text t;
    t.font = f;
    t.h = h;
    t.v = valign::middle;
    t.top = t.bottom = c;
    return t;
}

}  // namespace

// The pointer leads into the record itself, so writing through it changes the slot at once. The
// slot is compared exactly: 0.5 or 3 gives null, and callers must check for that.
double* challenge_slot(store_record& s, double slot) {
    if (slot == 0) return &s.challenge_a;
    if (slot == 1) return &s.challenge_b;
    if (slot == 2) return &s.challenge_c;
    return nullptr;
}

void draw_next_challenge(store_record& s, rng& random, double slot) {
    double* field = challenge_slot(s, slot);
    if (!field) return;
    // The slot keeps its old id while drawing, so neither it nor the other two come back.
    double id = 0;
    // Flooring turns 5.7 into id 5. With slots 2, 5 and 8 active that is drawn again, while 3.2
    // gives 3 and ends the loop. Nine ids against three slots always leave a free one.
    do id = std::floor(random.real(0, draw_end));
    while (challenge_active(s, id));
    *field = id;
}

// ---- btn_challenge ----

void btn_challenge::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_challenge");
    depth = button_depth - 5;
    // Seeing the challenges puts out the pause button's red dot.
    store().challenge_flag = 0;
    checking = guard_steps;
    awaiting_read_ = true;
    // The first read waits for a timer, because my_slot still has its default 0 here unless it is
    // set after creation.
    timer[read_timer] = 1;
}

void btn_challenge::read_slot() {
    store_record& s = store();
    double* field = challenge_slot(s, my_slot);
    if (!field) return;
    // A slot holding no challenge (a hand-edited save) gets a fresh one rather than staying
    // blank for good.
    if (!challenge_row_of(*field)) draw_next_challenge(s, g().random(), my_slot);
    // The row is looked up again because the draw above may have changed the id; the first
    // lookup's result can't be reused.
    const challenge_row& c = *challenge_row_of(*field);
    my_id = *field;
    myName = tr(c.name);
    myCap = challenge_target(s, c);
    myCur = s.*c.counter;
    myLevel = s.*c.level;
    myReward = challenge_reward(s, c);
    myDesc = fill(trn(c.desc_one, c.desc_many, myCap), {calc_number(myCap)});
    awaiting_read_ = false;
    save_game(g());
}

void btn_challenge::on_step() {
    if (checking > 0) checking -= 1;
    // Compares the copies from the last read_slot, not the live record. Before the first read both
    // are 0, so the button counts as not greyed out, and only awaiting_read_ holds back a tap.
    greyed_out = myCur >= myCap ? 0 : 1;
    if (pause_menu_closed(g())) destroy();
}

void btn_challenge::on_timer(int n) {
    switch (n) {
        case read_timer:
            read_slot();
            break;
        case draw_timer:
            draw_next_challenge(store(), g().random(), my_slot);
            timer[read_timer] = claim_read_steps;
            break;
        // Swaps the challenge without paying: the old one keeps its counter and level, and the new
        // one is read in the same step, with no wait for read_timer.
        case quick_timer:
            draw_next_challenge(store(), g().random(), my_slot);
            read_slot();
            break;
        default:
            break;
    }
}

void btn_challenge::on_key_pressed(std::string_view key) {
    if (key == "q") timer[quick_timer] = quick_draw_steps;
}

bool btn_challenge::can_press() const {
    return greyed_out == 0 && checking <= 0 && !awaiting_read_;
}

// Pays the reward copied at the last read, so raising the level below doesn't alter this payment.
// The counter goes to 0 and any surplus is lost: 12 of 10 doesn't leave 2. The slot still holds
// the claimed id when the save at the end is made, but with its counter already cleared.
void btn_challenge::press() {
    store_record& s = store();
    const challenge_row* c = challenge_row_of(my_id);
    if (!c) return;
    gift_gems(s, myReward);
    g().create<effect_challenge>(x - 60, y - 20);
    checking = guard_steps;
    awaiting_read_ = true;
    s.*c->counter = 0;
    s.*c->level += 1;
    s.challenges_completed += 1;
    save_game(g());
    effect_btn();
    timer[draw_timer] = claim_draw_steps;
}

// Only slot 0 draws this, placed from its own position. The button is 70 high, so its top edge is
// at y - 35, and the two lines, from y - 40 to y - 36, end just above it.
void btn_challenge::draw_heading(renderer& r) const {
    shaded_text t = text_in(font_id::med_hud, colours::yellow, halign::center);
    t.bottom = colours::orange;
    draw_text_shadowed(r, x, y + heading_dy, tr("Quick Challenges"), t);
    const double half = 130, ly = y + heading_line_dy;
    const gradient glow{colours::yellow, colours::orange, colours::orange, colours::yellow};
    r.rect(x - half, ly, x + half, ly + 2, glow, 1, false);
    r.rect(x - half, ly + 3, x + half, ly + 4, gradient::solid(colours::black), 1, false);
}

void btn_challenge::draw_button(renderer& r) {
    draw_btn_color(r);
    draw_self(r);
    if (my_slot == 0) draw_heading(r);
    // Blank only before the first read; after a claim the old text stays up until the next
    // challenge is read.
    if (awaiting_read_ && myName.empty()) return;  // nothing read yet
    const double l = x + text_left;
    draw_text_shadowed(r, l, y + name_dy, myName, text_in(font_id::buttons, colours::yellow));
    // Rounding is for display only. A counter of 9.6 against 10 shows as 10, yet on_step compares
    // the unrounded values and keeps the button greyed out.
    const std::string progress = fill(
        tr("Level %1$s - %2$s/%3$s"),
        {calc_number(myLevel), calc_number(round_even(myCur)), calc_number(round_even(myCap))});
    draw_text_shadowed(r, l, y + level_dy, progress, text_in(font_id::stats_tiny, colours::aqua));
    draw_text_shadowed(r, l, y + desc_dy, myDesc, text_in(font_id::stats_tiny, colours::white));
    draw_text_shadowed(r, x + reward_right, y, calc_number(myReward),
                       text_in(font_id::buttons, colours::white, halign::right));
    sprite_draw gem;
    gem.x = x + gem_dx;
    gem.y = y;
    r.sprite(g().sprites().get("spr_show_gem"), gem);
}

// ---- effect_challenge ----

void effect_challenge::on_create() {
    set_sprite("spr_effect_challenge");
    depth = button_depth - 20;
    g().sound().play("sfx_upgrade", false);
    show_sound_caption(g(), tr("Challenge reward claimed"));
    save_game(g());
}

void register_records(kind_registry& k) {
    k.add<btn_challenge, def_button>("btn_challenge");
    k.add<effect_challenge, entity>("effect_challenge");
    register_bestiary(k);
    register_statistics(k);
}

}  // namespace qv
