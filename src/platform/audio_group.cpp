// Which gain group a sound belongs to, decided by its name alone.
#include "platform/audio.h"

namespace qv {

audio_group group_of(std::string_view sound) {
    return sound.starts_with("bgm_") ? audio_group::music : audio_group::sfx;
}

}  // namespace qv
