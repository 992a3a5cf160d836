#include "assets/art.h"

#include <array>

#include "assets/art_story_parts.h"
#include "assets/art_ui_parts.h"

namespace qv {

namespace {

struct sprite_part {
    void (*paint)(sprite_bank&);
    bool on_first_use;  // painted when first looked up: only the story needs it
};

// clang-format off
constexpr std::array<sprite_part, 15> sprite_parts{{
    {add_field_ground,    false},
    {add_field_things,    false},
    {add_enemy_art,       false},
    {add_effect_art,      false},
    {add_ui_icons,        false},
    {add_ui_cards,        false},
    {add_ui_buttons,      false},
    {add_ui_panels,       false},
    {add_title_art,       false},
    {add_home_backdrop,   false},
    {add_menu_backdrops,  false},
    {add_first_run_hints, false},
    {add_story_scenes,    true},
    {add_story_night,     true},
    {add_story_figures,   true},
}};
// clang-format on

}  // namespace

bool build_sprite_part(sprite_bank& bank, int part) {
    if (part < 0 || part >= int(sprite_parts.size())) return false;
    const sprite_part& p = sprite_parts[std::size_t(part)];
    if (p.on_first_use)
        bank.add_later(p.paint);
    else
        p.paint(bank);
    return true;
}

void build_all_sprites(sprite_bank& bank) {
    for (int part = 0; build_sprite_part(bank, part); ++part) {
    }
}

}  // namespace qv
