// What the accessibility options change in the look: the colour-blind-safe palette (blue for
// what is good, orange for harm, far apart in brightness too) and the dark patch behind small
// numbers that the contrast option adds.
#pragma once

#include <string_view>

#include "platform/render.h"
#include "ui/draw_text.h"

namespace qv {

namespace safe_colours {
constexpr rgba health_dark{0, 60, 170, 255};
constexpr rgba health_light{80, 190, 255, 255};
constexpr rgba bar_back{40, 40, 48, 255};
constexpr rgba harm{255, 150, 0, 255};
}  // namespace safe_colours

// A dark patch under a text of `t`'s font at (x, y), aligned as `t` is, so it reads over the
// night's tints and any grass.
void draw_text_backing(renderer& r, double x, double y, std::string_view text, const shaded_text& t,
                       double alpha = 0.65);

}  // namespace qv
