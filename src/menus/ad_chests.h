// The chests that pay for watching an advert: the gold chest of the main game, the gem chest
// of the wagon shop, and the base they share with the chest of the game-over summary. A chest
// can be claimed only while an advert is loaded; showing the advert pays its reward.
#pragma once

#include <string>

#include "runtime/entity.h"

namespace qv {

// Gold the main game's chest pays on a day: 40 a day, 75 a day from day 50, 150 from day 100.
double gold_chest_reward(double day);

// Where the gold chest waits: the field's lower left corner, above the upgrade panel, clear
// of the tower, the plots and the paths the enemies take to the tower.
namespace gold_chest_spot {
constexpr double x = 30, y = 574;
}

class advert_chest : public entity {
  public:
    double myReward = 0;  // fixed when the chest appears
    void on_tap() override;

  protected:
    // Asks for an advert to be loaded and takes the chest's picture.
    void set_up(const char* sprite_name);
    virtual bool can_claim();
    // Pays the reward and returns the banner's text.
    virtual std::string pay() = 0;
};

// The gem chests: invisible, and deaf to taps, while no advert is loaded; a claim is saved.
class gem_chest : public advert_chest {
  public:
    void on_step() override;
    void on_draw(renderer&) override {}
    void on_late_draw(renderer& r) override;

  protected:
    std::string pay() override;
};

// The merchant's gem chest, beside the shop's Done button: 50 gems and one more for every
// advert ever watched.
class chest_gems : public gem_chest {
  public:
    void on_create() override;
    void on_step() override;
};

// The main game's gold chest: it comes only with an advert ready, and pays only while play
// runs. Its gold belongs to the run and reaches the save with the run controller's next tick.
class chest_coins : public advert_chest {
  public:
    void on_create() override;

  protected:
    bool can_claim() override;
    std::string pay() override;
};

// Brings the gold chest once a visit of the main game screen: it asks for an advert while play
// runs and sets the chest out once one has loaded. Claimed or not, no second chest comes until
// the screen is entered again. It draws nothing and takes no touches.
class gold_chest_offer : public entity {
  public:
    bool offered = false;
    bool asked = false;
    void on_step() override;
    void on_draw(renderer&) override {}
};

}  // namespace qv
