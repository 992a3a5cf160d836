// The request for a rating, shown once per program start on the way home after a game over
// (when the run count stands at 5). Its text points to one of the bonus codes.
#pragma once

#include <string>

#include "runtime/entity.h"

namespace qv {

// The whole request, as drawn.
std::string rating_request_text();

class show_menu_rate : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

}  // namespace qv
