// The synthesiser under the game's sounds: oscillators with envelopes mixed into a float buffer,
// then scaled to a chosen peak and written out as PCM. No SDL, no files; all sound is made here.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/sound_data.h"

namespace qv::synth {

enum class wave : std::uint8_t { sine, triangle, pulse, saw, noise };

// How one oscillator sounds: its shape, its envelope and its colour. Noise takes the strike's
// frequency as the cut-off of its low-pass filter, so a falling "pitch" darkens the hiss.
struct voice {
    wave shape = wave::sine;
    float duty = 0.5f;           // pulse width, 0.5 is a square
    float attack = 0.004f;       // seconds from silence to full
    float decay = 0.1f;          // seconds to settle on the sustain level
    float sustain = 1.0f;        // level held while the note is down
    float release = 0.05f;       // seconds from release to -60 dB
    float vibrato = 0.0f;        // depth in semitones
    float vibrato_rate = 5.5f;   // Hz
    float vibrato_delay = 0.0f;  // seconds before the vibrato fades in
    float highpass = 0.0f;       // noise only: Hz below which the hiss is thinned, 0 for none
    float lowpass = 0.0f;        // tones only: Hz above which the edge is rounded off, 0 for none
    float gate = 1.0f;           // share of a written note that is held before release
    float echo = 0.0f;           // how much of the voice is sent to the echo
};

// One sounding of a voice: when, how long it is held, its pitch glide and loudness.
struct strike {
    std::int64_t start = 0;  // sample index
    std::int64_t hold = 0;   // samples before the release begins
    float freq = 440.0f;     // Hz at the start
    float freq_end = 0.0f;   // Hz reached at the end of the hold (exponential glide), 0 for none
    float level = 1.0f;
};

// A dry mix and an echo send of the same length. A wrapping buffer is one loop of music: anything
// that rings past its end sounds again from its start, so the loop has no seam.
class mix_buffer {
  public:
    mix_buffer(std::size_t length, bool wraps, std::uint32_t noise_seed = 0x9e3779b9u);

    void play(const voice& v, const strike& s);
    // Adds the echo send back in as `taps` repeats, each `delay` samples later and `feedback`
    // times quieter than the one before.
    void add_echo(std::size_t delay, float feedback, int taps);
    // Brings the last `length` samples smoothly down to silence, for sounds that end.
    void fade_out(std::size_t length);
    // Holds the mix's sharpest moments `drive` times lower than they are, gliding the gain down
    // just ahead of each and back up over 60 ms, so a short strike is not lost to its own
    // first spike once the mix is scaled to its peak.
    void limit(float drive);
    // How many times its loudest sample stands above its average (RMS) level; 0 when silent.
    float crest() const;
    // Scales the mix so its loudest sample sits at `peak` (a share of full scale) and rounds it.
    pcm finish(float peak) const;

    std::size_t size() const { return dry_.size(); }
    bool wraps() const { return wraps_; }

  private:
    std::vector<float> dry_;
    std::vector<float> send_;
    bool wraps_;
    std::uint32_t noise_state_;
};

// The game's mix. Every tune plays at one average level and every effect peaks well above it,
// so each effect stands clear of the music; an effect's peak over a tune's still stays inside
// full scale.
constexpr float music_loudness = 0.0668f;  // average (RMS) level, -23.5 dBFS
constexpr float music_peak_limit = 0.3f;
constexpr float effect_peak = 0.68f;

float pitch_hz(int midi_note);
inline std::int64_t seconds_to_samples(double s) {
    return static_cast<std::int64_t>(s * audio_rate + 0.5);
}

}  // namespace qv::synth
