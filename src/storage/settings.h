// The release's settings: the interstitial unit, the outside page addresses and the developer
// key, with compiled-in defaults that a settings.ini beside the save may override value by
// value. Nothing here is secret; the player's own settings live in the save, not here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The release sets these values in its settings.ini (see data/release.ini for every key);
// the defaults below are neutral placeholders so a build without the file still runs.
struct release_settings {
    std::string interstitial_unit = "qv-house-interstitial-1";
    std::string store_page = "https://store.example.com/apps/quillvale";
    std::string community_page = "https://chat.example.org/invite/quillvale";
    std::string privacy_policy_page = "https://quillvale.example.org/privacy";
    std::string other_game_page = "https://store.example.com/apps/brackmoor";
    std::string developer_key = "f9";  // a key name of the window backend, lower case
    int developer_hold_steps = 180;    // steps the key must be held, summed over presses
};

// An address the browser may be asked to open: http:// or https://, a host, and nothing but
// visible ASCII without spaces, quotes or angle brackets. Anything else (file:, javascript:,
// a command line) is refused.
bool is_safe_page_address(std::string_view url);

// Reads settings from INI text over the defaults: keys at the top or under [release]; a
// missing, empty or refused value keeps its default. Each refused value adds a line to
// `notes` when given.
release_settings parse_release_settings(std::string_view ini,
                                        std::vector<std::string>* notes = nullptr);

// Loads `path` (the defaults when it cannot be read). The environment variable
// QUILLVALE_SETTINGS, when set and not empty, names the file to read instead.
release_settings load_release_settings(const std::string& path,
                                       std::vector<std::string>* notes = nullptr);

}  // namespace qv
