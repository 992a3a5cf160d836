// The eight item pick-ups that lie on the field after a kill (or a tapped chicken): a touch
// puts the item into the stock, and one nobody touches goes there by itself after a while.
#pragma once

#include <span>
#include <string_view>

#include "runtime/entity.h"
#include "runtime/kinds.h"
#include "runtime/store.h"

namespace qv {

struct item_pickup_row {
    std::string_view kind;
    std::string_view sprite;
    double store_record::*stock;
    std::string_view got_text;  // the floating text when it is collected
};

enum class pickup_slot {
    potion,
    megapotion,
    chicken,
    focuspill,
    vampirefang,
    luckyclover,
    mirror,
    wisdompotion,
    count
};

std::span<const item_pickup_row> item_pickup_rows();

class item_pickup : public entity {
  public:
    explicit item_pickup(const item_pickup_row& row) : row_(&row) {}
    const item_pickup_row& row() const { return *row_; }
    void on_create() override;
    void on_timer(int n) override;
    void on_tap() override { collect(); }
    void on_held() override { collect(); }
    void collect();

  private:
    const item_pickup_row* row_;
};

template <pickup_slot Slot>
class item_pickup_of : public item_pickup {
  public:
    item_pickup_of() : item_pickup(item_pickup_rows()[std::size_t(Slot)]) {}
};

using item_potion = item_pickup_of<pickup_slot::potion>;
using item_megapotion = item_pickup_of<pickup_slot::megapotion>;
using item_chicken = item_pickup_of<pickup_slot::chicken>;
using item_focuspill = item_pickup_of<pickup_slot::focuspill>;
using item_vampirefang = item_pickup_of<pickup_slot::vampirefang>;
using item_luckyclover = item_pickup_of<pickup_slot::luckyclover>;
using item_mirror = item_pickup_of<pickup_slot::mirror>;
using item_wisdompotion = item_pickup_of<pickup_slot::wisdompotion>;

// The eight pick-ups and the seed pick-up, one line each.
void register_item_pickups(kind_registry& k);

}  // namespace qv
