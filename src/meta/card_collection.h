// The card collection screen: the four active slots, the library of twelve cards with its
// selection, Equip, Upgrade (merging copies while held) and the way to the card shop.
#pragma once

#include "runtime/entity.h"
#include "ui/button.h"

namespace qv {

class game;
class kind_registry;

// Frames of spr_card_frame, by meaning.
namespace card_frame {
inline constexpr int empty = 0, locked = 1, card = 2;
}

// The screen's title and headings; holds the library card selected, 0 when none.
class show_menu_cards : public entity {
  public:
    double card_selected = 0;
    void on_create() override;
    void on_draw(renderer& r) override;
};

// One of the four slots: a tap unlocks a locked empty slot (with the gems) or unequips a card.
class card_active : public entity {
  public:
    double my_slot = 0;  // 0 to 3
    double my_id = 0;
    void on_create() override;
    void on_step() override;
    void on_tap() override;
    void on_draw(renderer& r) override;
};

// One library card. A tap anywhere clears the selection two steps later unless an upgrade
// asks to keep it; a release over an owned card selects it four steps later.
class card_slot : public entity {
  public:
    double my_id = 0;  // 2 to 13
    double selected = 0;
    void on_create() override;
    void on_tap_anywhere(double px, double py) override;
    void on_release() override;
    void on_timer(int n) override;
    void on_draw(renderer& r) override;
};

class btn_card_equip : public def_button {
  public:
    void on_create() override;
    bool clicks() const override { return false; }  // only when a card goes into a slot
    bool flashes() const override { return false; }
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override { draw_plain_label(r); }
};

// Merges copies of the selected card while held: on the first held step and every 10th up to
// the 120th, so at most 13 merges a hold; every held step saves the game.
class btn_card_upgrade : public def_button {
  public:
    double upgradeCost = 0;
    double keepSelected = 0;
    void on_create() override;
    press_trigger trigger() const override { return press_trigger::held; }
    int hold_period() const override { return 10; }
    int hold_limit() const override { return 120; }
    bool clicks() const override { return false; }
    bool flashes() const override { return false; }
    void on_held() override;
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;
};

// "Card Shop" and "Buy Again": 100 gems for one card; below 100 gems a tap does nothing at
// all, not even a click.
class card_buy_button : public def_button {
  public:
    static constexpr double price = 100;
    bool can_press() const override;
    void refresh() override;
    void press() override;
    void draw_label(renderer& r) override;

  protected:
    void set_up(const char* sprite, const char* label);
};

class btn_buy_cards : public card_buy_button {
  public:
    void on_create() override;
};

// The selection of the screen's title entity, 0 when it is absent.
double selected_card(game& g);

void fill_menu_cards(game& g);
void register_card_collection(kind_registry& k);

}  // namespace qv
