// The text-input dialog as an in-game modal: prompt, edit field with a blinking caret, "OK"
// and "Cancel". Answers arrive later through take_results(). Typing and pasting append,
// Backspace deletes at the end (no caret movement or selection), Enter confirms, Escape, the
// phone's Back or a tap outside cancels. The runtime turns on the window's text input (the
// soft keyboard and IME) while it is open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/overlay.h"
#include "platform/overlay_draw.h"
#include "platform/services.h"

namespace qv {

// The longest end of `text` (whole code points) no wider than `room`: what a field too narrow
// for all of it shows, where typing happens. A few measurements, however long the text.
std::string_view tail_that_fits(const font_metrics& m, font_id f, std::string_view text,
                                double room);

class text_dialog : public overlay {
  public:
    static constexpr std::size_t max_bytes = 64;  // longer than any code or name the game asks for

    // Opens the dialog and returns its request id (1, 2, ...). A dialog still open is
    // answered as cancelled first, so every request gets exactly one answer. `limit` bytes at
    // most are taken (a pasted save line is longer than any code or name).
    int open(std::string prompt, std::string default_text, std::size_t limit = max_bytes);
    // For scripts: replaces the text (with the same cleaning as typing) and presses OK.
    void answer(std::string text);
    void cancel();
    std::vector<dialog_result> take_results();

    const std::string& current_text() const { return text_; }
    const std::string& prompt() const { return prompt_; }
    bool wants_text_input() const { return open_; }

    bool active() const override { return open_; }
    void step() override { blink_ = (blink_ + 1) % 60; }
    void draw(renderer& r) const override;
    void press(double x, double y) override;
    void release(double x, double y) override;
    // "backspace" removes the last character, "return" confirms, "back"
    // (Escape, the phone's Back) cancels.
    void key(std::string_view name) override;
    // Typed or pasted text, UTF-8; control characters and broken sequences are dropped and
    // the text stops growing at the request's limit, never in the middle of a character.
    void text(std::string_view utf8) override;

    ui_box panel_box() const;
    ui_box field_box() const;
    ui_box ok_box() const;
    ui_box cancel_box() const;

  private:
    void finish(dialog_status status);
    void append(std::string_view utf8);

    bool open_ = false;
    int next_id_ = 1;
    int id_ = 0;
    std::string prompt_;
    std::string text_;
    std::size_t limit_ = max_bytes;
    int blink_ = 0;
    tap_tracker taps_;
    std::vector<dialog_result> results_;
};

}  // namespace qv
