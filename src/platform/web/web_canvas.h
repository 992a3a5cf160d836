// Shared by the web files only: the WebGL 2 renderer of the page's canvas, and the step clock
// the window and the frame pacer share.
#pragma once

#include <memory>

#include "platform/font_set.h"
#include "platform/render.h"

namespace qv {

// Draws the 480x800 canvas into the page's <canvas id="canvas">, at its full device-pixel size.
// Null when the browser gives no WebGL 2 context.
std::unique_ptr<renderer> make_web_canvas(std::shared_ptr<font_set> fonts);

// Steps owed to the game, in steps: the frame pacer adds display time and takes a step off
// before each one; the window draws only the last step of a display frame.
struct step_clock {
    double owed = 0;
    bool more_due() const { return owed >= 1; }
};
step_clock& web_clock();

}  // namespace qv
