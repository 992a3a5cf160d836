// Where things stand on the 480x800 main game screen.
#pragma once

namespace qv::layout {

constexpr double top_band_h = 36;
constexpr double tower_x = 240;
constexpr double tower_y = 330;
// The upgrade panel (tabs and their buttons) fills the bottom of the screen from here.
constexpr double panel_top = 600;

}  // namespace qv::layout
