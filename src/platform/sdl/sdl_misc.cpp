// Small platform services: the web browser (system and recording), the clipboard, keeping the
// screen awake, writing a picture as a PNG.
// Only http and https addresses are ever opened; anything else is refused and not recorded.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "platform/backend.h"

namespace qv {
namespace {

// A web address the game may hand to the system: http or https, with a host part, and no
// spaces or control characters that a launcher could misread.
bool web_address(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    std::size_t rest = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (rest == 0 || rest == url.size()) return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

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

// Behaves as the system browser does, without opening anything.
class recording_browser final : public browser {
  public:
    void open_url(std::string_view url) override {
        if (web_address(url)) opened_.emplace_back(url);
    }
};

}  // namespace

std::unique_ptr<browser> make_system_browser() {
    return std::make_unique<system_browser>();
}
std::unique_ptr<browser> make_recording_browser() {
    return std::make_unique<recording_browser>();
}

std::unique_ptr<clipboard> make_system_clipboard() {
    return std::make_unique<system_clipboard>();
}

void keep_screen_awake() {
    // The hint covers a window opened later; the call covers one already open.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_DisableScreenSaver();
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
