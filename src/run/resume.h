// The prompt offered at start-up when the save holds a run in progress: go on with it, or
// abandon it without reward.
#pragma once

#include "runtime/entity.h"
#include "ui/button.h"

namespace qv {

// "Resume previous run?" in the large font.
class show_menu_resume : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

class btn_continue : public def_button {
  public:
    void on_create() override;
    bool clicks() const override { return false; }
    void press() override;
};

class btn_abandon : public def_button {
  public:
    void on_create() override;
    void press() override;
};

void register_resume_room();

}  // namespace qv
