// Sound for the game: effects and music played once or looping, a query whether a sound is
// playing, stopping everything, and two gain groups whose gain glides to a value over a time.
// Implementations: SDL_mixer, and a silent one that still remembers what is playing.
#pragma once

#include <string_view>

namespace qv {

enum class audio_group { sfx, music };

// Names beginning "bgm_" belong to the music group, all others to the effects group.
audio_group group_of(std::string_view sound);

class audio {
public:
    virtual ~audio() = default;
    virtual void play(std::string_view sound, bool loop) = 0;
    virtual bool is_playing(std::string_view sound) const = 0;
    virtual void stop(std::string_view sound) = 0;
    virtual void stop_all() = 0;
    // Moves the group's gain (0 to 1) to `gain` over `ms` milliseconds (0: at once).
    virtual void set_gain(audio_group g, double gain, int ms) = 0;
    virtual double gain(audio_group g) const = 0;
    // Called once per step: advances gain glides and forgets finished one-shot sounds.
    virtual void update() = 0;
};

}  // namespace qv
