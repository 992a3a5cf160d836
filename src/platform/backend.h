// The window side of the platform: opening the window, gathering raw input, presenting
// frames, pacing, screenshots. Each backend implements these verbs in its own folder: the
// desktop's in sdl/, the phone browser's in web/; the runtime sees only the verbs. Headless
// runs use no window at all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/sprite_bank.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/window_place.h"

namespace qv {

// One raw input happening, in logical canvas coordinates (480x800).
struct raw_input {
    enum class kind { press, move, release, key_down, key_up, text, quit };
    kind k = kind::press;
    double x = 0, y = 0;
    // Key names are lower case: "back" (Escape, the phone's Back), "backspace", "a".."z",
    // "0".."9", "space", "return", "left", "right", "up", "down", "f1".."f12", "delete".
    // Backspace is the Back key for the game's entities; only the text dialog tells them apart,
    // deleting with Backspace and cancelling with Back.
    std::string key;
    std::string text;  // typed text (kind::text), UTF-8
};

// Loads the game's six fonts (SDL_ttf, or the web build's baked copies) for measuring and drawing.
// Works without a display. When a font file cannot be found it falls back to fixed-width estimates,
// never failing.
class font_set;
std::shared_ptr<font_set> load_fonts();
const font_metrics& metrics_of(const font_set& f);

struct canvas_rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class window_backend {
  public:
    virtual ~window_backend() = default;
    // Gathers every input since the last call. Also handles F11 (fullscreen) itself.
    virtual void poll(std::vector<raw_input>& out) = 0;
    virtual renderer& frame_renderer() = 0;
    virtual void present() = 0;
    // Whether the picture last presented still stands on the screen as it was drawn (nothing
    // has since spoilt it: the window uncovered, resized, restored). Then a frame the same as
    // it is neither drawn nor presented: present_unchanged is told instead.
    virtual bool last_frame_stands() const { return false; }
    virtual void present_unchanged() {}
    // False while minimised or hidden: the game then draws nothing.
    virtual bool visible() const = 0;
    // Starts or stops text input for the text dialog: the soft keyboard on phones, the
    // IME on desktops. `field` is the edit field on the canvas, where the IME shows its
    // candidates.
    virtual void text_input(bool on, const canvas_rect& field) = 0;
    // While out of sight: sleeps until something happens to the window, at most `ms`.
    virtual void wait_out_of_sight(int ms) = 0;
    // The window's place when not fullscreen, as it is to be remembered for the next start.
    virtual window_place place() const = 0;
};

struct window_setup {
    bool fullscreen = false;
    int width = 0, height = 0;  // --window WxH; 0 when not asked
    std::optional<window_place> remembered;
};

// The backend's window and sound device; null window (and silent audio) when there is none.
std::unique_ptr<window_backend> make_window(const sprite_bank& sprites,
                                            std::shared_ptr<font_set> fonts,
                                            const window_setup& setup);
std::unique_ptr<audio> make_device_audio();
// Between the phases of the start: the browser's page draws, takes input and runs its timers
// meanwhile, so no one task of the start holds it long. Nothing on the desktop or headless.
void yield_to_host();

std::unique_ptr<window_backend> make_sdl_window(const sprite_bank& sprites,
                                                std::shared_ptr<font_set> fonts,
                                                const window_setup& setup);

// Draws frames into an off-screen 480x800 surface; save_png writes the last frame.
class surface_renderer : public renderer {
  public:
    virtual bool save_png(const std::string& path) = 0;
    // The colour of one pixel of the frame so far (transparent black outside it).
    virtual rgba pixel(int x, int y) const = 0;
    // Draws every shape afresh, as it comes: no kept button plates, range rings or screen
    // tints. The picture is the same; tests compare the two.
    virtual void draw_plainly(bool) {}
};
std::unique_ptr<surface_renderer> make_surface_renderer(const sprite_bank& sprites,
                                                        std::shared_ptr<font_set> fonts,
                                                        int w = canvas_w, int h = canvas_h);
// A w x h surface that the canvas is drawn into as into a window of that size whose renderer
// is SDL's software one (no graphics card): for measuring that path without a display.
std::unique_ptr<surface_renderer> make_software_window_surface(std::shared_ptr<font_set> fonts,
                                                               int w, int h);

// Audio through SDL_mixer; falls back to silent audio when no device can be opened.
std::unique_ptr<audio> make_sdl_audio();
std::unique_ptr<audio> make_silent_audio();

// The system browser (SDL_OpenURL, or a new tab on the web) and the recording stand-in.
// Both open only what web_address accepts: http or https with a host part, no spaces or
// control characters that a launcher could misread.
bool web_address(std::string_view url);
std::unique_ptr<browser> make_system_browser();
std::unique_ptr<browser> make_recording_browser();

// Writes a picture as a PNG file (for the icons made at build time).
bool write_png(const image& img, const std::string& path);
// The system clipboard through SDL (needs the window's video system).
std::unique_ptr<clipboard> make_system_clipboard();

// The language the player's system asks for, as one of the game's codes ("en" for English):
// the desktop reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext does, the browser its
// navigator.languages.
std::string system_language();

// Keeps the display from sleeping while the game runs.
void keep_screen_awake();
// Told whenever a run starts or stops playing (paused, over, or its screen left). The desktop
// keeps the display awake all the time and ignores it; the browser holds its screen lock only
// while a run plays and the page shows.
void screen_awake_for_play(bool playing);

// Holds the loop to 60 steps a second without spinning: on the desktop it sleeps until the next
// step is due; in the browser it waits for display frames and owes steps by their time.
class frame_pacer {
  public:
    frame_pacer();
    void wait_next();
    // Starts afresh from now, after a time the loop did not step (the window out of sight).
    void restart();
    double busy_fraction() const { return busy_; }  // share of each frame spent working

  private:
    // Each backend keeps the clock readings its own way of pacing needs: the desktop all three,
    // the browser only the last display frame's time.
    [[maybe_unused]] unsigned long long next_ = 0, freq_ = 0;
    unsigned long long last_wake_ = 0;
    double busy_ = 0;
};

}  // namespace qv
