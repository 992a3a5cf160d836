// The game's icon for desktop menus and the window: the tower standing on a rounded square of
// grass, drawn from the tower's own sprite at any size. Pixel art is kept square where the
// size allows a whole scale and averaged down where it does not.
#pragma once

#include "assets/image.h"
#include "assets/sprite_bank.h"

namespace qv {

// The icon sizes of the desktop's icon theme (hicolor), in pixels.
inline constexpr int app_icon_sizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

image app_icon(const sprite_bank& bank, int size);

}  // namespace qv
