// Small platform services in the browser: web pages open in a new tab (http and https only),
// the clipboard, and the screen kept awake with the Wake Lock API where the browser has it.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/language.h"

namespace qv {
namespace {

// clang-format off
EM_JS(void, qv_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// The lock is kept in Module.qvWake while a run plays (Module.qvWakeWanted) and the page shows,
// and let go when play stops; the page lets it go when the game ends.
EM_JS(void, qv_keep_awake, (), {
    if (!navigator.wakeLock) return;
    Module.qvWakeAsk = function() {
        if (Module.qvWakeWanted && !Module.qvWake && !Module.qvWakeAsking &&
            document.visibilityState === "visible" && !ABORT) {
            Module.qvWakeAsking = true;
            navigator.wakeLock.request("screen").then(function(lock) {
                Module.qvWakeAsking = false;
                Module.qvWake = lock;
                lock.addEventListener("release", function() {
                    if (Module.qvWake === lock) Module.qvWake = null;
                });
                // Play stopped while the browser was granting it.
                if (!Module.qvWakeWanted) Module.qvWakeLetGo();
            }).catch(function() { Module.qvWakeAsking = false; });
        }
    };
    Module.qvWakeLetGo = function() {
        var lock = Module.qvWake;
        Module.qvWake = null;
        if (lock) lock.release().catch(function() {});
    };
    // The browser lets the lock go whenever the page is hidden; take it again on return.
    document.addEventListener("visibilitychange", Module.qvWakeAsk);
});
EM_JS(void, qv_awake_for_play, (int playing), {
    Module.qvWakeWanted = !!playing;
    if (!Module.qvWakeAsk) return;
    if (playing) Module.qvWakeAsk(); else Module.qvWakeLetGo();
});
// Writes to the system clipboard where the page may (it asks on its own, in the background).
EM_JS(void, qv_clipboard_write, (const char* text), {
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
});
// The page's languages, best first, joined by commas (a code never holds one).
EM_JS(char*, qv_page_languages, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    var v = list.join(","), n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// clang-format on

// A page may not read the system clipboard at once: what it reads back is what the game put
// there itself; text from elsewhere is pasted into the text dialog instead.
class page_clipboard final : public clipboard {
  public:
    void set_text(std::string_view text) override {
        text_ = std::string(text);
        qv_clipboard_write(text_.c_str());
    }
    std::string text() override { return text_; }

  private:
    std::string text_;
};

class tab_browser final : public browser {
  public:
    void open_url(std::string_view url) override {
        if (!web_address(url)) return;
        opened_.emplace_back(url);
        qv_open_tab(opened_.back().c_str());
    }
};

}  // namespace

std::string system_language() {
    char* joined = qv_page_languages();
    std::vector<std::string> wishes;
    std::string_view rest = joined ? joined : "";
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        wishes.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    free(joined);
    return best_language(wishes);
}

std::unique_ptr<browser> make_system_browser() {
    return std::make_unique<tab_browser>();
}

std::unique_ptr<clipboard> make_system_clipboard() {
    return std::make_unique<page_clipboard>();
}

void keep_screen_awake() {
    qv_keep_awake();
}

void screen_awake_for_play(bool playing) {
    qv_awake_for_play(playing ? 1 : 0);
}

}  // namespace qv
