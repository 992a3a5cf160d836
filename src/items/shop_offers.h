// What the merchant's wagon sells: the eight items and the twelve seeds, each with its price
// in gems, and the price of a reroll.
#pragma once

#include <span>

#include "runtime/store.h"

namespace qv {

struct shop_offer_row {
    int id;  // item shop id 0 to 7 (its frame in spr_items), or seed id 3 to 14 (spr_crops)
    const char* name;
    double price;  // gems
    double store_record::*stock;
};

enum class shop_slot_type { item = 0, seed = 1 };

// Item offers by shop id, seed offers by seed id.
std::span<const shop_offer_row> shop_offers(shop_slot_type type);
// The offer with the given id, or null when the table has none.
const shop_offer_row* shop_offer_of(shop_slot_type type, double id);

// A reroll starts at 1 + day / 5 gems (rounded) and costs 3 more each time within one visit.
double first_reroll_price(double day);
inline constexpr double reroll_price_step = 3;

}  // namespace qv
