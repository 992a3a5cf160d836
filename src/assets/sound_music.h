// The game's music: four tunes written as note tables and rendered by a small tracker.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/sound_data.h"

namespace qv::synth {

std::vector<std::string> music_track_names();
// Empty PCM for a name that is not a tune.
pcm render_music(std::string_view name);

}  // namespace qv::synth
