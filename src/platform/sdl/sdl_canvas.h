// Shared by the SDL files only: the renderer that draws the game on an SDL renderer (window
// or software surface), and the letterbox maths that maps window points onto the canvas.
// The SDL renderer is passed as an untyped handle so that no SDL type reaches a header.
#pragma once

#include <memory>
#include <string>

#include "platform/font_set.h"
#include "platform/render.h"

namespace qv {

// Draws a w x h canvas on `sdl_renderer` (an SDL_Renderer*, owned by the caller and outliving
// the result). Letterboxed, each frame fits the canvas into the renderer's whole output.
std::unique_ptr<renderer> make_sdl_canvas(void* sdl_renderer, std::shared_ptr<font_set> fonts,
                                          int w, int h, bool letterboxed);

// Where the canvas sits in a window: canvas point (cx, cy) shows at window point
// (off_x + cx * scale, off_y + cy * scale). The canvas keeps its shape, centred, with bars.
struct letterbox {
    double scale = 1, off_x = 0, off_y = 0;
};
letterbox fit_canvas(int window_w, int window_h, int cw = canvas_w, int ch = canvas_h);
// A window point on the canvas; points on the bars map beyond the canvas edges.
void window_to_canvas(const letterbox& lb, double wx, double wy, double& cx, double& cy);

// The game's name for an SDL key (keycode and scancode): "back" for Backspace, Escape and
// the phone's Back; "a".."z", "0".."9", "space", "return" and so on; empty for other keys.
std::string game_key_name(int keycode, int scancode);

}  // namespace qv
