// The statistics screen: nine lifetime counters of the player, read from the state record at
// every draw, each written in full (not shortened).
#pragma once

#include <array>
#include <string>

#include "runtime/entity.h"

namespace qv {

class kind_registry;
struct store_record;

// The nine lines as shown, in their order.
std::array<std::string, 9> statistics_lines(const store_record& s);

class show_menu_statistics : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

void register_statistics(kind_registry& k);

}  // namespace qv
