// Sound effects and music, synthesised by the game's own code. Pure data: no SDL here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

constexpr int audio_rate = 22050;  // samples per second, mono

struct pcm {
    std::vector<std::int16_t> samples;  // mono, audio_rate per second
    bool loops = false;                 // music that repeats without a seam
};

// Names of every sound effect and music track the game plays.
const std::vector<std::string>& sound_names();
const std::vector<std::string>& music_names();

// Renders one named sound or track; an unknown name gives empty PCM.
pcm render_sound(std::string_view name);

}  // namespace qv
