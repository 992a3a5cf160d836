// The level and health panel at the top left of the main game screen.
#pragma once

namespace qv {

class renderer;
class game;

// Drawn once a frame by the run controller's top band.
void draw_stats(renderer& r, game& g);

}  // namespace qv
