// A one-time notice over whatever room is shown: a framed message near the top of the screen
// that the player closes with a tap (or Back), or that goes by itself after a few seconds. The
// game tells the player through it what happened to the save. While it is up, taps close it
// and reach nothing beneath. A message posted during a step shows from the end of that step,
// so the step's own input never reaches it; that keeps a recorded run and its replay alike.
// Not provided: buttons, choices, images.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/overlay.h"
#include "platform/overlay_draw.h"

namespace qv {

class notice_board : public overlay {
  public:
    // Eight seconds at 60 steps a second: long enough to read two lines twice.
    static constexpr int show_steps = 480;

    // Queues a message, unless the same text is waiting or shown already. Callers post once
    // per happening (a save that starts failing), not once per step it lasts.
    void post(std::string text);
    // For replays: the game's own posts are left out (on_post still hears nothing), and the
    // recorded ones come through post_recorded at their steps.
    void mute_game_posts() { muted_ = true; }
    void post_recorded(std::string text);
    // Hears every message the game posts (the recorder keeps them).
    std::function<void(const std::string&)> on_post;
    // The message shown now, or nullptr.
    const std::string* current() const;
    void dismiss();

    bool active() const override { return !queue_.empty(); }
    void step() override;
    void draw(renderer& r) const override;
    void press(double x, double y) override;
    void release(double x, double y) override;
    void key(std::string_view name) override;

    // Where the panel stands for a message of this many lines of this height.
    static ui_box panel_for(int lines, double line_h);

  private:
    bool waiting(std::string_view text) const;

    std::deque<std::string> queue_;
    std::vector<std::string> incoming_;  // posted during this step
    bool muted_ = false;
    int left_ = show_steps;
    tap_tracker taps_;
};

}  // namespace qv
