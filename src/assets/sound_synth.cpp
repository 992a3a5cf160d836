#include "assets/sound_data.h"

namespace qv {

const std::vector<std::string>& sound_names() {
    static const std::vector<std::string> names;
    return names;
}
const std::vector<std::string>& music_names() {
    static const std::vector<std::string> names;
    return names;
}
pcm render_sound(std::string_view) { return {}; }

}  // namespace qv
