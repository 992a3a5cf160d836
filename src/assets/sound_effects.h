// The game's sound effects: each is a short table of layered oscillator strikes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/sound_data.h"

namespace qv::synth {

std::vector<std::string> effect_names();
// Empty PCM for a name that is not an effect.
pcm render_effect(std::string_view name);

}  // namespace qv::synth
