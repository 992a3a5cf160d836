// The High Contrast look of every text: a renderer that passes everything on to another and
// sets each text on a plate of its own, black under a light text and white under a dark one,
// so that it reads at 4.5:1 or better over whatever the screen shows behind it. A text's black
// shadow, drawn just before it, goes on the plate with it; a text shading from a light colour
// to a dark one is lifted where it is dark, to stand out from its black plate. The night's
// tints, washed over the whole screen, would dim every text drawn before them: the texts that
// nothing has covered since come again over each wash, on their plates.
#pragma once

#include <optional>
#include <string>

#include "platform/render.h"

namespace qv {

class contrast_renderer : public renderer {
  public:
    explicit contrast_renderer(renderer& to) : to_(to) {}

    void begin_frame(rgba clear) override;
    void end_frame() override;
    void sprite(const sprite_def& spr, const sprite_draw& d) override;
    void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
              bool outline) override;
    void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
              double width) override;
    void circle(double x, double y, double r, rgba c, double alpha, bool outline) override;
    void text(double x, double y, std::string_view s, const text_style& st) override;
    void wash(rgba c, double alpha) override;
    const font_metrics& metrics() const override { return to_.metrics(); }

    std::vector<long long>* layer_contents() override { return to_.layer_contents(); }
    void begin_layer(bool afresh) override;
    void end_layer() override;
    void draw_layer() override;
    void kept_picture(const picture_key& key, double x1, double y1, double x2, double y2,
                      const std::function<void(renderer&)>& draw) override;

  private:
    struct held_text {
        double x = 0, y = 0;
        std::string s;
        text_style st;
    };
    void flush();  // draws a held black text; anything other than a text is drawn next
    // Something other than a text covers [left, right] x [top, bottom]: the plated texts
    // under it stay under it.
    void covered(double left, double top, double right, double bottom);
    // Draws the text on its plate; `shadow` is its black shadow, drawn on the plate too.
    void plated(double x, double y, std::string_view s, const text_style& st,
                const held_text* shadow);

    renderer& to_;
    std::optional<held_text> held_;  // a black text, perhaps the shadow of the next one
    // The plate just drawn, while nothing else has been drawn since: the next line of text
    // starts its plate below it, to leave the line above whole.
    struct plate_edges {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    std::optional<plate_edges> last_plate_;
    struct plated_text {
        plate_edges plate;
        rgba colour;
        double x, y;
        std::string s;
        text_style st;
    };
    std::vector<plated_text> shown_;  // this frame's plated texts that nothing covers yet
};

// The relative luminance of a colour (0 for black, 1 for white), as contrast ratios use it.
double relative_luminance(rgba c);
// The contrast ratio of two luminances, from 1 (the same) to 21 (black and white).
double contrast_ratio(double a, double b);

}  // namespace qv
