/*
 * Turns a written tune into PCM: render_song plays every part into one mix_buffer, then echoes,
 * fades and scales the whole. The parts share one timeline, which turns steps into sample
 * positions and so keeps them aligned. Accompaniment also takes its pitches from the chord chart,
 * whose total length sets the length of the tune.
 */
#include "assets/sound_tracker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace qv::synth {
namespace {

// Semitones above the root of each chord tone: root, third, fifth, top.
struct chord_shape {
    chord kind;
    std::array<int, 4> offsets;
};
constexpr chord_shape chord_shapes[] = {
    {chord::major, {0, 4, 7, 12}}, {chord::minor, {0, 3, 7, 12}}, {chord::dom7, {0, 4, 7, 10}},
    {chord::maj7, {0, 4, 7, 11}},  {chord::min7, {0, 3, 7, 10}},  {chord::sus4, {0, 5, 7, 12}},
};

// `which` indexes the four offsets directly, so tone::triad (-1) has to be split into single tones
// before it gets here. A kind without a table row falls back to the root.
int chord_offset(chord kind, int which) {
    for (const chord_shape& c : chord_shapes) {
        if (c.kind == kind) return c.offsets[static_cast<std::size_t>(which)];
    }
    return 0;
}

// ---- The drum kit: each drum is one or two strikes of the synth's oscillators ---------------

constexpr voice kick_body{
    .shape = wave::sine, .attack = 0.001f, .decay = 0.13f, .sustain = 0.0f, .release = 0.05f};
constexpr voice snare_noise{.shape = wave::noise,
                            .attack = 0.001f,
                            .decay = 0.09f,
                            .sustain = 0.0f,
                            .release = 0.05f,
                            .highpass = 600.0f};
constexpr voice snare_body{
    .shape = wave::triangle, .attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f};
constexpr voice hat_closed{.shape = wave::noise,
                           .attack = 0.001f,
                           .decay = 0.025f,
                           .sustain = 0.0f,
                           .release = 0.02f,
                           .highpass = 5500.0f};
constexpr voice hat_open{.shape = wave::noise,
                         .attack = 0.001f,
                         .decay = 0.14f,
                         .sustain = 0.0f,
                         .release = 0.06f,
                         .highpass = 5000.0f};
constexpr voice tom_body{
    .shape = wave::sine, .attack = 0.001f, .decay = 0.16f, .sustain = 0.0f, .release = 0.06f};

struct drum_strike {
    const voice* sound;
    float hold;  // seconds
    float freq;
    float freq_end;
    float level;
};

struct drum {
    char letter;
    std::array<drum_strike, 2> strikes;
};

// A null sound marks an unused second strike, which play_drums skips.
constexpr drum kit[] = {
    {'k', {{{&kick_body, 0.09f, 150.0f, 45.0f, 1.0f}, {nullptr, 0, 0, 0, 0}}}},
    {'s',
     {{{&snare_noise, 0.08f, 7000.0f, 4000.0f, 0.7f}, {&snare_body, 0.04f, 210.0f, 160.0f, 0.5f}}}},
    {'h', {{{&hat_closed, 0.02f, 16000.0f, 0.0f, 0.35f}, {nullptr, 0, 0, 0, 0}}}},
    {'o', {{{&hat_open, 0.1f, 16000.0f, 0.0f, 0.3f}, {nullptr, 0, 0, 0, 0}}}},
    {'t', {{{&tom_body, 0.12f, 210.0f, 120.0f, 0.8f}, {nullptr, 0, 0, 0, 0}}}},
};

const drum* find_drum(char letter) {
    for (const drum& d : kit) {
        if (d.letter == letter) return &d;
    }
    return nullptr;
}

constexpr float soft_hit = 0.6f;

class timeline {
  public:
    explicit timeline(const song& s)
        : step_samples_(audio_rate * 60.0 / (static_cast<double>(s.bpm) * 4.0)) {}
    // Rounds from the start of the tune each time instead of adding up rounded steps, so errors
    // don't build up. At 120 bpm a step is 60 / (120 * 4) = 0.125 s.
    std::int64_t at(int step) const { return std::llround(step * step_samples_); }
    // Measured between two rounded positions, so at gate 1 the hold ends exactly where the next
    // note starts.
    std::int64_t held(int from, int steps, float gate) const {
        return std::llround(static_cast<double>(at(from + steps) - at(from)) * gate);
    }

