// Captions for the sounds that carry meaning, so the game can be played muted: with the
// captions option on, a short text in brackets shows near the top of the screen for a few
// seconds. A new caption takes the place of the one showing.
#pragma once

#include <string>
#include <string_view>

#include "runtime/entity.h"

namespace qv {

class game;
class kind_registry;

// Shows `text` when the captions option is on; nothing otherwise.
void show_sound_caption(game& g, std::string_view text);

class show_caption : public entity {
  public:
    std::string text;
    int steps_left = 0;
    static constexpr int lasting_steps = 150, fading_steps = 30;
    static constexpr double caption_y = 124;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;
};

void register_captions(kind_registry& k);

}  // namespace qv
