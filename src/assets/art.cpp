/*
 * Fills a sprite bank part by part, in the row order of sprite_parts. Each call of
 * sprite_steps::next does one piece of the work and keeps its place in the object, so a caller can
 * do other things between calls; build_all_sprites just calls it until nothing is left. A second
 * table pairs each stepped painter with its plain adding function under a readable name.
 */
#include "assets/art.h"

#include <array>

#include "assets/art_story_parts.h"
#include "assets/art_ui_parts.h"

namespace qv {

namespace {

// next() looks at `start` first and reads the other two fields only when it is null, so a row
// needs one of `start` and `paint`. The array states its count: a count above the number of rows
// would add blank rows whose null `paint` gets called.
struct sprite_part {
    void (*paint)(sprite_bank&);
    bool on_first_use;  // painted when first looked up: only the story needs it
    std::unique_ptr<painting_in_steps> (*start)();  // or painted over steps of its own
};

// clang-format off
constexpr std::array<sprite_part, 18> sprite_parts{{
    {nullptr,               false, start_field_ground},
    {nullptr,               false, start_field_things},
    {nullptr,               false, start_enemy_art},
    {nullptr,               false, start_effect_art},
    {nullptr,               false, start_ui_icons},
    {add_ui_cards,          false, nullptr},
    {nullptr,               false, start_ui_buttons},
    {nullptr,               false, start_ui_panels},
    {nullptr,               false, start_title_picture},
    {add_studio_logo,       false, nullptr},
    {add_title_tower,       false, nullptr},
    {nullptr,               false, start_home_backdrop},
    {nullptr,               false, start_menu_banner},
    {nullptr,               false, start_gameover_backdrop},
    {nullptr,               false, start_first_run_hints},
    {add_story_scenes,      true,  nullptr},
    {add_story_night,       true,  nullptr},
    {add_story_figures,     true,  nullptr},
}};
// clang-format on

// clang-format off
constexpr art_in_steps in_steps[] = {
    {"the field's ground",       add_field_ground,      start_field_ground},
    {"the field's other art",    add_field_things,      start_field_things},
    {"the enemies",              add_enemy_art,         start_enemy_art},
    {"the effects and pick-ups", add_effect_art,        start_effect_art},
    {"the icons",                add_ui_icons,          start_ui_icons},
    {"the buttons",              add_ui_buttons,        start_ui_buttons},
    {"the panels",               add_ui_panels,         start_ui_panels},
    {"the title's crest",        add_title_picture,     start_title_picture},
    {"the home backdrop",        add_home_backdrop,     start_home_backdrop},
    {"the menus' banner",        add_menu_banner,       start_menu_banner},
    {"the game-over backdrop",   add_gameover_backdrop, start_gameover_backdrop},
    {"the first run's hints",    add_first_run_hints,   start_first_run_hints},
};
// clang-format on

}  // namespace

std::span<const art_in_steps> art_painted_in_steps() {
    return in_steps;
}

sprite_steps::sprite_steps(sprite_bank& bank) : bank_(bank) {}
sprite_steps::~sprite_steps() = default;

// True means this call did some work, so the call that finishes the last row still returns true
// and the one after it returns false. A painting of three steps takes three calls, the first of
// which also starts it.
bool sprite_steps::next() {
    if (painting_) {
        if (painting_->step(bank_)) {
            painting_.reset();
            ++part_;
        }
        return true;
    }
    if (part_ >= sprite_parts.size()) return false;
    const sprite_part& p = sprite_parts[part_];
    if (p.start) {
        // With painting_ set, the inner call runs the first step and recurs no further. This
        // relies on start() returning a painting: on null the same row would be started again
        // without end.
        painting_ = p.start();
        return next();
    }
    if (p.on_first_use)
        bank_.add_later(p.paint);
    else
        p.paint(bank_);
    ++part_;
    return true;
}

void build_all_sprites(sprite_bank& bank) {
    sprite_steps steps(bank);
    while (steps.next()) {
    }
}

}  // namespace qv
