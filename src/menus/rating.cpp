/*
 * Draws the rating request as text over a dark panel. The entity keeps no state of its own: each
 * draw asks rating_request_text for the whole wording, which puts rating_code into the translated
 * sentence.
 */
#include "menus/rating.h"

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "ui/draw_text.h"

namespace qv {

namespace {
// The code word of the 200-gem bonus code.
constexpr const char* rating_code = "mulrex";
// Midway between the panel's edges: (190 + 470) / 2 = 330.
constexpr double text_y = 330;
constexpr double panel_top = 190, panel_bottom = 470, panel_margin = 16;
}  // namespace

std::string rating_request_text() {
    return fill(tr("Hope you are enjoying the game so far!\n\n\nIf you like Quillvale and would "
                   "like to leave\nany feedback please consider leaving a rating.\nIt helps "
                   "reach more new players!\n\n\nThanks again for playing!\nP.S. use the "
                   "code '%s' for some extra Gems!"),
                {rating_code});
}

void show_menu_rate::on_create() {
    depth = -100;
}

void show_menu_rate::on_draw(renderer& r) {
    // The panel goes first so that the text lands on top of it.
    draw_menu_panel(r, panel_margin, panel_top, canvas_w - panel_margin, panel_bottom);
    draw_text_shadowed(r, canvas_w / 2.0, text_y, rating_request_text(),
                       centred_text(font_id::buttons, colours::yellow));
}

}  // namespace qv
