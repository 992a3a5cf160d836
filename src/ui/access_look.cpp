/*
 * Draws a dark patch sized and aligned to a text; callers draw it before the text so that it lies
 * underneath.
 */
#include "ui/access_look.h"

namespace qv {

void draw_text_backing(renderer& r, double x, double y, std::string_view text, const shaded_text& t,
                       double alpha) {
    const double w = r.metrics().text_width(t.font, text) * t.xscale;
    const double h = r.metrics().text_height(t.font, text) * t.yscale;
    // The patch reaches 3 beyond the text at the sides and 1.5 above and below.
    const double left = t.h == halign::left ? x : t.h == halign::center ? x - w / 2 : x - w;
    const double top = t.v == valign::top ? y : t.v == valign::middle ? y - h / 2 : y - h;
    constexpr double pad = 3;
    r.rect(left - pad, top - pad / 2, left + w + pad, top + h + pad / 2,
           gradient::solid(colours::black), alpha * t.alpha, false);
}

}  // namespace qv
