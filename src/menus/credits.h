// The credits screen: who made the game, and a gem now and then falling through it that pays
// one gem to the finger that catches it (the first one ever caught is one of the secrets).
#pragma once

#include <span>

#include "runtime/entity.h"

namespace qv {

struct credit_line {
    const char* role;  // "Music by %s" and so on, %s the name
    const char* name;
};

// The role lines, top to bottom.
std::span<const credit_line> credit_lines();

class show_menu_credits : public entity {
  public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(renderer& r) override;
};

class menu_gem : public entity {
  public:
    void on_create() override;
    void on_step() override;

  private:
    void catch_gem();
};

}  // namespace qv
