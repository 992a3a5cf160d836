// The home menu's buttons that only change the screen: one row each of kind, label and the
// screen it opens. Every one follows the common button pattern (click, press flash).
#pragma once

#include <span>

#include "ui/button.h"

namespace qv {

class kind_registry;

struct nav_row {
    const char* kind;
    const char* label;
    const char* room;
};

// The rows, in the order of the home menu.
std::span<const nav_row> nav_rows();

class nav_button : public def_button {
  public:
    explicit nav_button(int row) : row_(row) {}
    void on_create() override;
    void press() override;

  private:
    int row_;
};

// One kind per row, so each has its own name and id.
template <int N>
class nav_button_of : public nav_button {
  public:
    nav_button_of() : nav_button(N) {}
};

void register_nav_buttons(kind_registry& k);

// The way back to the home menu, on the sub-menus and on a run's summary; in front of
// everything.
class btn_home : public def_button {
  public:
    void on_create() override;
    bool draws_late() const override { return true; }
    void press() override;
};

}  // namespace qv
