#include "farm/field_layout.h"

#include "farm/field_life.h"
#include "farm/plots.h"
#include "runtime/game.h"
#include "shared/layout.h"

namespace qv {

namespace {

// Each bed is three plots wide and four deep, 50 pixels apart, so a fingertip lands on one
// plot and not its neighbour; the beds keep 90 pixels clear of the tower's middle.
constexpr double bed_gap = 50;
constexpr double bed_columns[2][3] = {{50, 100, 150}, {330, 380, 430}};
constexpr double bed_top = 240;
constexpr int bed_rows = 4;

struct spot {
    double x, y;
};
// Along the edges, between the obstacles, none of them over a plot, the panel, the pause
// button or the gold chest's corner.
constexpr spot trees[] = {
    {26, 112}, {160, 104}, {304, 100}, {24, 214}, {458, 220}, {462, 480}, {60, 520}, {452, 588},
};

}  // namespace

void place_plots(game& g) {
    int id = 1;
    for (const auto& bed : bed_columns)
        for (int row = 0; row < bed_rows; ++row)
            for (double col : bed) {
                auto& p = g.create<dirt_patch>(col, bed_top + row * bed_gap);
                p.myID = id++;
            }
}

void place_trees(game& g) {
    for (const spot& t : trees) g.create<tree>(t.x, t.y);
}

}  // namespace qv
