// Small platform services in the browser: web pages open in a new tab (http and https only),
// and the screen is kept awake with the Wake Lock API where the browser has it.
#include <emscripten.h>

#include <string>

#include "platform/backend.h"

namespace qv {
namespace {

// clang-format off
EM_JS(void, qv_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
EM_JS(void, qv_keep_awake, (), {
    if (!navigator.wakeLock) return;
    var ask = function() {
        if (document.visibilityState === "visible")
            navigator.wakeLock.request("screen").catch(function() {});
    };
    ask();
    // The browser lets the lock go whenever the page is hidden; take it again on return.
    document.addEventListener("visibilitychange", ask);
});
// clang-format on

class tab_browser final : public browser {
  public:
    void open_url(std::string_view url) override {
        if (!web_address(url)) return;
        opened_.emplace_back(url);
        qv_open_tab(opened_.back().c_str());
    }
};

}  // namespace

std::unique_ptr<browser> make_system_browser() {
    return std::make_unique<tab_browser>();
}

void keep_screen_awake() {
    qv_keep_awake();
}

}  // namespace qv
