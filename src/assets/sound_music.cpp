/*
 * Defines the game's tunes as compile-time tables and renders one when asked for it by name. Each
 * song layers chords, melodies of fixed notes, accompaniment patterns written as chord tones, and
 * in most cases drum strings, with a tempo and echo settings. Positions and lengths are counted in
 * steps, a step being a sixteenth note, so separately written layers stay together only while
 * their step counts agree. The static_asserts near the end hold the chords and main melodies to
 * that. Callers get names from music_track_names and pass one to render_music, which hands the
 * matching song to render_song.
 */
#include "assets/sound_music.h"

#include <span>

#include "assets/sound_tracker.h"

namespace qv::synth {
namespace {

using namespace notes;

// ---- The band -------------------------------------------------------------------------------

// Bright lead with a late, gentle vibrato.
constexpr voice lead_pulse{.shape = wave::pulse,
                           .duty = 0.25f,
                           .attack = 0.008f,
                           .decay = 0.15f,
                           .sustain = 0.65f,
                           .release = 0.09f,
                           .vibrato = 0.18f,
                           .vibrato_rate = 5.5f,
                           .vibrato_delay = 0.18f,
                           .lowpass = 4500.0f,
                           .gate = 0.88f,
                           .echo = 0.3f};
// Soft, breathy lead: a shepherd's pipe.
constexpr voice flute{.shape = wave::triangle,
                      .attack = 0.025f,
                      .decay = 0.2f,
                      .sustain = 0.8f,
                      .release = 0.14f,
                      .vibrato = 0.22f,
                      .vibrato_rate = 5.0f,
                      .vibrato_delay = 0.22f,
                      .gate = 0.95f,
                      .echo = 0.35f};
// A sustain of zero lets a held note ring away instead of levelling off: the synth brings the
// envelope down to about 5% after the half-second decay. The songs use it for glints and echoes
// around a tune.
constexpr voice bell{.shape = wave::sine,
                     .attack = 0.002f,
                     .decay = 0.5f,
                     .sustain = 0.0f,
                     .release = 0.35f,
                     .gate = 0.5f,
                     .echo = 0.45f};
// The level drops most of the way to 0.35 within 0.08 s of the attack, so repeated chords sound
// plucked and leave room for the tune. The low-pass takes the edge off the square wave.
constexpr voice strum{.shape = wave::pulse,
                      .duty = 0.5f,
                      .attack = 0.004f,
                      .decay = 0.08f,
                      .sustain = 0.35f,
                      .release = 0.05f,
                      .lowpass = 2500.0f,
                      .gate = 0.6f,
                      .echo = 0.1f};
// A warm square bass, rounded off so it hums rather than buzzes; its overtones let it carry
// on a phone's small speaker.
constexpr voice bass{.shape = wave::pulse,
                     .attack = 0.004f,
                     .decay = 0.1f,
                     .sustain = 0.8f,
                     .release = 0.05f,
                     .lowpass = 900.0f,
                     .gate = 0.85f};
// The 0.3 s attack makes chords swell in. The synth shortens an attack that is longer than the
// held note, so a brief note still reaches full level. The 0.45 s release carries on after the
// hold and blends one chord into the next.
constexpr voice pad{.shape = wave::triangle,
                    .attack = 0.3f,
                    .decay = 0.4f,
                    .sustain = 0.75f,
                    .release = 0.45f,
                    .gate = 1.0f,
                    .echo = 0.25f};
// At the story's 84 beats a minute a sixteenth lasts about 0.18 s. The 0.05 s decay and 0.03 s
// release fit inside that, which keeps the racing notes separate.
constexpr voice needle{.shape = wave::pulse,
                       .duty = 0.125f,
                       .attack = 0.002f,
                       .decay = 0.05f,
                       .sustain = 0.4f,
                       .release = 0.03f,
                       .lowpass = 3500.0f,
                       .gate = 0.5f,
                       .echo = 0.15f};

// ---- Shared accompaniment -------------------------------------------------------------------

constexpr comp_row pad_bar[] = {{0, tone::triad, 1, 16}};
// Rows give the step within the pattern, the chord tone, an octave shift, the length and, where
// present, a level. This one fills a 16-step bar, so its part has to repeat every 16 steps.
constexpr comp_row bass_held[] = {{0, tone::root, 0, 16}};
// The second eighth is softer, which gives a pulse. The pattern is 4 steps long and comes round
// four times in a 16-step bar.
constexpr comp_row bass_eighths[] = {{0, tone::root, 0, 2, 1.0f}, {2, tone::root, 0, 2, 0.7f}};

// ---- bgm_title: an inviting waltz in G, three beats a bar -----------------------------------

constexpr chord_row title_chords[] = {
    {g2, chord::major, 12}, {d3, chord::major, 12}, {e3, chord::minor, 12}, {c3, chord::major, 12},
    {g2, chord::major, 12}, {a2, chord::minor, 12}, {d3, chord::major, 12}, {d3, chord::major, 12},
    {g2, chord::major, 12}, {b2, chord::minor, 12}, {c3, chord::major, 12}, {a2, chord::minor, 12},
    {g2, chord::major, 12}, {e3, chord::minor, 12}, {c3, chord::major, 12}, {d3, chord::dom7, 12},
};

// Each line is one bar of 12 steps, three beats of four, over the chord named beside it; 16 lines
// make 192 steps. Keep each line at 12: length moved from one bar to another leaves the total
// right but pulls the notes off their chords, and the checks below compare totals only.
constexpr note_row title_tune[] = {
    {d5, 4},  {g5, 4},   {b5, 4},            // G
    {a5, 6},  {g5, 2},   {fs5, 4},           // D
    {g5, 4},  {e5, 4},   {b4, 4},            // Em
    {c5, 8},  {e5, 4},                       // C
    {d5, 4},  {b4, 2},   {d5, 2},  {g5, 4},  // G
    {e5, 4},  {a5, 4},   {g5, 2},  {e5, 2},  // Am
    {fs5, 8}, {e5, 2},   {fs5, 2},           // D
    {d5, 8},  {rest, 4},                     // D
    {b5, 4},  {a5, 2},   {b5, 2},  {d6, 4},  // G
    {b5, 6},  {a5, 2},   {fs5, 4},           // Bm
    {g5, 4},  {e5, 4},   {c5, 4},            // C
    {a5, 6},  {g5, 2},   {e5, 4},            // Am
    {d5, 4},  {g5, 4},   {b5, 4},            // G
    {b5, 4},  {a5, 2},   {g5, 2},  {e5, 4},  // Em
    {a5, 4},  {g5, 4},   {e5, 4},            // C
    {fs5, 6}, {e5, 2},   {d5, 4},            // D7, leading home
};
// The second half, from its ninth bar, is echoed an octave up on a bell.
constexpr std::span<const note_row> title_sparkle = std::span(title_tune).subspan(24);

// Columns are voice, notes, starting step, shift in semitones and level. The first eight bars hold
// 24 notes, hence the subspan offset, and last 8 x 12 = 96 steps, hence the bell's start.
// Splitting or joining notes in the first half means changing that offset.
constexpr melody_part title_melodies[] = {
    {&flute, title_tune, 0, 0, 1.0f},
    {&bell, title_sparkle, 96, 12, 0.3f},
};
// Spans two bars, so its part repeats every 24 steps: the root on the first downbeat, then the
// fifth an octave lower on the second.
constexpr comp_row waltz_bass[] = {{0, tone::root, 0, 4}, {12, tone::fifth, -1, 4}};
// Chords on beats two and three answer the bass on beat one. Lasting three steps of a four-step
// beat, they leave a small gap before the next stroke.
constexpr comp_row waltz_chords[] = {{4, tone::triad, 1, 3}, {8, tone::triad, 1, 3}};
// Columns are voice, pattern, repeat length, first step, the step where the part stops, and level.
// The repeat length has to match the pattern: 24 for the two-bar bass, 12 for the one-bar chords.
constexpr comp_part title_comps[] = {
    {&bass, waltz_bass, 24, 0, 192, 0.9f},
    {&strum, waltz_chords, 12, 0, 192, 0.28f},
};
// Twelve characters stand for the twelve steps of a bar, with strokes at 0, 4 and 8, one on each
// beat.
constexpr drum_part title_drums[] = {{"k...h...h...", 0, 192, 0.45f}};

// Three echo steps against a four-step beat put the first repeats between the beats, where they
// fill gaps instead of covering the next note.
constexpr song title{.bpm = 120.0f,
                     .loops = true,
                     .chords = title_chords,
                     .melodies = title_melodies,
                     .comps = title_comps,
                     .drums = title_drums,
                     .echo_steps = 3,
                     .echo_feedback = 0.3f};

// ---- bgm_story: a hushed, glassy opening in A minor that turns tense and driving -----------

constexpr chord_row story_chords[] = {
    {a2, chord::minor, 16},  {f2, chord::maj7, 16},   {d3, chord::minor, 16},
    {e2, chord::major, 16},  {a2, chord::minor, 16},  {f2, chord::major, 16},
    {d3, chord::minor, 16},  {as2, chord::major, 16}, {d3, chord::minor, 16},
    {as2, chord::major, 16}, {e2, chord::major, 16},  {e2, chord::dom7, 16},
};
constexpr int story_turn = 96;  // where the mystery gives way to danger
// Twelve bars of 16 steps. Changing the length of either half means moving this mark, story_turn,
// the chord table and the drum changes at 160 and 176 together.
constexpr int story_end = 192;

// Six bars of 16 steps, 96 in all. That has to equal story_turn, because the danger tune enters
// there however long this table is.
constexpr note_row story_mystery[] = {
    {a4, 4},  {c5, 4}, {e5, 8},           // Am
    {f5, 6},  {e5, 2}, {c5, 8},           // Fmaj7
    {d5, 4},  {f5, 4}, {a5, 6}, {g5, 2},  // Dm
    {gs5, 8}, {e5, 4}, {b4, 4},           // E
    {c5, 4},  {e5, 4}, {a5, 8},           // Am
    {a5, 4},  {g5, 2}, {f5, 2}, {e5, 8},  // F
};
// Rows count from the tune's own start; story_melodies places them at story_turn. The last bar
// hangs on E7, which pulls back to the A minor of the opening when the song loops.
constexpr note_row story_danger[] = {
    {d5, 2},  {f5, 2},  {a5, 4},  {g5, 2}, {f5, 2}, {e5, 4},  // Dm
    {f5, 2},  {d5, 2},  {as4, 4}, {c5, 2}, {d5, 2}, {f5, 4},  // Bb
    {a5, 4},  {g5, 2},  {f5, 2},  {a5, 4}, {d6, 4},           // Dm
    {c6, 4},  {as5, 2}, {a5, 2},  {f5, 8},                    // Bb
    {e5, 2},  {gs5, 2}, {b5, 4},  {c6, 4}, {b5, 4},           // E
    {gs5, 4}, {b5, 4},  {e6, 8},                              // E7, left hanging
};
// The lead passes from the flute to the brighter pulse at step 96, exactly where the first table
// runs out, so the two neither overlap nor leave a hole.
constexpr melody_part story_melodies[] = {
    {&flute, story_mystery, 0, 0, 1.0f},
    {&lead_pulse, story_danger, story_turn, 0, 0.8f},
};
// A slow broken chord that climbs and falls back, like something glinting in the dark.
constexpr comp_row glint[] = {
    {0, tone::root, 1, 2, 0.8f},  {2, tone::fifth, 1, 2, 0.6f},  {4, tone::top, 1, 2, 0.7f},
    {6, tone::third, 2, 2, 0.8f}, {8, tone::fifth, 2, 2, 0.6f},  {10, tone::third, 2, 2, 0.5f},
    {12, tone::top, 1, 2, 0.6f},  {14, tone::fifth, 1, 2, 0.5f},
};
// Racing sixteenths under the danger.
constexpr comp_row racing[] = {
    {0, tone::root, 1, 1, 1.0f},  {1, tone::root, 1, 1, 0.5f}, {2, tone::fifth, 1, 1, 0.7f},
    {3, tone::root, 1, 1, 0.5f},  {4, tone::top, 1, 1, 0.8f},  {5, tone::root, 1, 1, 0.5f},
    {6, tone::fifth, 1, 1, 0.7f}, {7, tone::root, 1, 1, 0.5f},
};
// Two sets of three parts meet at story_turn. The pad drops from 0.35 to 0.2 there to make way for
// the faster needle and bass. Repeats of 8 and 4 both divide the 16-step bar, so these patterns
// still begin afresh on each bar line.
constexpr comp_part story_comps[] = {
    {&pad, pad_bar, 16, 0, story_turn, 0.35f},
    {&bell, glint, 16, 0, story_turn, 0.3f},
    {&bass, bass_held, 16, 0, story_turn, 0.7f},
    {&pad, pad_bar, 16, story_turn, story_end, 0.2f},
    {&needle, racing, 8, story_turn, story_end, 0.22f},
    {&bass, bass_eighths, 4, story_turn, story_end, 0.85f},
};
// No drums play before the turn. The first pattern carries four bars, 96 to 160, then each of the
// last two bars gets a busier one over the closing E chords. The spans meet end to end, so no bar
// is doubled or skipped.
constexpr drum_part story_drums[] = {
    {"K...s...K.k.s...", story_turn, 160, 0.8f},
    {"K.t.S.t.K.t.S.tt", 160, 176, 0.8f},
    {"T.t.T.t.TtTtTTTT", 176, story_end, 0.8f},
};

// A feedback of 0.35 lingers a little more than the title's 0.3: the second repeat comes at about
// 0.12 of the sent level instead of 0.09.
constexpr song story{.bpm = 84.0f,
                     .loops = true,
                     .chords = story_chords,
                     .melodies = story_melodies,
                     .comps = story_comps,
                     .drums = story_drums,
                     .echo_steps = 3,
                     .echo_feedback = 0.35f};

// ---- bgm_maingame: a bright, easy-going march in D for long days on the field ---------------

constexpr chord_row main_chords[] = {
    {d3, chord::major, 16}, {g3, chord::major, 16}, {a2, chord::major, 16}, {d3, chord::major, 16},
    {b2, chord::minor, 16}, {g3, chord::major, 16}, {e3, chord::minor, 8},  {a2, chord::major, 8},
    {d3, chord::major, 16}, {g3, chord::major, 16}, {a2, chord::major, 16}, {fs3, chord::minor, 16},
    {b2, chord::minor, 16}, {g3, chord::major, 16}, {d3, chord::major, 16}, {e3, chord::minor, 16},
    {a2, chord::dom7, 16},
};
// The verse takes eight bars up to here and the chorus eight more. The chord table turns at the
// same place because its first nine rows add up to 128; the checks compare only its total, so keep
// that split when editing chords.
constexpr int main_chorus = 128;
constexpr int main_end = 256;

// The seventh bar has two chords of 8 steps each, so its first two notes belong to Em and the
// other four to A.
constexpr note_row main_verse[] = {
    {fs5, 4}, {a5, 2},   {fs5, 2}, {e5, 4},   {d5, 4},            // D
    {b4, 2},  {d5, 2},   {g5, 4},  {fs5, 2},  {e5, 2},  {d5, 4},  // G
    {cs5, 4}, {e5, 2},   {a5, 2},  {g5, 4},   {fs5, 2}, {e5, 2},  // A
    {fs5, 2}, {e5, 2},   {d5, 8},  {rest, 4},                     // D
    {d5, 2},  {fs5, 2},  {b5, 4},  {a5, 2},   {fs5, 2}, {d5, 4},  // Bm
    {g5, 4},  {fs5, 2},  {e5, 2},  {d5, 4},   {b4, 4},            // G
    {e5, 4},  {g5, 4},   {a5, 2},  {g5, 2},   {fs5, 2}, {e5, 2},  // Em A
    {d5, 12}, {rest, 4},                                          // D
};
constexpr note_row main_chorus_tune[] = {
    {b5, 4},  {a5, 2},  {g5, 2},  {d5, 4},   {g5, 4},            // G
    {a5, 4},  {g5, 2},  {fs5, 2}, {e5, 4},   {cs5, 4},           // A
    {fs5, 4}, {e5, 2},  {fs5, 2}, {a5, 4},   {cs6, 4},           // F#m
    {b5, 8},  {fs5, 4}, {d5, 4},                                 // Bm
    {g5, 2},  {a5, 2},  {b5, 4},  {a5, 2},   {g5, 2},  {e5, 4},  // G
    {fs5, 2}, {g5, 2},  {a5, 4},  {fs5, 4},  {d5, 4},            // D
    {e5, 4},  {b4, 2},  {e5, 2},  {g5, 4},   {fs5, 2}, {e5, 2},  // Em
    {cs5, 4}, {e5, 4},  {a4, 4},  {rest, 4},                     // A7, back to the top
};
// The chorus tune is used twice: the pulse leads while the flute doubles it twelve semitones lower
// at 0.45. One edit to the table changes both lines together.
constexpr melody_part main_melodies[] = {
    {&lead_pulse, main_verse, 0, 0, 1.0f},
    {&lead_pulse, main_chorus_tune, main_chorus, 0, 1.0f},
    {&flute, main_chorus_tune, main_chorus, -12, 0.45f},
};
// Roots and low fifths alternate like marching feet. The note at step 6 comes two steps ahead of
// the third beat and pushes into the fifth at step 8.
constexpr comp_row march_bass[] = {
    {0, tone::root, 0, 3},  {6, tone::root, 0, 2},    {8, tone::fifth, -1, 3},
    {12, tone::root, 0, 2}, {14, tone::fifth, -1, 2},
};
// Each chord falls two steps after a beat, halfway to the next one.
constexpr comp_row offbeat_chords[] = {
    {2, tone::triad, 1, 2},
    {6, tone::triad, 1, 2},
    {10, tone::triad, 1, 2},
    {14, tone::triad, 1, 2},
};
constexpr comp_row chorus_bells[] = {
    {0, tone::root, 2, 2, 0.8f},
    {4, tone::fifth, 2, 2, 0.6f},
    {8, tone::top, 2, 2, 0.7f},
    {12, tone::third, 2, 2, 0.6f},
};
// Bass and chords run throughout. The bells wait for step 128 and, with the flute, mark the
// arrival of the chorus.
constexpr comp_part main_comps[] = {
    {&bass, march_bass, 16, 0, main_end, 0.9f},
    {&strum, offbeat_chords, 16, 0, main_end, 0.26f},
    {&bell, chorus_bells, 16, main_chorus, main_end, 0.16f},
};
// The last span, 240 to 256, is a one-bar fill over the A7 chord that leads back to the top.
constexpr drum_part main_drums[] = {
    {"K.h.s.h.k.h.s.h.", 0, main_chorus, 0.7f},
    {"K.hhS.h.K.hhS.ho", main_chorus, 240, 0.7f},
    {"K.h.S.t.t.T.S.SS", 240, main_end, 0.7f},
};

constexpr song maingame{.bpm = 112.0f,
                        .loops = true,
                        .chords = main_chords,
                        .melodies = main_melodies,
                        .comps = main_comps,
                        .drums = main_drums,
                        .echo_steps = 3,
                        .echo_feedback = 0.25f};

// ---- bgm_gameover: a short, falling farewell that settles on A minor ------------------------

constexpr chord_row gameover_chords[] = {
    {a2, chord::minor, 8}, {f2, chord::major, 8}, {d3, chord::minor, 8},
    {e2, chord::major, 8}, {a2, chord::minor, 8},
};
// Each line lasts 8 steps to match this song's shorter chords, 5 x 8 = 40 steps in all.
constexpr note_row farewell[] = {
    {e5, 4},  {d5, 2}, {c5, 2},           // Am
    {c5, 4},  {a4, 4},                    // F
    {d5, 2},  {c5, 2}, {b4, 2}, {a4, 2},  // Dm
    {gs4, 8},                             // E
    {a4, 8},                              // Am
};
// The 32-step rest passes over the first four chords, so the bell enters with the last one, an
// octave above the tune's closing a4.
constexpr note_row last_ping[] = {{rest, 32}, {a5, 8}};
constexpr melody_part gameover_melodies[] = {
    {&flute, farewell, 0, 0, 1.0f},
    {&bell, last_ping, 0, 0, 0.25f},
};
// Eight steps long because the chords here change every eight; the 16-step pad_bar would reach
// across two of them.
constexpr comp_row held_chord[] = {{0, tone::triad, 1, 8}};
constexpr comp_row held_root[] = {{0, tone::root, 0, 8}};
constexpr comp_part gameover_comps[] = {
    {&pad, held_chord, 8, 0, 40, 0.45f},
    {&bass, held_root, 8, 0, 40, 0.6f},
};

constexpr song gameover{.bpm = 84.0f,
                        .loops = false,
                        .chords = gameover_chords,
                        .melodies = gameover_melodies,
                        .comps = gameover_comps,
                        .drums = {},
                        .echo_steps = 4,
                        .echo_feedback = 0.35f,
                        .tail_seconds = 1.6f};

// ---- The list the game plays from -----------------------------------------------------------

struct track {
    std::string_view name;
    // Points at a song with static storage, so it stays valid for the whole run and nothing has to
    // free it.
    const song* tune;
};
// The order here is the order of music_track_names. render_sound sends only names beginning with
// bgm_ this way, so a new tune needs that prefix to be reached through it.
constexpr track tracks[] = {
    {"bgm_title", &title},
    {"bgm_story", &story},
    {"bgm_maingame", &maingame},
    {"bgm_gameover", &gameover},
};

// Adds up the lengths at compile time for the checks below. An array converts only to the span of
// its own row type, so the call picks the right overload by itself.
constexpr int total_steps(std::span<const note_row> rows) {
    int steps = 0;
    for (const note_row& r : rows) steps += r.steps;
    return steps;
}
constexpr int total_steps(std::span<const chord_row> rows) {
    int steps = 0;
    for (const chord_row& r : rows) steps += r.steps;
    return steps;
}
// Every melody fills its bars exactly, so a slip in a note length cannot shift the tune.
static_assert(total_steps(title_tune) == total_steps(title_chords));
// The bell starts halfway, so the notes from the 24th on must fill 96 of the 192 steps. Splitting
// one first-half note in two without moving the offset fails here.
static_assert(total_steps(title_sparkle) == total_steps(title_chords) / 2);
static_assert(total_steps(story_mystery) == story_turn);
// The danger tune starts at story_turn, so it has to fill only the remaining 192 - 96 = 96 steps.
static_assert(total_steps(story_danger) == story_end - story_turn);
static_assert(total_steps(story_chords) == story_end);
static_assert(total_steps(main_verse) == main_chorus);
static_assert(total_steps(main_chorus_tune) == main_end - main_chorus);
static_assert(total_steps(main_chords) == main_end);
static_assert(total_steps(farewell) == total_steps(gameover_chords));

}  // namespace

std::vector<std::string> music_track_names() {
    std::vector<std::string> names;
    for (const track& t : tracks) names.emplace_back(t.name);
    return names;
}

// The match is exact, including case. An unknown name falls through to a default pcm.
pcm render_music(std::string_view name) {
    for (const track& t : tracks) {
        if (t.name == name) return render_song(*t.tune);
    }
    return {};
}

}  // namespace qv::synth
