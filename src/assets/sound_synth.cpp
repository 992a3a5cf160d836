/*
 * Mixes strikes of simple oscillator voices into 16-bit sound, and routes a sound's name to the
 * code that renders it. A mix_buffer keeps two tracks of equal length, dry for what is heard and
 * send for what should echo; play adds to them through a strike_runner built for the voice's wave
 * shape. Strikes must come before add_echo, which folds the send track as it then stands into the
 * dry one. fade_out and limit reshape the dry track, and finish scales it to whole samples. In a
 * wrapping buffer, notes and echoes that pass the end continue at the start.
 */
#include "assets/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "assets/sound_effects.h"
#include "assets/sound_music.h"

namespace qv {
namespace synth {
namespace {

constexpr int sine_size = 1024;
constexpr float rate = static_cast<float>(audio_rate);

// Built once, on first use. The extra last entry repeats the start of the cycle, so sine_at can
// read i + 1 even when i is 1023.
const std::array<float, sine_size + 1>& sine_table() {
    static const auto table = [] {
        std::array<float, sine_size + 1> t{};
        for (int i = 0; i <= sine_size; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / sine_size));
        }
        return t;
    }();
    return table;
}

// phase in [0, 1)
inline float sine_at(const std::array<float, sine_size + 1>& table, float phase) {
    const float x = phase * sine_size;
    const int i = static_cast<int>(x);
    return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
}

// Smooths the jump of a pulse or saw edge over one sample, which keeps high notes from
// folding back into harsh, out-of-tune whistles at our low sample rate.
inline float blep(float t, float dt) {
    // Just after an edge the correction runs from -1 to 0, and just before one from 0 to 1, so
    // both sides meet at the middle of a jump of height 2. A dt of zero enters neither branch, so
    // nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Xorshift generator scaled to -1 to 1. A state of zero would stay zero for good and give silence,
// which is why mix_buffer sets the seed's lowest bit.
inline float noise_white(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
}

// What one strike carries from sample to sample and from stage to stage. Pitched shapes use only
// the phase, noise only the three filter states.
struct oscillator {
    float phase = 0.0f;
    float low = 0.0f;  // noise low-pass states
    float lower = 0.0f;
    float floor = 0.0f;  // noise high-pass state
};

// For pitched shapes inc is the part of a cycle to advance per sample; for noise it sets the
// low-pass cut-off, so a gliding noise strike changes in brightness instead of pitch.
template <wave shape>
inline float next_sample(oscillator& o, float inc, float duty, float highpass_coef,
                         std::uint32_t& noise, const std::array<float, sine_size + 1>& table) {
    float out = 0.0f;
    if constexpr (shape == wave::sine) {
        out = sine_at(table, o.phase);
    } else if constexpr (shape == wave::triangle) {
        out = 4.0f * std::fabs(o.phase - 0.5f) - 1.0f;
    } else if constexpr (shape == wave::pulse) {
        // Centred on zero: a narrow pulse otherwise carries a constant offset that thumps
        // every time a note starts or stops.
        out = (o.phase < duty ? 1.0f : -1.0f) + 1.0f - 2.0f * duty;
        // With a duty of 0.25 the levels are 1.5 and -0.5, which average to zero over a cycle. The
        // rising edge at phase 0 is smoothed here; the falling edge is smoothed below with the
        // phase shifted so that it reads 0 when the real phase equals duty.
        out += blep(o.phase, inc);
        float falling = o.phase + 1.0f - duty;
        if (falling >= 1.0f) falling -= 1.0f;
        out -= blep(falling, inc);
    } else if constexpr (shape == wave::saw) {
        out = 2.0f * o.phase - 1.0f - blep(o.phase, inc);
    } else {
        // Two gentle low-pass stages, so a low cut-off gives a dull thud rather than a hiss.
        const float cut = std::min(1.0f, inc * 2.0f * std::numbers::pi_v<float>);
        o.low += cut * (noise_white(noise) - o.low);
        o.lower += cut * (o.low - o.lower);
        // Tracks the slow part of the noise, which is then subtracted. A coefficient of zero
        // leaves floor at zero and so turns the high-pass off.
        o.floor += highpass_coef * (o.lower - o.floor);
        return o.lower - o.floor;
    }
    o.phase += inc;
    // One subtraction is enough while inc stays below one, and it keeps the phase in the range
    // sine_at needs.
    if (o.phase >= 1.0f) o.phase -= 1.0f;
    return out;
}

// Smoothing factor of a one-pole filter with its corner at `hz`.
float one_pole(float hz) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / rate);
}

