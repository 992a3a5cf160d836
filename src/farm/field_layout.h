// Where the farm lies on the main game screen: the 24 plots in two beds either side of the
// tower, within a thumb's reach and clear of the tower, the obstacles and the upgrade panel,
// and the trees along the edges of the field.
#pragma once

namespace qv {

class game;

// The plots' patches, numbered 1 to 24 (each makes its plot a step later).
void place_plots(game& g);
void place_trees(game& g);

}  // namespace qv
