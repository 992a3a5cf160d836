// The eight consumable items: their stock in the permanent progress, their ids on the Items
// tab and in the wagon shop, the day counters of the five that last three days, and one use.
#pragma once

#include <array>

#include "runtime/store.h"

namespace qv {

class game;

struct item_row {
    const char* name;
    double store_record::*stock;
    int button_id;
    int shop_id;  // also the item's frame in spr_items
    // Days of effect left, for the items that last; null for the ones that act at once.
    double store_record::*counter;
    const char* description;
    const char* sound;  // null: the click alone
    void (*effect)(store_record&);
};

// By button id 1 to 8.
extern const std::array<item_row, 8> item_rows;

// The row of a button id, or null outside 1 to 8.
const item_row* item_row_of(int button_id);

// Each use of a lasting item adds this many days to its counter.
inline constexpr double item_days_per_use = 3;

// One use from the stock: the effect, the stock lowered, the item's sound unless it is still
// playing from the last use, the Tinkerer challenge and the Crafter card. False, changing
// nothing, when the stock is empty. The click and press flash are the button's.
bool use_item(game& g, const item_row& it);

// Every day lowers each running counter by one.
void item_days_pass(store_record& s);

}  // namespace qv
