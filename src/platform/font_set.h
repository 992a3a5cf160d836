// The game's six fonts: measuring text and rasterising one line of it as white pixels with
// coverage in alpha. Used by the backends' renderers and, for measuring, by every other
// renderer. Each backend keeps its state private (sdl/: SDL_ttf; web/: glyphs baked from it).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/image.h"
#include "platform/render.h"

namespace qv {

// Splits text at '\n' into its lines (an empty text is one empty line).
std::vector<std::string_view> split_lines(std::string_view s);

class font_set : public font_metrics {
  public:
    // Opens the fonts in `dir`; when they cannot be opened the set measures with fixed
    // estimates and draws a small built-in pixel face instead.
    explicit font_set(const std::string& dir);
    ~font_set() override;
    font_set(const font_set&) = delete;
    font_set& operator=(const font_set&) = delete;

    // Widest line by tallest block: the size of the whole text, '\n' included.
    double text_width(font_id f, std::string_view s) const override;
    double text_height(font_id f, std::string_view s) const override;

    int line_width(font_id f, std::string_view line) const;
    int line_height(font_id f) const;  // height of one line's image
    int line_skip(font_id f) const;    // distance from one line's top to the next
    // One line as white pixels; the alpha channel carries the shape. Empty for empty lines.
    // A pixel size other than the font's own draws the same face larger or smaller (for a
    // window that shows the canvas scaled); measuring always uses the font's own size.
    image rasterise(font_id f, std::string_view line, int pixel_size = 0) const;

    bool has_truetype() const;
    int point_size(font_id f) const;

  private:
    struct state;
    std::unique_ptr<state> st_;
};

// The font folder: $QUILLVALE_FONT_DIR when set, else the system's Comfortaa folder.
std::string font_dir();

}  // namespace qv