// Borrowed view of a mix_buffer's two tracks, both of the given size. It owns nothing and is used
// only during one play call.
struct span_out {
    float* dry;
    float* send;
    std::size_t size;
    bool wraps;
};

// Plays one strike into the mix, stage by stage (attack, decay and hold, release), so the inner
// loops carry no stage tests.
template <wave shape>
class strike_runner {
  public:
    strike_runner(const voice& v, const strike& s, span_out out, std::uint32_t& noise)
        : v_(v), out_(out), noise_(noise), level_(s.level), inc_(s.freq / rate) {
        // At least one sample, since the glide and attack steps divide by lengths taken from it.
        hold_ = std::max<std::int64_t>(s.hold, 1);
        // A tone's phase steps less than a cycle per sample, so its pitch stays below the
        // highest the sample rate can carry.
        constexpr float highest = 0.45f;
        if (shape != wave::noise) inc_ = std::clamp(inc_, 0.0f, highest);
        if (s.freq_end > 0.0f && inc_ > 0.0f) {
            float end = s.freq_end / rate;
            if (shape != wave::noise) end = std::min(end, highest);
            // Ratio applied on each sample so that the pitch arrives at freq_end after hold_
            // samples: an octave up over 1000 samples multiplies by 2^(1/1000) each time. Equal
            // ratios sound like an even slide.
            glide_ = std::pow(end / inc_, 1.0f / static_cast<float>(hold_));
        }
        // Turns semitones into a relative change of pitch: 0.18 gives 2^0.015 - 1, about 1%.
        vib_depth_ = std::exp2(v.vibrato / 12.0f) - 1.0f;
        lfo_inc_ = v.vibrato_rate / rate;
        vib_start_ = seconds_to_samples(v.vibrato_delay);
        hp_coef_ = v.highpass > 0.0f ? one_pole(v.highpass) : 0.0f;
        lp_coef_ = v.lowpass > 0.0f ? one_pole(v.lowpass) : 1.0f;
        const auto n = static_cast<std::int64_t>(out.size);
        // The second modulo brings negative starts into range: with n = 1000, -10 becomes 990 and
        // 1010 becomes 10. A one-shot start is used as it is, so it must not be negative.
        idx_ = out.wraps ? ((s.start % n) + n) % n : s.start;
    }

    void run() {
        // The attack is squeezed into a shorter hold instead of being cut off, so the envelope
        // still climbs to full level.
        const std::int64_t attack_n =
            std::min(hold_, std::max<std::int64_t>(1, seconds_to_samples(v_.attack)));
        const float attack_step = 1.0f / static_cast<float>(attack_n);
        // After the decay time e^-3, about 5%, of the distance to the sustain level is left; after
        // the release time e^-6.9, about 0.1%, of the level is left. The tiny minimum keeps a zero
        // time from dividing by zero.
        const float decay_coef = std::exp(-3.0f / (std::max(v_.decay, 1e-4f) * rate));
        const float release_coef = std::exp(-6.9f / (std::max(v_.release, 1e-4f) * rate));
        const float sustain = v_.sustain;
        if (!stage(attack_n, true, [&](float e) { return e + attack_step; })) return;
        if (!stage(hold_ - attack_n, true,
                   [&](float e) { return sustain + (e - sustain) * decay_coef; })) {
            return;
        }
        // The release comes on top of the hold and keeps the pitch the glide ended on.
        stage(seconds_to_samples(v_.release) + 1, false, [&](float e) { return e * release_coef; });
    }

