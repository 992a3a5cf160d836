// Where the 480x800 canvas sits in a window, and where a window point falls on the canvas.
// Plain arithmetic, shared by the SDL window and renderer and tested without a display.
// Not here: choosing the window's size (the window does that) or drawing the bars.
#pragma once

#include "platform/render.h"

namespace qv {

// Canvas point (cx, cy) shows at output point (off_x + cx * scale, off_y + cy * scale). The
// canvas keeps its shape, centred between bars, on whole output pixels. `smooth` says the
// scale is not a whole number, so pixel art is filtered rather than shown with uneven pixels.
struct letterbox {
    double scale = 1, off_x = 0, off_y = 0;
    bool smooth = false;
};

// A whole-number scale is kept when it fills at least this share of the largest fit, so a
// window a little larger than twice the canvas shows it sharp at twice, with slightly wider
// bars; further from a whole number the picture fills the window, smoothly scaled.
constexpr double sharp_fill_share = 0.9;

// The letterbox for an output of out_w x out_h pixels.
letterbox fit_canvas(int out_w, int out_h, int cw = canvas_w, int ch = canvas_h);

// The same letterbox in the window's own points, for a window of win_w x win_h points whose
// drawing surface is out_w x out_h pixels (larger on a high-DPI screen). Input arrives in
// points and must land where the picture is drawn in pixels.
letterbox fit_window(int win_w, int win_h, int out_w, int out_h, int cw = canvas_w,
                     int ch = canvas_h);

// A window point on the canvas; points on the bars map beyond the canvas edges.
void window_to_canvas(const letterbox& lb, double wx, double wy, double& cx, double& cy);

}  // namespace qv
