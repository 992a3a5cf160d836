// A renderer that draws nothing and keeps the frame's draw calls, for tests and --dump-draw.
// It can also pass every call on to another renderer (to record a frame that is shown).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/render.h"

namespace qv {

struct draw_call {
    enum class what { sprite, rect, line, circle, text } k = what::sprite;
    std::string name;  // sprite name or text
    int frame = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // position, or the rectangle's / line's corners
    double xscale = 1, yscale = 1, angle = 0, radius = 0;
    gradient colors{};
    double alpha = 1;
    bool outline = false;
    font_id font = font_id::buttons;
    halign h = halign::left;  // a text's anchoring on its x
    valign v = valign::top;   // and on its y
    // A text's block as drawn, measured in its font: left, top, right, bottom.
    double box[4] = {0, 0, 0, 0};
    bool operator==(const draw_call&) const = default;
};

class recording_renderer : public renderer {
  public:
    explicit recording_renderer(const font_metrics& m, renderer* pass_on = nullptr)
        : metrics_(m), next_(pass_on) {}

    void begin_frame(rgba clear) override;
    void end_frame() override;
    void sprite(const sprite_def& spr, const sprite_draw& d) override;
    void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
              bool outline) override;
    void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
              double width) override;
    void circle(double x, double y, double r, rgba c, double alpha, bool outline) override;
    void text(double x, double y, std::string_view s, const text_style& st) override;
    const font_metrics& metrics() const override { return metrics_; }

    // The calls of the frame being drawn, or of the last finished frame once it has ended.
    const std::vector<draw_call>& calls() const { return calls_; }
    rgba clear_colour() const { return clear_; }
    void print(std::ostream& out) const;

  private:
    const font_metrics& metrics_;
    renderer* next_;
    std::vector<draw_call> calls_;
    rgba clear_{};
};

// The last frame a window showed, as its draw calls: a frame whose calls are all the same
// would show the very same picture, so it need be neither drawn nor presented again.
class shown_frame {
  public:
    // True when `now` (a finished frame) is the frame last shown; else it becomes that frame.
    bool same_as_shown(const recording_renderer& now);
    void forget() { known_ = false; }

  private:
    bool known_ = false;
    rgba clear_{};
    std::vector<draw_call> calls_;
};

// Fixed-width estimates, for tests that need no font files.
class estimated_metrics : public font_metrics {
  public:
    double text_width(font_id f, std::string_view s) const override;
    double text_height(font_id f, std::string_view s) const override;
};

}  // namespace qv
