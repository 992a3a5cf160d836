// Short-lived texts that rise and fade where something happened: damage dealt and taken,
// gold gained, general gains and notices, and the large reward message mid-screen.
// The creator sets the one field right after creating the text.
#pragma once

#include <string>

#include "runtime/entity.h"

namespace qv {

// A text or a number; a number shows as its default text.
struct reward_text {
    std::string text;
    reward_text() : text("0") {}
    reward_text(std::string s) : text(std::move(s)) {}
    reward_text(const char* s) : text(s) {}
    reward_text(double v);
};

class floating_text : public entity {
  public:
    double fade = 0;

  protected:
    // Rises by `rise` pixels and loses `fade_step`; removed in the step the fade goes below 0.
    void drift(double rise, double fade_step);
    // The fade as an opacity: above 1 the text is drawn solid.
    double opacity() const;
};

// A damage number: the two kinds differ only in colour.
class damage_number : public floating_text {
  public:
    double myDamage = 0;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;

  protected:
    virtual rgba colour() const = 0;
    virtual std::string label() const;
};

// Damage dealt to an enemy, unrounded, in white.
class effect_show_damage : public damage_number {
  protected:
    rgba colour() const override { return {255, 255, 255, 255}; }
};

// Damage taken by the tower, rounded by its creator, in red (orange and with a minus sign when
// colour-blind safe).
class effect_show_damage_player : public damage_number {
  protected:
    rgba colour() const override;
    std::string label() const override;
};

class show_get_gold : public floating_text {
  public:
    reward_text myReward;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;
};

class show_get_item : public floating_text {
  public:
    reward_text myReward;
    // Most notices start where they were made; a column of them stands centred on its x.
    halign align = halign::left;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override {}
    void on_late_draw(renderer& r) override;
};

class show_reward : public floating_text {
  public:
    reward_text myReward;
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override {}
    void on_late_draw(renderer& r) override;
};

}  // namespace qv
