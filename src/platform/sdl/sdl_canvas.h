// Shared by the SDL files only: the renderer that draws the game on an SDL renderer (window
// or software surface), and the SDL key names. The letterbox maths is in letterbox.h.
// The SDL renderer is passed as an untyped handle so that no SDL type reaches a header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/font_set.h"
#include "platform/letterbox.h"
#include "platform/render.h"

namespace qv {

// Draws a w x h canvas on `sdl_renderer` (an SDL_Renderer*, owned by the caller and outliving
// the result). Letterboxed, each frame fits the canvas into the renderer's whole output.
// Frames go up as textures of `texture_format` (an SDL pixel format; 0 for ARGB8888, the one
// SDL's software blitters are quick with).
std::unique_ptr<renderer> make_sdl_canvas(void* sdl_renderer, std::shared_ptr<font_set> fonts,
                                          int w, int h, bool letterboxed,
                                          std::uint32_t texture_format = 0);

// The window's canvas on `sdl_renderer`: letterboxed as above, or, on SDL's software
// renderer, drawn off screen at w x h and scaled into the window in one copy.
std::unique_ptr<renderer> make_window_canvas(void* sdl_renderer, std::shared_ptr<font_set> fonts,
                                             int w, int h);

// The game's name for an SDL key (keycode and scancode): "back" for Escape and the phone's
// Back, "backspace" (which the game also takes as Back, outside the text dialog); "a".."z",
// "0".."9", "space", "return" and so on; empty for other keys.
std::string game_key_name(int keycode, int scancode);

}  // namespace qv