  private:
    // Runs `count` samples with the given envelope step; false once a one-shot buffer is full.
    // The running state is copied into locals so that writing the mix cannot force it back
    // out to memory on every sample.
    template <typename envelope>
    bool stage(std::int64_t count, bool gliding, envelope next_env) {
        const auto n = static_cast<std::int64_t>(out_.size);
        const auto& table = sine_table();
        const float echo = v_.echo;
        const float duty = v_.duty;
        const float glide = gliding ? glide_ : 1.0f;
        oscillator osc = osc_;
        float inc = inc_;
        float env = env_;
        float mellow = mellow_;
        float lfo = lfo_;
        std::int64_t t = t_;
        std::uint32_t noise = noise_;
        bool more = true;
        while (count > 0) {
            // Splits the run at the buffer's end so the inner loop needs no wrap test. With n =
            // 1000, an index of 990 and 25 samples to go, it does 10, then 15 from index 0.
            const std::int64_t chunk = std::min(count, n - idx_);
            float* dry = out_.dry + idx_;
            float* send = out_.send + idx_;
            for (std::int64_t j = 0; j < chunk; ++j) {
                // Vibrato bends this copy only. Bending inc itself would pile the wobble up into a
                // lasting drift of pitch.
                float step = inc;
                inc *= glide;
                if (vib_depth_ > 0.0f && t > vib_start_) step *= vibrato(table, t, lfo);
                float x = next_sample<shape>(osc, step, duty, hp_coef_, noise, table);
                if (lp_coef_ < 1.0f) {
                    mellow += lp_coef_ * (x - mellow);
                    x = mellow;
                }
                x *= env * level_;
                env = next_env(env);
                dry[j] += x;
                // The echo track takes the sample after envelope and level, so repeats keep the
                // note's shape.
                if (echo > 0.0f) send[j] += x * echo;
                ++t;
            }
            count -= chunk;
            idx_ += chunk;
            if (idx_ == n) {
                if (!out_.wraps) {
                    more = false;
                    break;
                }
                idx_ = 0;
            }
        }
        osc_ = osc;
        inc_ = inc;
        env_ = env;
        mellow_ = mellow;
        lfo_ = lfo;
        t_ = t;
        noise_ = noise;
        return more;
    }

    // The vibrato fades in over a quarter of a second, as a player would lean into a note.
    float vibrato(const std::array<float, sine_size + 1>& table, std::int64_t t, float& lfo) const {
        const float fade = std::min(1.0f, static_cast<float>(t - vib_start_) * (4.0f / rate));
        const float bend = 1.0f + vib_depth_ * fade * sine_at(table, lfo);
        lfo += lfo_inc_;
        if (lfo >= 1.0f) lfo -= 1.0f;
        return bend;
    }

    const voice& v_;
    span_out out_;
    // Refers to the buffer's own generator, so noise strikes continue one sequence instead of
    // repeating the same burst, and the order of play calls affects the result.
    std::uint32_t& noise_;
    float level_;
    float inc_;
    std::int64_t hold_ = 1;
    float glide_ = 1.0f;
    float vib_depth_ = 0.0f;
    float lfo_inc_ = 0.0f;
    std::int64_t vib_start_ = 0;
    float hp_coef_ = 0.0f;
    float lp_coef_ = 1.0f;
    std::int64_t idx_ = 0;
    std::int64_t t_ = 0;
    oscillator osc_;
    float mellow_ = 0.0f;
    float env_ = 0.0f;
    float lfo_ = 0.0f;
};

template <wave shape>
void run_strike(const voice& v, const strike& s, span_out out, std::uint32_t& noise) {
    const auto n = static_cast<std::int64_t>(out.size);
    // An empty buffer would mean a modulo by zero, and a one-shot strike starting at or past the
    // end has nowhere to sound.
    if (n == 0 || (!out.wraps && s.start >= n)) return;
    strike_runner<shape>(v, s, out, noise).run();
}

}  // namespace

// Note 69 is 440 Hz and twelve notes make an octave, so 57 gives 220 Hz and 81 gives 880 Hz.
float pitch_hz(int midi_note) {
    return 440.0f * std::exp2(static_cast<float>(midi_note - 69) / 12.0f);
}

mix_buffer::mix_buffer(std::size_t length, bool wraps, std::uint32_t noise_seed)
    : dry_(length, 0.0f), send_(length, 0.0f), wraps_(wraps), noise_state_(noise_seed | 1u) {}

// Chooses the shape once per strike, so the sample loop is compiled separately for each wave.
// Strikes are added to what is already there, and chords are simply several calls.
void mix_buffer::play(const voice& v, const strike& s) {
    const span_out out{dry_.data(), send_.data(), dry_.size(), wraps_};
    switch (v.shape) {
        case wave::sine:
            run_strike<wave::sine>(v, s, out, noise_state_);
            break;
        case wave::triangle:
            run_strike<wave::triangle>(v, s, out, noise_state_);
            break;
        case wave::pulse:
            run_strike<wave::pulse>(v, s, out, noise_state_);
            break;
        case wave::saw:
            run_strike<wave::saw>(v, s, out, noise_state_);
            break;
        case wave::noise:
            run_strike<wave::noise>(v, s, out, noise_state_);
            break;
    }
}

