// The twelve crops, which are also the twelve seeds: what each pays at harvest, how long it
// grows, how likely it gives its seed back and what the seed bag says about it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/store.h"

namespace qv {

class game;

// What a ripe crop pays when it is picked.
enum class harvest_pay { gold, attack, vampirefang, heart, gems, xp, lotto };

struct crop_row {
    int id;                       // the plot state once planted and the frame of spr_crops
    std::string_view name;        // shown while it grows, and the seed's name
    double store_record::*count;  // seeds owned
    int days_min, days_max;       // growth days, each whole number between equally likely
    double seed_base;             // chance in percent of the seed coming back, before Greenthumb
    harvest_pay pays;
    double amount;
    std::string_view got_text;  // the harvest's floating text (the lotto builds its own)
    std::string_view flavour;   // the first line of the seed's description
    bool reward_number;         // the reward line starts with the short text of the amount
    std::string_view reward_rest;
};

// The twelve in id order, 3 to 14.
std::span<const crop_row> crop_rows();
// The row of a crop id, or null for anything that is not a planted crop's id.
const crop_row* crop_row_of(double id);

// The seed-drop chance in percent with the Greenthumb perk's level.
double seed_chance(const store_record& s, const crop_row& c);
// The seed bag's description of the seed, with today's Greenthumb level.
std::string seed_description(const store_record& s, const crop_row& c);
// Pays a ripe crop's reward into the record and returns the text to show for it.
std::string pay_harvest(game& g, const crop_row& c);
// The Forager card's gold for any harvest, crop or mushroom, when the card is equipped.
void pay_forager(store_record& s);

}  // namespace qv
