// The game's window: a resizable portrait window with the 480x800 canvas letterboxed in it,
// mouse, touch, keys and typed text turned into raw input in canvas coordinates, F11 for
// fullscreen, and the place it opens at (window_place). Drawing itself is the shared SDL
// canvas; pacing is the frame pacer's job.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "assets/app_icon.h"
#include "platform/backend.h"
#include "platform/bounded.h"
#include "platform/sdl/sdl_canvas.h"

namespace qv {
namespace {

raw_input input_of(raw_input::kind k) {
    raw_input in;
    in.k = k;
    return in;
}

// Without a display SDL quietly falls back to a driver that shows nothing; a window there
// would run unseen forever. Only when asked for by name (as the tests do) is it taken.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string_view d = driver;
    if (d != "offscreen" && d != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && d == asked;
}

class sdl_window final : public window_backend {
  public:
    sdl_window(const sprite_bank& sprites, std::shared_ptr<font_set> fonts,
               const window_setup& setup) {
        // The desktop finds the window's menu entry and icon by this name.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", QV_APP_ID, 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", QV_APP_ID, 0);
        video_up_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!video_up_) {
            SDL_Log("Quillvale: no video (%s)", SDL_GetError());
            return;
        }
        if (!real_display()) {
            SDL_Log("Quillvale: no display to open a window on");
            return;
        }
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
        // The game has its own pause: a window that loses focus plays on, even fullscreen.
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        place_ = start_place(setup.remembered, setup.width, setup.height, screens());
        const int at_x = place_.has_position ? place_.r.x : int(SDL_WINDOWPOS_CENTERED);
        const int at_y = place_.has_position ? place_.r.y : int(SDL_WINDOWPOS_CENTERED);
        // High-DPI: the canvas fills the screen's real pixels (text is drawn at that size),
        // while input keeps arriving in window points; both letterbox alike.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (setup.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                       (place_.maximized ? SDL_WINDOW_MAXIMIZED : 0);
        win_ = SDL_CreateWindow("Quillvale", at_x, at_y, place_.r.w, place_.r.h, flags);
        if (!win_) {
            SDL_Log("Quillvale: no window (%s)", SDL_GetError());
            return;
        }
        SDL_SetWindowMinimumSize(win_, min_window_w, min_window_h);
        if (place_.has_position && !setup.fullscreen && !place_.maximized) {
            asked_ = SDL_Point{at_x, at_y};
            asked_until_ = SDL_GetTicks64() + settle_ms;
        }
        ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
        if (!ren_) {
            SDL_Log("Quillvale: no renderer (%s)", SDL_GetError());
            return;
        }
        set_icon(sprites);
        // SDL starts with text input on; the game turns it on only for its text dialog.
        SDL_StopTextInput();
        canvas_ = make_window_canvas(ren_, std::move(fonts), canvas_w, canvas_h);
    }

