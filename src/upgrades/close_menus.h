// Closing the menus of play in one go, and the one test of whether the wagon shop is open.
// Both find the seed bag's and the shop's kinds by name, so they work whichever of those the
// game holds.
#pragma once

namespace qv {

class game;

// Removes the seed bag (its seed buttons, information box and cancel button), the wagon
// shop's slots, reroll and Done buttons, and every upgrade and item button. The shop calls it
// when it opens and on Done, a plot when it opens the seed bag, the run's end when it comes.
void close_menus(game& g);

// The shop is open while its Done button exists: the pause button does not pause, the
// upgrade tabs lay out nothing and the plots ignore taps.
bool shop_open(game& g);

}  // namespace qv
