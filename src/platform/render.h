// Drawing for the game: sprites, gradient rectangles, lines, circles and text on the
// 480x800 logical canvas. Implementations: the SDL renderer (window or software surface for
// screenshots) and the recording renderer for tests and --dump-draw. No SDL types here.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "assets/image.h"

namespace qv {

constexpr int canvas_w = 480;
constexpr int canvas_h = 800;

enum class font_id { buttons, buttons_small, stats, stats_tiny, med_hud, title, count };
const char* font_name(font_id f);  // "font_buttons", ...

enum class halign { left, center, right };
enum class valign { top, middle, bottom };

// Four corner colours: top-left, top-right, bottom-right, bottom-left.
struct gradient {
    rgba tl, tr, br, bl;
    static constexpr gradient solid(rgba c) { return {c, c, c, c}; }
    static constexpr gradient vertical(rgba top, rgba bottom) { return {top, top, bottom, bottom}; }
    constexpr bool operator==(const gradient&) const = default;
};

struct text_style {
    font_id font = font_id::buttons;
    halign h = halign::left;
    valign v = valign::top;
    gradient colors = gradient::solid({255, 255, 255, 255});
    double alpha = 1.0;
    double xscale = 1.0, yscale = 1.0;
    double angle = 0.0;
};

struct sprite_draw {
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees, counter-clockwise
    rgba tint{255, 255, 255, 255};
    double alpha = 1;
};

// Text measurement is shared by every renderer so layout is the same headless and windowed.
class font_metrics {
  public:
    virtual ~font_metrics() = default;
    virtual double text_width(font_id f, std::string_view s) const = 0;
    virtual double text_height(font_id f, std::string_view s) const = 0;
};

class renderer {
  public:
    virtual ~renderer() = default;
    virtual void begin_frame(rgba clear) = 0;
    virtual void end_frame() = 0;

    virtual void sprite(const sprite_def& spr, const sprite_draw& d) = 0;
    // Rectangle from (x1, y1) to (x2, y2), corners coloured by `g`; outline draws the edge only.
    virtual void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
                      bool outline) = 0;
    virtual void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
                      double width) = 0;
    virtual void circle(double x, double y, double r, rgba c, double alpha, bool outline) = 0;
    // Text; '\n' starts a new line. Colours shade from the top of the text to its bottom.
    virtual void text(double x, double y, std::string_view s, const text_style& st) = 0;
    // A wash of one colour over the whole frame, as the night's tints are: a rectangle over
    // the canvas, unless the renderer keeps something clear of it.
    virtual void wash(rgba c, double alpha) {
        rect(0, 0, canvas_w, canvas_h, gradient::solid(c), alpha, false);
    }

    virtual const font_metrics& metrics() const = 0;

    // A ground layer kept from frame to frame, for pictures that lie still: what is drawn
    // between begin_layer and end_layer goes into the layer (cleared first when `afresh`,
    // else over what it holds), and draw_layer copies the whole layer into the frame at once.
    // Pictures whose pixels are wholly opaque or clear come out exactly as if drawn straight
    // into the frame. layer_contents is the renderer's note of what its layer holds, for the
    // drawer to keep; a renderer without a layer gives none, and everything is drawn as usual.
    virtual std::vector<long long>* layer_contents() { return nullptr; }
    virtual void begin_layer(bool afresh) {}
    virtual void end_layer() {}
    virtual void draw_layer() {}

    // A picture drawn alike frame after frame (the tower's range rings): `draw` draws it, with
    // outlined circles only, within (x1, y1)-(x2, y2). A renderer that keeps pictures draws it
    // once into a picture of its own, kept while `key` stays the same, and copies that into
    // each frame; its pixels are the ones drawn straight into the frame as long as no two of
    // the outlines touch the same pixel. Any other renderer simply draws it.
    struct picture_key {
        int what = 0;
        double a = 0, b = 0, c = 0, d = 0;
        bool operator==(const picture_key&) const = default;
    };
    virtual void kept_picture(const picture_key& key, double x1, double y1, double x2, double y2,
                              const std::function<void(renderer&)>& draw) {
        draw(*this);
    }
};

}  // namespace qv
