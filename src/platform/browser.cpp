// What every backend's browser shares: which addresses may be opened at all, and the
// recording stand-in that headless runs and tests use.
#include <algorithm>
#include <cctype>

#include "platform/backend.h"

namespace qv {
namespace {

// Behaves as the system browser does, without opening anything.
class recording_browser final : public browser {
  public:
    void open_url(std::string_view url) override {
        if (web_address(url)) opened_.emplace_back(url);
    }
};

}  // namespace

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

std::unique_ptr<browser> make_recording_browser() {
    return std::make_unique<recording_browser>();
}

}  // namespace qv
