// The card shop: one card, paid for before the screen opens, revealed after a short moment
// and added to the collection; "Buy Again" and "Back" beneath it.
#pragma once

#include "meta/card_collection.h"
#include "runtime/entity.h"
#include "ui/button.h"

namespace qv {

class game;
class kind_registry;
class rng;

// "Card Shop" at the top, the gem balance at the bottom.
class show_menu_cardshop : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

// The closed card; ten steps after the screen opens it turns, draws its card and saves.
class card_open : public entity {
  public:
    static constexpr int reveal_steps = 10;
    double opened = 0;
    double my_id = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(renderer& r) override;
};

// The burst of light over the card as it turns; gone once it has played.
class show_open_card : public entity {
  public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

class btn_buy_cards_more : public card_buy_button {
  public:
    void on_create() override;
};

class btn_cards_back : public def_button {
  public:
    void on_create() override;
    void press() override;
};

// A card id from 2 to 13: floor of a uniform real in [0, 11.99), plus 2, so the last card
// comes very slightly less often than the others.
int draw_card_id(rng& random);

void fill_menu_cardshop(game& g);
void register_card_shop(kind_registry& k);

}  // namespace qv
