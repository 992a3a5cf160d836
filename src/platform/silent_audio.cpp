// Audio that plays nothing but keeps account: a looping sound plays until stopped, a one-shot
// counts as playing for its own length in steps, and the two gains glide as real ones do.
#include <mutex>
#include <string>
#include <unordered_map>

#include "assets/sound_data.h"
#include "platform/backend.h"
#include "platform/gain_glide.h"

namespace qv {
namespace {

// Steps a one-shot lasts when its sound has no samples to measure.
constexpr int unknown_length_steps = 30;

// A sound's length in steps, measured once per program: the synthesis is deterministic.
int length_in_steps(const std::string& name) {
    static std::mutex m;
    static std::unordered_map<std::string, int> lengths;
    std::lock_guard lock(m);
    auto [it, fresh] = lengths.try_emplace(name, unknown_length_steps);
    if (fresh) {
        std::size_t n = render_sound(name).samples.size();
        if (n > 0) it->second = int((n * 60 + audio_rate - 1) / audio_rate);
    }
    return it->second;
}

class silent_audio final : public audio {
  public:
    void play(std::string_view sound, bool loop) override {
        std::string name(sound);
        int steps = loop ? -1 : length_in_steps(name);
        playing_[std::move(name)] = steps;
    }
    bool is_playing(std::string_view sound) const override {
        return playing_.contains(std::string(sound));
    }
    void stop(std::string_view sound) override { playing_.erase(std::string(sound)); }
    void stop_all() override { playing_.clear(); }
    void set_gain(audio_group g, double gain, int ms) override { gains_[int(g)].set(gain, ms); }
    double gain(audio_group g) const override { return gains_[int(g)].value(); }
    void update() override {
        for (gain_glide& g : gains_) g.update();
        for (auto it = playing_.begin(); it != playing_.end();)
            it = it->second > 0 && --it->second == 0 ? playing_.erase(it) : std::next(it);
    }

  private:
    std::unordered_map<std::string, int> playing_;  // steps left; -1 while looping
    gain_glide gains_[2];
};

}  // namespace

std::unique_ptr<audio> make_silent_audio() {
    return std::make_unique<silent_audio>();
}

}  // namespace qv
