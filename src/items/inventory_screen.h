// The inventory screen between runs: the stock of the eight items and the twelve seeds, each
// with its picture and count. It only shows; nothing on it can be used.
#pragma once

#include <span>

#include "runtime/entity.h"
#include "runtime/store.h"

namespace qv {

class kind_registry;

struct inventory_line {
    const char* label;  // the name and " x"
    double store_record::*count;
    const char* picture;
    int frame;
};

// The items and the seeds, each in the order the screen lists them.
std::span<const inventory_line> inventory_items();
std::span<const inventory_line> inventory_seeds();

class show_menu_inventory : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

void register_inventory_screen(kind_registry& k);

}  // namespace qv