  private:
    double step_samples_;
};

// A row covers its start but not its end: with two rows of 16 steps, step 16 already takes the
// second. Steps past the chart keep the last chord, and the chart must not be empty.
const chord_row& chord_at(const song& s, int step) {
    int start = 0;
    for (const chord_row& c : s.chords) {
        if (step < start + c.steps) return c;
        start += c.steps;
    }
    return s.chords.back();
}

void play_melody(const melody_part& p, const timeline& t, mix_buffer& mix) {
    int cursor = p.from_step;
    for (const note_row& n : p.notes) {
        // Tested before transposing, so a rest stays silent in a transposed part.
        if (n.pitch != notes::rest) {
            mix.play(*p.sound, {t.at(cursor), t.held(cursor, n.steps, p.sound->gate),
                                pitch_hz(n.pitch + p.transpose), 0.0f, p.level * n.level});
        }
        cursor += n.steps;
    }
}

// The chord is looked up once, at the row's first step, so a row held across a change keeps the
// old chord. A fifth one octave up over a minor chord on 48 gives 48 + 12 + 7 = 67.
void play_comp_row(const song& s, const comp_part& p, const comp_row& r, int step,
                   const timeline& t, mix_buffer& mix) {
    const chord_row& c = chord_at(s, step);
    const int base = c.root + 12 * r.octave;
    const std::int64_t hold = t.held(step, r.steps, p.sound->gate);
    auto sound = [&](int which, float share) {
        mix.play(*p.sound, {t.at(step), hold, pitch_hz(base + chord_offset(c.kind, which)), 0.0f,
                            p.level * r.level * share});
    };
    if (r.tone == tone::triad) {
        for (int which = 0; which < 3; ++which) sound(which, 0.6f);
    } else {
        sound(r.tone, 1.0f);
    }
}

void play_comp(const song& s, const comp_part& p, const timeline& t, mix_buffer& mix) {
    for (int bar = p.from_step; bar < p.to_step; bar += p.pattern_steps) {
        for (const comp_row& r : p.pattern) {
            const int step = bar + r.step;
            // The last repeat may be cut short: rows starting at or past to_step are dropped,
            // while one begun earlier keeps its full hold.
            if (step < p.to_step) play_comp_row(s, p, r, step, t, mix);
        }
    }
}

void play_drums(const drum_part& p, const timeline& t, mix_buffer& mix) {
    const int length = static_cast<int>(p.pattern.size());
    for (int step = p.from_step; step < p.to_step; ++step) {
        // The pattern repeats from from_step, not from the start of the tune, and must not be
        // empty when there are steps to fill.
        const char letter = p.pattern[static_cast<std::size_t>((step - p.from_step) % length)];
        const drum* d = find_drum(static_cast<char>(std::tolower(letter)));
        if (d == nullptr) continue;
        const float accent = std::isupper(static_cast<unsigned char>(letter)) ? 1.0f : soft_hit;
        for (const drum_strike& k : d->strikes) {
            if (k.sound == nullptr) continue;
            mix.play(*k.sound, {t.at(step), seconds_to_samples(k.hold), k.freq, k.freq_end,
                                p.level * k.level * accent});
        }
    }
}

}  // namespace

int song_steps(const song& s) {
    int steps = 0;
    for (const chord_row& c : s.chords) steps += c.steps;
    return steps;
}

pcm render_song(const song& s) {
    const timeline t(s);
    const std::int64_t body = t.at(song_steps(s));
    // A looping tune gets no tail: what rings past the last chord wraps to the start.
    const std::int64_t length = s.loops ? body : body + seconds_to_samples(s.tail_seconds);
    mix_buffer mix(static_cast<std::size_t>(length), s.loops);
    for (const melody_part& p : s.melodies) play_melody(p, t, mix);
    for (const comp_part& p : s.comps) play_comp(s, p, t, mix);
    for (const drum_part& p : s.drums) play_drums(p, t, mix);
    // Comes after every part so that all sends are in, and before the fade so that the repeats die
    // away too.
    mix.add_echo(static_cast<std::size_t>(t.at(s.echo_steps)), s.echo_feedback, 3);
    if (!s.loops) mix.fade_out(static_cast<std::size_t>(seconds_to_samples(0.25)));
    // Every tune sits at the same average level, whatever its own peaks; one with rare sharp
    // peaks gives up a little of it rather than crowd the effects' headroom.
    return mix.finish(std::min(music_peak_limit, music_loudness * mix.crest()));
}

}  // namespace qv::synth
