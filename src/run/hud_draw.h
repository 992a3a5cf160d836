// The run controller's drawing over the world, in its pieces, so each can be read (and tested)
// on its own.
#pragma once

#include "platform/render.h"

namespace qv {

class game;
class hud;

void draw_top_band(renderer& r, game& g);
void draw_active_items(renderer& r, game& g);
// The colours of evening: orange early in dusk, purple once it deepens, blue on top at night.
void draw_dusk_tints(renderer& r, double dark);
void draw_pause_overlay(renderer& r);
void draw_gameover_summary(renderer& r, game& g);

// Where the active item icons stand: a row just below the band, 30 apart, each item always in
// its own place.
namespace active_item_row {
constexpr double x0 = 20;
constexpr double spacing = 30;
constexpr double y = 52;
}  // namespace active_item_row

}  // namespace qv
