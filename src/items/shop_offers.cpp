/*
 * Holds the price tables of the wagon shop and finds offers in them. A slot draws from the whole
 * table given by shop_offers, and when it is bought shop_offer_of finds the same row again by type
 * and id.
 */
#include "items/shop_offers.h"

#include "state/numbers.h"

namespace qv {

namespace {

using S = store_record;

// clang-format off
constexpr shop_offer_row item_offers[] = {
    {0, "Chicken",         10, &S::have_chicken},
    {1, "Lucky Clover",    14, &S::have_luckyclover},
    {2, "Focus Pill",      10, &S::have_focuspill},
    {3, "Mega Potion",     25, &S::have_megapotion},
    {4, "Mirror",          10, &S::have_mirror},
    {5, "Potion",          10, &S::have_potion},
    {6, "Vampire Fang",    10, &S::have_vampirefang},
    {7, "Wisdom\nPotion",  10, &S::have_wisdompotion},
};

// Ids start at 3 here, so they are not indexes. They also overlap with the item ids: 3 is
// Strawberry here but Mega Potion above, so an id means nothing without its type.
constexpr shop_offer_row seed_offers[] = {
    {3,  "Strawberry",    6,  &S::seed_strawberry},
    {4,  "Watermelon",    6,  &S::seed_watermelon},
    {5,  "Carrot",        6,  &S::seed_carrot},
    {6,  "Broccoli",      8,  &S::seed_broccoli},
    {7,  "Eggplant",      8,  &S::seed_eggplant},
    {8,  "Blood Fruit",   8,  &S::seed_bloodfruit},
    {9,  "Heart Fruit",   8,  &S::seed_heartfruit},
    {10, "Gem Fruit",     8,  &S::seed_gemfruit},
    {11, "Wisdom Berry",  8,  &S::seed_wisdomfruit},
    {12, "Pumpkin",       10, &S::seed_pumpkin},
    {13, "Lotto Berry",   8,  &S::seed_lottoberry},
    {14, "Quick Fruit",   6,  &S::seed_quickfruit},
};
// clang-format on

}  // namespace

std::span<const shop_offer_row> shop_offers(shop_slot_type type) {
    if (type == shop_slot_type::item) return item_offers;
    return seed_offers;
}

// The id arrives as a double from the button, but small whole numbers are exact, so == is
// reliable. Seed id 2 is in no row and gives null.
const shop_offer_row* shop_offer_of(shop_slot_type type, double id) {
    for (const shop_offer_row& row : shop_offers(type))
        if (row.id == id) return &row;
    return nullptr;
}

double first_reroll_price(double day) {
    // Day 5 gives 2 and day 20 gives 5.
    return round_even(1 + day / 5);
}

}  // namespace qv
