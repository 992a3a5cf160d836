// The game in a browser page: the page's canvas (sized and letterboxed by the page itself, at
// device pixels), the first finger or the mouse as raw input in canvas coordinates, keys with
// Escape and the phone's Back as Back (Backspace keeps its own name, which the game takes as Back
// outside the text dialog), typed text through a hidden field, and the
// frame pacer: steps owed by display time (requestAnimationFrame), 60 a second whatever the
// display's rate. A hidden page gets no display frames, so it steps nothing.
// Not provided: a second finger.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/web/web_canvas.h"

namespace qv {
namespace {

// clang-format off
// Waits for the next display frame; its time in milliseconds. The program's stack is kept
// while the browser goes on (Asyncify), so the step loop reads as on the desktop.
EM_ASYNC_JS(double, qv_next_frame, (), {
    return await new Promise(function(wake) { requestAnimationFrame(wake); });
});
// Lets the page run its own tasks (drawing, input, timers) before the program goes on. The
// program goes on at a message it posts itself rather than at a timer: the start yields some
// hundred times, and timers set from timers wait at least 4 ms each.
EM_ASYNC_JS(void, qv_yield, (), {
    await new Promise(function(go) {
        var c = Module.qvYield || (Module.qvYield = new MessageChannel());
        c.port1.onmessage = function() { go(); };
        c.port2.postMessage(0);
    });
});
EM_JS(double, qv_now, (), { return performance.now(); });
EM_JS(void, qv_counted, (int steps, int frames), {
    var s = Module.qvStats || (Module.qvStats = {steps: 0, frames: 0, firstFrame: 0});
    s.steps += steps;
    s.frames += frames;
    if (frames && !s.firstFrame) {
        s.firstFrame = performance.now();
        if (Module.qvFirstFrame) Module.qvFirstFrame();
    }
});
// The canvas's place on the page, for mapping a point of the page onto it.
EM_JS(void, qv_canvas_rect, (double* out), {
    var r = document.getElementById("canvas").getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// Typed text arrives in a hidden field, so a phone shows its keyboard and an IME can compose.
// Phones show the keyboard only for a focus given during a touch, so while the dialog is open
// every touch gives it again.
EM_JS(void, qv_text_field, (int on), {
    var f = document.getElementById("typing");
    if (!f) return;
    if (!Module.qvTypingWatch) {
        Module.qvTypingWatch = true;
        document.addEventListener("touchend", function() { if (Module.qvTyping) f.focus(); }, true);
        // An input method's word is taken once it is composed, not letter by letter.
        f.addEventListener("compositionstart", function() { Module.qvComposing = true; });
        f.addEventListener("compositionend", function() { Module.qvComposing = false; });
    }
    Module.qvTyping = !!on;
    if (on) { f.value = ""; f.focus(); } else { f.blur(); }
});
EM_JS(char*, qv_take_typed, (), {
    var f = document.getElementById("typing");
    if (!f || !f.value || Module.qvComposing) return 0;
    var v = f.value, n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    f.value = "";
    stringToUTF8(v, p, n);
    return p;
});
// The phone's Back button (or gesture) goes back in the page's history: one extra history entry
// is kept, and each time it is used up the press is counted for the game and the entry put back.
EM_JS(void, qv_watch_back, (), {
    Module.qvBack = 0;
    history.pushState({quillvale: 1}, "");
    window.addEventListener("popstate", function() {
        Module.qvBack++;
        history.pushState({quillvale: 1}, "");
    });
});
// The game has ended: once its loop has unwound, the runtime ends too, so the page shows its
// "Thanks for playing" note (a loop that waited for display frames ends where no one returns
// its result to the runtime, which would otherwise wait on forever).
EM_JS(void, qv_page_ends, (), {
    setTimeout(function() {
        if (ABORT) return;
        if (Module.qvWake) Module.qvWake.release().catch(function() {});
        try { exit(0); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
    }, 0);
});
EM_JS(int, qv_take_back, (), {
    var n = Module.qvBack || 0;
    Module.qvBack = 0;
    return n;
});
// clang-format on

constexpr double steps_per_ms = 60.0 / 1000.0;
// A slow display frame (a phone drawing at 10 frames a second) is made up with several steps
// and one drawing; further behind than this (a stall, a tab come back), the clock starts
// afresh from now instead of running a burst of steps to catch up.
constexpr double max_steps_owed = 15;

raw_input input_of(raw_input::kind k) {
    raw_input in;
    in.k = k;
    return in;
}

// The game's name for a browser key: "back" for Escape and the phone's Back, "backspace" for
// Backspace, as on the desktop.
std::string game_key(const EmscriptenKeyboardEvent& e) {
    std::string_view key = e.key, code = e.code;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return "back";
    if (key == "Backspace") return "backspace";
    if (code.size() == 4 && code.substr(0, 3) == "Key")
        return std::string(1, char(code[3] - 'A' + 'a'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return std::string(1, code[5]);
    if (key.size() >= 2 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), ::isdigit))
        return "f" + std::string(key.substr(1));
    if (key == " ") return "space";
    if (key == "Enter") return "return";
    if (key == "ArrowLeft") return "left";
    if (key == "ArrowRight") return "right";
    if (key == "ArrowUp") return "up";
    if (key == "ArrowDown") return "down";
    if (key == "Delete") return "delete";
    return {};
}

class web_window final : public window_backend {
  public:
    explicit web_window(std::shared_ptr<font_set> fonts)
        : canvas_(make_web_canvas(std::move(fonts))) {
        if (!canvas_) return;
        const char* c = "#canvas";
        emscripten_set_touchstart_callback(c, this, true, on_touch);
        emscripten_set_touchmove_callback(c, this, true, on_touch);
        emscripten_set_touchend_callback(c, this, true, on_touch);
        emscripten_set_touchcancel_callback(c, this, true, on_touch);
        emscripten_set_mousedown_callback(c, this, true, on_mouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
        qv_watch_back();
    }

    ~web_window() override { qv_page_ends(); }

    bool ok() const { return canvas_ != nullptr; }

    void poll(std::vector<raw_input>& out) override {
        for (int n = qv_take_back(); n > 0; --n)
            for (auto k : {raw_input::kind::key_down, raw_input::kind::key_up}) {
                raw_input in = input_of(k);
                in.key = "back";
                queue_.push_back(std::move(in));
            }
        if (text_on_) {
            if (char* typed = qv_take_typed()) {
                raw_input in = input_of(raw_input::kind::text);
                in.text = typed;
                std::free(typed);
                queue_.push_back(std::move(in));
            }
        }
        out.insert(out.end(), queue_.begin(), queue_.end());
        queue_.clear();
    }

    renderer& frame_renderer() override { return *canvas_; }

    // Of the steps of one display frame only the last is shown (the renderer drew nothing for
    // the others).
    void present() override {
        stands_ = !web_clock().more_due();
        if (stands_) qv_counted(0, 1);
        emscripten_get_canvas_element_size("#canvas", &drawn_w_, &drawn_h_);
    }
    // WebGL shows its last picture until it is drawn into again, unless the canvas's size
    // changed (which clears it).
    bool last_frame_stands() const override {
        int w = 0, h = 0;
        emscripten_get_canvas_element_size("#canvas", &w, &h);
        return stands_ && w == drawn_w_ && h == drawn_h_;
    }
    // The frame shown is the one already on the screen: it counts as shown.
    void present_unchanged() override {
        if (!web_clock().more_due()) qv_counted(0, 1);
    }

    // A hidden page gets no display frames, so the frame pacer holds the loop until the page
    // shows again: to the loop the page is always in sight, and no other rest is needed.
    bool visible() const override { return true; }
    void wait_out_of_sight(int) override {}
    // The page's size is the browser's business: nothing to remember.
    window_place place() const override { return {}; }

    void text_input(bool on, const canvas_rect&) override {
        text_on_ = on;
        qv_text_field(on ? 1 : 0);
    }

  private:
    void pointer(raw_input::kind k, double page_x, double page_y) {
        double r[4];
        qv_canvas_rect(r);
        if (r[2] <= 0 || r[3] <= 0) return;
        raw_input in = input_of(k);
        in.x = (page_x - r[0]) * canvas_w / r[2];
        in.y = (page_y - r[1]) * canvas_h / r[3];
        queue_.push_back(std::move(in));
    }

    // One finger at a time plays: the first one down, until it lifts.
    static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& w = *static_cast<web_window*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !w.finger_down_) {
                w.finger_down_ = true;
                w.finger_id_ = t.identifier;
                w.pointer(raw_input::kind::press, t.clientX, t.clientY);
            } else if (w.finger_down_ && t.identifier == w.finger_id_ &&
                       type != EMSCRIPTEN_EVENT_TOUCHSTART) {
                bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
                if (up) w.finger_down_ = false;
                w.pointer(up ? raw_input::kind::release : raw_input::kind::move, t.clientX,
                          t.clientY);
            }
        }
        // The page's touch-action already forbids scrolling and zooming, and the page itself
        // cancels an end that may be cancelled (so the browser copies no mouse events from
        // it): the browser sends many touches as events that cannot be cancelled (a busy page,
        // a swipe in full screen), and a cancel of one of those only logs an error.
        return false;
    }

    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& w = *static_cast<web_window*>(self);
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            w.mouse_down_ = true;
            w.pointer(raw_input::kind::press, e->clientX, e->clientY);
            return true;
        }
        if (!w.mouse_down_) return false;  // hovering means nothing on a phone
        bool up = type == EMSCRIPTEN_EVENT_MOUSEUP;
        if (up) w.mouse_down_ = false;
        w.pointer(up ? raw_input::kind::release : raw_input::kind::move, e->clientX, e->clientY);
        return true;
    }

    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto& w = *static_cast<web_window*>(self);
        std::string name = game_key(*e);
        if (name.empty()) return false;
        if (!e->repeat) {
            raw_input in = input_of(type == EMSCRIPTEN_EVENT_KEYDOWN ? raw_input::kind::key_down
                                                                     : raw_input::kind::key_up);
            in.key = name;
            w.queue_.push_back(std::move(in));
        }
        // While typing, letters belong to the text field; Back must not leave the page.
        return name == "back" || !w.text_on_;
    }