void mix_buffer::add_echo(std::size_t delay, float feedback, int taps) {
    const std::size_t n = dry_.size();
    if (n == 0 || delay == 0) return;
    float gain = 1.0f;
    for (int k = 1; k <= taps; ++k) {
        gain *= feedback;
        const std::size_t shift = (delay * static_cast<std::size_t>(k));
        if (wraps_) {
            const std::size_t back = shift % n;
            for (std::size_t i = 0; i < n; ++i) {
                // In a loop, echoes from the end land at the beginning: with n = 1000 and back =
                // 300, sample 100 hears sample 800.
                dry_[i] += gain * send_[i >= back ? i - back : i + n - back];
            }
        } else {
            for (std::size_t i = shift; i < n; ++i) dry_[i] += gain * send_[i - shift];
        }
    }
}

// Counts back from the last sample, which becomes zero. A length of 4 gives gains of 0, 1/16, 1/4
// and 9/16 from the end inwards. Call it after add_echo, or the echoes added later escape the
// fade.
void mix_buffer::fade_out(std::size_t length) {
    const std::size_t n = dry_.size();
    length = std::min(length, n);
    for (std::size_t i = 0; i < length; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(length);
        dry_[n - 1 - i] *= x * x;
    }
}

// Lowers peaks to the loudest level divided by drive, so that finish can then lift the whole mix
// further. With a peak of 1 and a drive of 2, a sample of 0.8 needs a gain of 0.625 to meet the
// 0.5 ceiling. A drive of 1 or less changes nothing.
void mix_buffer::limit(float drive) {
    const std::size_t n = dry_.size();
    float loudest = 0.0f;
    for (float x : dry_) loudest = std::max(loudest, std::fabs(x));
    if (loudest <= 0.0f || drive <= 1.0f) return;
    const float ceiling = loudest / drive;
    // The gain each sample needs to stay under the ceiling.
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::fabs(dry_[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    // Each coming need is met by a straight glide over the look-ahead, so the gain never jumps.
    const std::size_t ahead = static_cast<std::size_t>(seconds_to_samples(0.0015));
    const float recover = std::exp(-1.0f / (0.06f * rate));
    float gain = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Lets the gain creep back towards 1, closing about 63% of the gap every 0.06 s, before
        // the coming needs pull it down again.
        gain = 1.0f - (1.0f - gain) * recover;
        const std::size_t last = std::min(n, i + ahead + 1);
        for (std::size_t j = i; j < last; ++j) {
            const float share = static_cast<float>(j - i) / static_cast<float>(ahead + 1);
            // At j == i the share is zero, so this sample gets no more than its own need and stays
            // under the ceiling. If ahead + 1 were 4, a need of 0.5 would cap the gain at 0.875,
            // 0.75, 0.625 and then 0.5 as it approached.
            gain = std::min(gain, need[j] + (1.0f - need[j]) * share);
        }
        dry_[i] *= gain;
    }
}

// Peak divided by root mean square: 1 for a plain square wave, about 1.41 for a sine, more for
// sparse, spiky sound. Silence or an empty buffer gives 0 instead of dividing by zero.
float mix_buffer::crest() const {
    double sum = 0.0;
    float loudest = 0.0f;
    for (float x : dry_) {
        sum += static_cast<double>(x) * x;
        loudest = std::max(loudest, std::fabs(x));
    }
    if (sum <= 0.0) return 0.0f;
    return loudest / static_cast<float>(std::sqrt(sum / static_cast<double>(dry_.size())));
}

pcm mix_buffer::finish(float peak) const {
    pcm out;
    out.loops = wraps_;
    out.samples.resize(dry_.size());
    float loudest = 0.0f;
    for (float x : dry_) loudest = std::max(loudest, std::fabs(x));
    // Silence has no peak to scale by, so it comes back as zero samples at full length.
    if (loudest <= 0.0f) return out;
    const float scale = peak * 32767.0f / loudest;
    for (std::size_t i = 0; i < dry_.size(); ++i) {
        const float y = std::clamp(dry_[i] * scale, -32767.0f, 32767.0f);
        // The cast drops the fraction, so half is added away from zero first to round to the
        // nearest whole number on both sides.
        out.samples[i] = static_cast<std::int16_t>(y < 0.0f ? y - 0.5f : y + 0.5f);
    }
    return out;
}

}  // namespace synth

// The list is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::vector<std::string>& sound_names() {
    static const std::vector<std::string> names = synth::effect_names();
    return names;
}

const std::vector<std::string>& music_names() {
    static const std::vector<std::string> names = synth::music_track_names();
    return names;
}

// The prefix alone decides: an unknown bgm_ name gives empty PCM and is not tried as an effect.
pcm render_sound(std::string_view name) {
    if (name.starts_with("bgm_")) return synth::render_music(name);
    return synth::render_effect(name);
}

}  // namespace qv
