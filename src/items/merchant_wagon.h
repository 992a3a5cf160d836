// The merchant's wagon: on every fifth day it rolls in from the left once the wave is
// cleared, stops at the tower and opens its shop over a navy cover, then rolls out to the
// right after Done.
#pragma once

#include <array>

#include "runtime/entity.h"

namespace qv {

// Where the shop's pieces stand over the field.
namespace shop_layout {
constexpr double title_y = 120;
constexpr std::array<double, 3> slot_x{90, 240, 390};
constexpr double item_row_y = 255, seed_row_y = 385;
constexpr double buttons_y = 525;
constexpr double reroll_x = 95, done_x = 385;
constexpr double chest_x = 240;  // the gem chest, between the two buttons
}  // namespace shop_layout

class merchant_wagon : public entity {
  public:
    // 0 rolling in, 1 shop open, 2 closed (rolling out).
    double shop = 0;
    // 0 before the shop, 1 while open (the cover and title show), 2 after it closed.
    double in_shop = 0;

    // Pixels a step, the same at every game speed.
    static constexpr double roll_speed = 3;
    // Past this the wagon has left the 480-wide screen.
    static constexpr double gone_x = 600;

    void on_create() override;
    void on_step() override;
    void on_late_draw(renderer& r) override;

    // Done: the wagon rolls on.
    void close_shop();

  private:
    void open_shop();
};

// Six new offers: three seeds in the lower row and three items in the row above.
void create_shop_slots(game& g);

}  // namespace qv