    std::unique_ptr<renderer> canvas_;
    std::vector<raw_input> queue_;
    bool mouse_down_ = false, finger_down_ = false, text_on_ = false;
    bool stands_ = false;  // the last frame presented is on the screen as drawn
    int drawn_w_ = 0, drawn_h_ = 0;
    long finger_id_ = 0;
};

}  // namespace

void yield_to_host() {
    qv_yield();
}

step_clock& web_clock() {
    static step_clock clock;
    return clock;
}

std::unique_ptr<window_backend> make_window(const sprite_bank&, std::shared_ptr<font_set> fonts,
                                            const window_setup&) {
    if (!fonts) fonts = load_fonts();
    auto w = std::make_unique<web_window>(std::move(fonts));
    if (!w->ok()) return nullptr;
    return w;
}

// The pacer's fields on the web: last_wake_ holds the last display frame's time in
// microseconds; the steps owed live in the shared clock, which the window reads too.
frame_pacer::frame_pacer() {
    restart();
}

void frame_pacer::restart() {
    last_wake_ = static_cast<unsigned long long>(qv_now() * 1000);
    web_clock().owed = 0;  // the next step, about to run, is not owed by any frame
}

// Returns when a step is due and takes it off what is owed; what is left tells the window
// whether another step follows in the same display frame.
void frame_pacer::wait_next() {
    step_clock& clock = web_clock();
    qv_counted(1, 0);
    double worked_ms = qv_now() - double(last_wake_) / 1000;
    while (!clock.more_due()) {
        double now = qv_next_frame();
        double steps = (now - double(last_wake_) / 1000) * steps_per_ms;
        last_wake_ = static_cast<unsigned long long>(now * 1000);
        // A 60 Hz display's frames jitter around one step: count them as exactly one, so the
        // game neither skips a frame nor doubles one.
        if (std::abs(steps - 1) < 0.08) steps = 1;
        clock.owed += steps;
        if (clock.owed > max_steps_owed) clock.owed = 1;
    }
    clock.owed -= 1;
    double sample = std::clamp(worked_ms * steps_per_ms, 0.0, 1.0);
    busy_ = busy_ == 0 ? sample : busy_ * 0.9 + sample * 0.1;
}

}  // namespace qv
