/*
 * Holds the shop's goods as two constant tables and finds a row by slot type and id. A slot picks
 * a row at random from shop_offers() and keeps its id; on purchase shop_offer_of() leads back to
 * the row, whose member pointer names the stock to raise.
 */
#include "items/shop_offers.h"

#include "platform/language.h"
#include "state/numbers.h"

namespace qv {

namespace {

using S = store_record;

// clang-format off
constexpr shop_offer_row item_offers[] = {
    {0, N_("Chicken"),         10, &S::have_chicken},
    {1, N_("Lucky Clover"),    14, &S::have_luckyclover},
    {2, N_("Focus Pill"),      10, &S::have_focuspill},
    {3, N_("Mega Potion"),     25, &S::have_megapotion},
    {4, N_("Mirror"),          10, &S::have_mirror},
    {5, N_("Potion"),          10, &S::have_potion},
    {6, N_("Vampire Fang"),    10, &S::have_vampirefang},
    {7, N_("Wisdom\nPotion"),  10, &S::have_wisdompotion},
};

// Ids start at 3, so an id is not a position here: Strawberry is row 0 with id 3.
constexpr shop_offer_row seed_offers[] = {
    {3,  N_("Strawberry"),    6,  &S::seed_strawberry},
    {4,  N_("Watermelon"),    6,  &S::seed_watermelon},
    {5,  N_("Carrot"),        6,  &S::seed_carrot},
    {6,  N_("Broccoli"),      8,  &S::seed_broccoli},
    {7,  N_("Eggplant"),      8,  &S::seed_eggplant},
    {8,  N_("Blood Fruit"),   8,  &S::seed_bloodfruit},
    {9,  N_("Heart Fruit"),   8,  &S::seed_heartfruit},
    {10, N_("Gem Fruit"),     8,  &S::seed_gemfruit},
    {11, N_("Wisdom Berry"),  8,  &S::seed_wisdomfruit},
    {12, N_("Pumpkin"),       10, &S::seed_pumpkin},
    {13, N_("Lotto Berry"),   8,  &S::seed_lottoberry},
    {14, N_("Quick Fruit"),   6,  &S::seed_quickfruit},
};
// clang-format on

}  // namespace

std::span<const shop_offer_row> shop_offers(shop_slot_type type) {
    if (type == shop_slot_type::item) return item_offers;
    return seed_offers;
}

// Ids are small whole numbers, which a double holds exactly, so comparing with == works.
const shop_offer_row* shop_offer_of(shop_slot_type type, double id) {
    for (const shop_offer_row& row : shop_offers(type))
        if (row.id == id) return &row;
    return nullptr;
}

// Day 5 gives 2 and day 10 gives 3; day 12 gives 3.4, rounded to 3, and day 13 gives 3.6, rounded
// to 4. A whole day never lands on a half.
double first_reroll_price(double day) {
    return round_even(1 + day / 5);
}

}  // namespace qv
