// The home menu's way into a run: its backdrop (the version, the best day, the gems, the
// title music going on, the one-time starter kit) and the "Start Run" button.
#pragma once

#include "runtime/entity.h"
#include "ui/button.h"

namespace qv {

class title_menu : public entity {
  public:
    double cover = 1;  // the opening fade from black
    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;
    void on_late_draw(renderer& r) override;
    void on_back_key() override;
};

// Every visit to the home menu clears the run the save still held.
class btn_start_run : public def_button {
  public:
    void on_create() override;
    void on_timer(int n) override;
    void press() override;
};

}  // namespace qv
