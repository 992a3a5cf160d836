// A renderer for the overlay tests: keeps the texts drawn and checks every shape stays on
// the canvas. Text is measured as 10 pixels a byte and 20 a line.
#pragma once

#include <string>
#include <vector>

#include "platform/render.h"

namespace qv::testing {

// Width is that of the widest line: "ab\nabcd" measures 40. Bytes are counted, not letters, so a
// two-byte letter is 20 wide.
class fixed_metrics : public font_metrics {
  public:
    double text_width(font_id, std::string_view s) const override {
        double widest = 0, cur = 0;
        for (char c : s) {
            cur = c == '\n' ? 0 : cur + 10;
            widest = cur > widest ? cur : widest;
        }
        return widest;
    }
    double text_height(font_id, std::string_view s) const override {
        // Starts at one, so empty text is still 20 high.
        double lines = 1;
        for (char c : s) lines += c == '\n';
        return lines * 20;
    }
};

class test_canvas : public renderer {
  public:
    std::vector<std::string> texts;
    // Texts are not counted here, so a test for an empty drawing has to look at texts as well.
    int shapes = 0;
    bool off_canvas = false;

    void begin_frame(rgba) override {}
    void end_frame() override {}
    void sprite(const sprite_def&, const sprite_draw&) override { ++shapes; }
    void rect(double x1, double y1, double x2, double y2, const gradient&, double, bool) override {
        ++shapes;
        check(x1, y1);
        check(x2, y2);
    }
    void line(double x1, double y1, double x2, double y2, rgba, double, double) override {
        ++shapes;
        check(x1, y1);
        check(x2, y2);
    }
    void circle(double x, double y, double, rgba, double, bool) override {
        ++shapes;
        check(x, y);
    }
    void text(double x, double y, std::string_view s, const text_style&) override {
        check(x, y);
        // Copied, because the view need not outlive the call while the tests read the texts after
        // drawing.
        texts.emplace_back(s);
    }
    const font_metrics& metrics() const override { return metrics_; }

    // Finds part of a drawn text, but not words that were wrapped into separate text() calls.
    bool drew(std::string_view s) const {
        for (const auto& t : texts)
            if (t.find(s) != std::string::npos) return true;
        return false;
    }

  private:
    // The edges themselves count as inside. The flag is never cleared, so each drawing under test
    // needs a new canvas.
    void check(double x, double y) {
        if (x < 0 || y < 0 || x > canvas_w || y > canvas_h) off_canvas = true;
    }
    fixed_metrics metrics_;
};

}  // namespace qv::testing
