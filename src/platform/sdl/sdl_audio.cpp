// Sound through SDL_mixer: effects synthesised at start-up, music rendered on a background
// thread and started as soon as it is ready, two gain groups gliding per step, every channel
// summed at half its level and the sum brought back up under full scale (soft_limit.h). With
// no audio device it tries SDL's dummy driver, then gives silent audio; it never stops the game.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "assets/sound_data.h"
#include "platform/backend.h"
#include "platform/gain_glide.h"
#include "platform/soft_limit.h"

namespace qv {
namespace {

// Channels 0..3 carry music, the rest effects: a group's gain is the volume of its channels.
constexpr int music_channels = 4;
constexpr int all_channels = 28;
// About 23 ms of sound per mixing pass: a tap's click follows the finger.
constexpr int mix_buffer_frames = 512;

// The PCM as a WAV file in memory, so SDL_mixer converts it to the device's own format and
// keeps its own copy. A sound too long for a WAV's 32-bit sizes (over a day of it) is refused
// rather than written with a wrapped length.
Mix_Chunk* chunk_of(const pcm& p) {
    constexpr std::size_t header = 44;
    const std::size_t data = p.samples.size() * 2;
    if (p.samples.empty() || data > std::size_t(INT_MAX) - header) return nullptr;
    std::vector<std::uint8_t> wav(header + data);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav[at + i] = std::uint8_t(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        wav[at] = std::uint8_t(v);
        wav[at + 1] = std::uint8_t(v >> 8);
    };
    auto put_tag = [&](std::size_t at, const char(&tag)[5]) {
        std::copy(tag, tag + 4, wav.begin() + std::ptrdiff_t(at));
    };
    put_tag(0, "RIFF");
    put32(4, std::uint32_t(header - 8 + data));
    put_tag(8, "WAVE");
    put_tag(12, "fmt ");
    put32(16, 16);
    put16(20, 1);  // integer PCM
    put16(22, 1);  // mono
    put32(24, audio_rate);
    put32(28, audio_rate * 2);
    put16(32, 2);
    put16(34, 16);
    put_tag(36, "data");
    put32(40, std::uint32_t(data));
    for (std::size_t i = 0; i < p.samples.size(); ++i)
        put16(header + 2 * i, std::uint16_t(p.samples[i]));
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
}

// Brings the half-level sum of every channel back up, bending its peaks under full scale.
void SDLCALL limit_mix(void*, Uint8* stream, int len) {
    auto* s = reinterpret_cast<Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i)
        s[i] = Sint16(std::lround(soft_limit(s[i] / 32768.0) * 32767.0));
}

bool open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(audio_rate, AUDIO_S16SYS, 2, mix_buffer_frames) == 0)
        return true;
    SDL_Log("Quillvale: no sound device (%s); trying the dummy driver", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(audio_rate, AUDIO_S16SYS, 2, mix_buffer_frames) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class sdl_audio final : public audio {
  public:
    sdl_audio() {
        Mix_AllocateChannels(all_channels);
        Mix_ReserveChannels(music_channels);
        on_channel_.resize(all_channels);
        for (const std::string& name : sound_names())
            if (group_of(name) == audio_group::sfx) add_chunk(name, render_sound(name));
        // Music takes longer to render; start-up does not wait for it.
        for (const std::string& name : music_names()) queue_.push_back(name);
        for (const std::string& name : sound_names())
            if (group_of(name) == audio_group::music) queue_.push_back(name);
        worker_ = std::thread([this] { render_music(); });
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS)
            Mix_SetPostMix(limit_mix, nullptr);
        else
            limited_ = false;
        apply_volumes();
    }

    ~sdl_audio() override {
        stopping_ = true;
        worker_.join();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [_, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(std::string_view sound, bool loop) override {
        std::string name(sound);
        auto it = chunks_.find(name);
        if (it == chunks_.end()) {
            wait_for(name, loop);
            return;
        }
        audio_group g = group_of(name);
        int ch = g == audio_group::music ? free_music_channel() : -1;
        ch = Mix_PlayChannel(ch, it->second, loop ? -1 : 0);
        if (ch >= 0 && ch < all_channels) on_channel_[std::size_t(ch)] = std::move(name);
    }

    bool is_playing(std::string_view sound) const override {
        if (waiting_.contains(std::string(sound))) return true;
        for (int ch = 0; ch < all_channels; ++ch)
            if (Mix_Playing(ch) && on_channel_[std::size_t(ch)] == sound) return true;
        return false;
    }

    void stop(std::string_view sound) override {
        waiting_.erase(std::string(sound));
        for (int ch = 0; ch < all_channels; ++ch)
            if (on_channel_[std::size_t(ch)] == sound) Mix_HaltChannel(ch);
    }

    void stop_all() override {
        waiting_.clear();
        Mix_HaltChannel(-1);
    }

    void set_gain(audio_group g, double gain, int ms) override {
        gains_[int(g)].set(gain, ms);
        apply_volumes();
    }

    double gain(audio_group g) const override { return gains_[int(g)].value(); }

    void update() override {
        bool changed = false;
        for (gain_glide& g : gains_) changed |= g.update();
        if (changed) apply_volumes();
        take_rendered_music();
    }

  private:
    void add_chunk(const std::string& name, const pcm& p) {
        if (Mix_Chunk* c = chunk_of(p)) chunks_[name] = c;
    }

    int free_music_channel() const {
        for (int ch = 0; ch < music_channels; ++ch)
            if (!Mix_Playing(ch)) return ch;
        return 0;
    }

    void apply_volumes() {
        for (int ch = 0; ch < all_channels; ++ch) {
            const gain_glide& g =
                gains_[int(ch < music_channels ? audio_group::music : audio_group::sfx)];
            const double headroom = limited_ ? mix_headroom : 1.0;
            Mix_Volume(ch, int(std::lround(g.value() * headroom * MIX_MAX_VOLUME)));
        }
    }

    // A track not rendered yet plays as soon as it is: it jumps the rendering queue.
    void wait_for(const std::string& name, bool loop) {
        std::lock_guard lock(m_);
        auto q = std::find(queue_.begin(), queue_.end(), name);
        bool coming = q != queue_.end() || rendering_ == name;
        if (q != queue_.end()) {
            queue_.erase(q);
            queue_.push_front(name);
        }
        if (coming) waiting_[name] = loop;
    }

    void take_rendered_music() {
        std::vector<std::pair<std::string, pcm>> done;
        {
            std::lock_guard lock(m_);
            done.swap(ready_);
        }
        for (auto& [name, p] : done) {
            add_chunk(name, p);
            auto w = waiting_.find(name);
            if (w == waiting_.end()) continue;
            bool loop = w->second;
            waiting_.erase(w);
            if (chunks_.contains(name)) play(name, loop);
        }
    }

    void render_music() {
        for (;;) {
            std::string name;
            {
                std::lock_guard lock(m_);
                if (queue_.empty() || stopping_) return;
                name = queue_.front();
                queue_.pop_front();
                rendering_ = name;
            }
            pcm p = render_sound(name);
            std::lock_guard lock(m_);
            ready_.emplace_back(std::move(name), std::move(p));
            rendering_.clear();
        }
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> on_channel_;            // the sound last started on each channel
    std::unordered_map<std::string, bool> waiting_;  // asked for before rendered; loops?
    gain_glide gains_[2];
    bool limited_ = true;  // the device takes our sample format, so the mix is summed at half

    std::mutex m_;  // guards the three below, shared with the rendering thread
    std::deque<std::string> queue_;
    std::string rendering_;
    std::vector<std::pair<std::string, pcm>> ready_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<audio> make_sdl_audio() {
    if (!open_device()) {
        SDL_Log("Quillvale: playing without sound");
        return make_silent_audio();
    }
    return std::make_unique<sdl_audio>();
}

}  // namespace qv
