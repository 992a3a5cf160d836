// A small tracker for the game's tunes. A tune is a chord chart plus parts laid over it: melodies
// written as note rows, accompaniment written as one repeating pattern that follows the chords,
// and drums written as a row of letters. Time is counted in steps, a quarter of a beat each.
#pragma once

#include <span>
#include <string_view>

#include "assets/sound_data.h"
#include "assets/sound_synth.h"

namespace qv::synth {

// Pitches as MIDI note numbers, sharps spelled with an "s"; a row with `rest` is silence.
namespace notes {
constexpr int rest = 0;
// clang-format off
constexpr int c2 = 36, cs2 = 37, d2 = 38, ds2 = 39, e2 = 40, f2 = 41, fs2 = 42, g2 = 43, gs2 = 44,
              a2 = 45, as2 = 46, b2 = 47;
constexpr int c3 = 48, cs3 = 49, d3 = 50, ds3 = 51, e3 = 52, f3 = 53, fs3 = 54, g3 = 55, gs3 = 56,
              a3 = 57, as3 = 58, b3 = 59;
constexpr int c4 = 60, cs4 = 61, d4 = 62, ds4 = 63, e4 = 64, f4 = 65, fs4 = 66, g4 = 67, gs4 = 68,
              a4 = 69, as4 = 70, b4 = 71;
constexpr int c5 = 72, cs5 = 73, d5 = 74, ds5 = 75, e5 = 76, f5 = 77, fs5 = 78, g5 = 79, gs5 = 80,
              a5 = 81, as5 = 82, b5 = 83;
constexpr int c6 = 84, cs6 = 85, d6 = 86, ds6 = 87, e6 = 88, f6 = 89, fs6 = 90, g6 = 91, gs6 = 92,
              a6 = 93, as6 = 94, b6 = 95;
// clang-format on
}  // namespace notes

enum class chord : std::uint8_t { major, minor, dom7, maj7, min7, sus4 };

struct chord_row {
    int root;  // MIDI note of the chord's root, written around octave 3
    chord kind;
    int steps;
};

struct note_row {
    int pitch;
    int steps;
    float level = 1.0f;
};

// Which tone of the current chord an accompaniment row plays.
namespace tone {
constexpr int root = 0;
constexpr int third = 1;
constexpr int fifth = 2;
constexpr int top = 3;     // the octave, or the seventh of a seventh chord
constexpr int triad = -1;  // root, third and fifth together
}  // namespace tone

struct comp_row {
    int step;    // within the pattern
    int tone;    // see `tone`
    int octave;  // octaves above the chord chart's root
    int steps;
    float level = 1.0f;
};

struct melody_part {
    const voice* sound;
    std::span<const note_row> notes;
    int from_step = 0;
    int transpose = 0;
    float level = 1.0f;
};

struct comp_part {
    const voice* sound;
    std::span<const comp_row> pattern;
    int pattern_steps;
    int from_step;
    int to_step;
    float level = 1.0f;
};

// One letter a step: k kick, s snare, h closed hat, o open hat, t tom, . nothing.
// A capital letter is the same drum played harder.
struct drum_part {
    std::string_view pattern;
    int from_step;
    int to_step;
    float level = 1.0f;
};

struct song {
    float bpm;
    bool loops;
    std::span<const chord_row> chords;
    std::span<const melody_part> melodies;
    std::span<const comp_part> comps;
    std::span<const drum_part> drums;
    int echo_steps;
    float echo_feedback;
    float tail_seconds = 0.0f;  // a tune that plays once rings out this long after its last bar
};

int song_steps(const song& s);
pcm render_song(const song& s);

}  // namespace qv::synth
