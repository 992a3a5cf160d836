// The four card slots of the pause menu: the equipped cards shown, not touched.
#pragma once

#include "shared/pause_menu_base.h"

namespace qv {

class card_show_pause : public def_pause_menu {
  public:
    double my_slot = 0;  // 0 to 3, for card_slot_1 to card_slot_4
    double my_id = 0;    // the card in the slot, 0 when empty

    // Frames of spr_card_frame.
    static constexpr int empty_frame = 0, card_frame = 2;

    void on_create() override;
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;
};

}  // namespace qv
