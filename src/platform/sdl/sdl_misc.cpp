// Small platform services on SDL: the system browser, the clipboard, keeping the screen awake,
// writing a picture as a PNG; the backend's window and sound device.
// Only http and https addresses are ever opened; anything else is refused and not recorded.
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/backend.h"
#include "platform/language.h"

namespace qv {
namespace {

class system_browser final : public browser {
  public:
    void open_url(std::string_view url) override {
        if (!web_address(url)) return;
        opened_.emplace_back(url);
        SDL_ClearError();
        if (SDL_OpenURL(opened_.back().c_str()) != 0)
            SDL_Log("Quillvale: could not open %s (%s)", opened_.back().c_str(), SDL_GetError());
    }
};

class system_clipboard final : public clipboard {
  public:
    void set_text(std::string_view text) override {
        const std::string copy{text};
        SDL_SetClipboardText(copy.c_str());
    }
    std::string text() override {
        char* raw = SDL_GetClipboardText();
        std::string out = raw ? raw : "";
        SDL_free(raw);
        return out;
    }
};

}  // namespace

std::string system_language() {
    return language_from_environment(
        [](const char* name) -> const char* { return std::getenv(name); });
}

std::unique_ptr<browser> make_system_browser() {
    return std::make_unique<system_browser>();
}

std::unique_ptr<clipboard> make_system_clipboard() {
    return std::make_unique<system_clipboard>();
}

void yield_to_host() {}

void keep_screen_awake() {
    // The hint covers a window opened later; the call covers one already open.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_DisableScreenSaver();
}

void screen_awake_for_play(bool) {}

std::unique_ptr<window_backend> make_window(const sprite_bank& sprites,
                                            std::shared_ptr<font_set> fonts,
                                            const window_setup& setup) {
    return make_sdl_window(sprites, std::move(fonts), setup);
}

std::unique_ptr<audio> make_device_audio() {
    return make_sdl_audio();
}

bool write_png(const image& img, const std::string& path) {
    if (img.w <= 0 || img.h <= 0 || img.px.size() < std::size_t(img.w) * img.h) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<rgba*>(img.px.data()), img.w, img.h, 32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace qv