    ~sdl_window() override {
        canvas_.reset();
        if (ren_) SDL_DestroyRenderer(ren_);
        if (win_) SDL_DestroyWindow(win_);
        if (video_up_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool ok() const { return canvas_ != nullptr; }

    void poll(std::vector<raw_input>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, out);
    }

    renderer& frame_renderer() override { return *canvas_; }

    void present() override {
        SDL_RenderPresent(ren_);
        stands_ = true;
    }
    bool last_frame_stands() const override { return stands_; }

    bool visible() const override {
        Uint32 f = SDL_GetWindowFlags(win_);
        return !(f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    }

    void text_input(bool on, const canvas_rect& field) override {
        if (!on) {
            SDL_StopTextInput();
            return;
        }
        // The IME's box is in window points, placed as the pointer is mapped.
        int w = 0, h = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(win_, &w, &h);
        SDL_GetRendererOutputSize(ren_, &ow, &oh);
        const letterbox lb = fit_window(w, h, ow, oh);
        SDL_Rect r;
        constexpr int reach = 1 << 20;
        r.x = bounded_int(lb.off_x + field.x1 * lb.scale, -reach, reach);
        r.y = bounded_int(lb.off_y + field.y1 * lb.scale, -reach, reach);
        r.w = bounded_int((field.x2 - field.x1) * lb.scale, 0, reach);
        r.h = bounded_int((field.y2 - field.y1) * lb.scale, 0, reach);
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }

    void wait_out_of_sight(int ms) override { SDL_WaitEventTimeout(nullptr, ms); }

    window_place place() const override {
        window_place p = place_;
        const Uint32 f = SDL_GetWindowFlags(win_);
        if (!(f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)))
            p.maximized = f & SDL_WINDOW_MAXIMIZED;
        if (!(f & unplaced)) read_place(p);
        return p;
    }

  private:
    void handle(const SDL_Event& e, std::vector<raw_input>& out) {
        switch (e.type) {
            case SDL_QUIT:
                quit(out);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                stands_ = false;
                break;
            case SDL_WINDOWEVENT:
                // Uncovered, resized, shown again: whatever happened to the window, the next
                // frame is drawn afresh.
                stands_ = false;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit(out);
                settle_place();
                // Maximised, fullscreen or minimised, the window keeps the place it comes
                // back to; that place is the one remembered.
                if (!(SDL_GetWindowFlags(win_) & unplaced)) read_place(place_);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch is read from finger events; the mouse copies SDL makes are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
                pointer(mouse_down_ ? raw_input::kind::press : raw_input::kind::release, e.button.x,
                        e.button.y, out);
                break;
            case SDL_MOUSEMOTION:
                // Moves matter only to a held press; hovering means nothing on a phone.
                if (e.motion.which != SDL_TOUCH_MOUSEID && mouse_down_)
                    pointer(raw_input::kind::move, e.motion.x, e.motion.y, out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                finger(e.tfinger, out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(e.key, out);
                break;
            case SDL_TEXTINPUT: {
                raw_input in = input_of(raw_input::kind::text);
                in.text = e.text.text;
                out.push_back(std::move(in));
                break;
            }
            default:
                break;
        }
    }

    // Closing the window also makes SDL post a quit: the game hears it once.
    void quit(std::vector<raw_input>& out) {
        if (out.empty() || out.back().k != raw_input::kind::quit)
            out.push_back(input_of(raw_input::kind::quit));
    }

    // One finger at a time plays: the first one down, until it lifts.
    void finger(const SDL_TouchFingerEvent& f, std::vector<raw_input>& out) {
        int w = 0, h = 0;
        SDL_GetWindowSize(win_, &w, &h);
        double wx = f.x * w, wy = f.y * h;
        if (f.type == SDL_FINGERDOWN && !finger_down_) {
            finger_down_ = true;
            finger_id_ = f.fingerId;
            pointer(raw_input::kind::press, wx, wy, out);
        } else if (finger_down_ && f.fingerId == finger_id_) {
            bool up = f.type == SDL_FINGERUP;
            if (up) finger_down_ = false;
            pointer(up ? raw_input::kind::release : raw_input::kind::move, wx, wy, out);
        }
    }

    void key(const SDL_KeyboardEvent& k, std::vector<raw_input>& out) {
        if (k.repeat) return;
        if (k.keysym.sym == SDLK_F11) {
            if (k.type == SDL_KEYDOWN) toggle_fullscreen();
            return;
        }
        if (k.type == SDL_KEYDOWN && SDL_IsTextInputActive() && is_paste(k.keysym)) {
            paste(out);
            return;
        }
        std::string name = game_key_name(k.keysym.sym, k.keysym.scancode);
        if (name.empty()) return;
        raw_input in =
            input_of(k.type == SDL_KEYDOWN ? raw_input::kind::key_down : raw_input::kind::key_up);
        in.key = std::move(name);
        out.push_back(std::move(in));
    }

    // Ctrl+V (Cmd+V on a Mac) and Shift+Insert: the keyboard's own paste does not come as
    // typed text, so the clipboard is handed over as if typed.
    static bool is_paste(const SDL_Keysym& k) {
        const bool ctrl = (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        return (ctrl && k.sym == SDLK_v) || ((k.mod & KMOD_SHIFT) && k.sym == SDLK_INSERT);
    }

    void paste(std::vector<raw_input>& out) {
        char* clip = SDL_GetClipboardText();
        if (!clip) return;
        raw_input in = input_of(raw_input::kind::text);
        // Far more than the field takes; the dialog cleans and cuts the rest.
        in.text.assign(clip, std::min<std::size_t>(std::strlen(clip), max_paste_bytes));
        SDL_free(clip);
        if (!in.text.empty()) out.push_back(std::move(in));
    }
    static constexpr std::size_t max_paste_bytes = 4096;

    void pointer(raw_input::kind kind, double wx, double wy, std::vector<raw_input>& out) {
        int w = 0, h = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(win_, &w, &h);
        SDL_GetRendererOutputSize(ren_, &ow, &oh);
        raw_input in = input_of(kind);
        window_to_canvas(fit_window(w, h, ow, oh), wx, wy, in.x, in.y);
        out.push_back(std::move(in));
    }

    void toggle_fullscreen() {
        bool full = SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(win_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // The same icon as the desktop's menu shows.
    void set_icon(const sprite_bank& sprites) {
        const image img = app_icon(sprites, 64);
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<rgba*>(img.px.data()), img.w, img.h, 32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!icon) return;
        SDL_SetWindowIcon(win_, icon);
        SDL_FreeSurface(icon);
    }

    // The remembered place is the window's inside, as SDL_GetWindowPosition reads it, but a
    // window manager places a new window by its frame: with a title bar it would open that
    // much lower (and a border's width to the right) at every start. When the window manager
    // has placed it so, and its frame is known, it is moved back by the frame's size; moved
    // now, SDL already counts the frame. A window where it was asked, or one the player has
    // moved since, is left alone; so is everything after the first moments.
    void settle_place() {
        if (!asked_) return;
        if (SDL_GetTicks64() > asked_until_) {
            asked_.reset();
            return;
        }
        int top = 0, left = 0, bottom = 0, right = 0, x = 0, y = 0;
        if (SDL_GetWindowBordersSize(win_, &top, &left, &bottom, &right) != 0) return;
        SDL_GetWindowPosition(win_, &x, &y);
        if (x == asked_->x && y == asked_->y) {
            asked_.reset();
        } else if ((top || left) && x == asked_->x + left && y == asked_->y + top) {
            SDL_SetWindowPosition(win_, asked_->x, asked_->y);
            asked_.reset();
        }
    }

    static constexpr Uint32 unplaced =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;

    void read_place(window_place& p) const {
        SDL_GetWindowPosition(win_, &p.r.x, &p.r.y);
        SDL_GetWindowSize(win_, &p.r.w, &p.r.h);
        p.has_position = true;
    }

    static std::vector<screen_rect> screens() {
        std::vector<screen_rect> out;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect u;
            if (SDL_GetDisplayUsableBounds(i, &u) == 0) out.push_back({u.x, u.y, u.w, u.h});
        }
        return out;
    }

    window_place place_;
    std::optional<SDL_Point> asked_;  // where the inside should open, until it has settled
    Uint64 asked_until_ = 0;
    static constexpr Uint64 settle_ms = 3000;
    bool video_up_ = false;
    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    std::unique_ptr<renderer> canvas_;
    bool stands_ = false;  // the last frame presented is on the screen as drawn
    bool mouse_down_ = false;
    bool finger_down_ = false;
    SDL_FingerID finger_id_ = 0;
};

}  // namespace

std::string game_key_name(int keycode, int scancode) {
    SDL_Keycode c = keycode;
    if (scancode == SDL_SCANCODE_AC_BACK || c == SDLK_AC_BACK || c == SDLK_ESCAPE) return "back";
    if (c == SDLK_BACKSPACE) return "backspace";
    if (c >= SDLK_a && c <= SDLK_z) return std::string(1, char('a' + (c - SDLK_a)));
    if (c >= SDLK_0 && c <= SDLK_9) return std::string(1, char('0' + (c - SDLK_0)));
    if (c >= SDLK_F1 && c <= SDLK_F12)
        return std::string("f").append(std::to_string(1 + (c - SDLK_F1)));
    switch (c) {
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_DELETE:
            return "delete";
        default:
            return {};
    }
}

std::unique_ptr<window_backend> make_sdl_window(const sprite_bank& sprites,
                                                std::shared_ptr<font_set> fonts,
                                                const window_setup& setup) {
    if (!fonts) fonts = load_fonts();
    auto w = std::make_unique<sdl_window>(sprites, std::move(fonts), setup);
    if (!w->ok()) return nullptr;
    return w;
}

}  // namespace qv
