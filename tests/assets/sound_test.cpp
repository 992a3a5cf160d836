#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "assets/sound_data.h"
#include "assets/sound_tracker.h"

namespace qv {
namespace {

// Rendering the music takes a moment, so every test shares one rendering of each name.
const pcm& rendered(const std::string& name) {
    static std::map<std::string, pcm> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, render_sound(name)).first;
    return it->second;
}

double seconds(const pcm& p) {
    return static_cast<double>(p.samples.size()) / audio_rate;
}

int peak_of(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

double rms_of(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct expected_sound {
    const char* name;
    double min_seconds;
    double max_seconds;
    bool loops;
};

constexpr expected_sound all_sounds[] = {
    {"sfx_click", 0.04, 0.2, false},       {"sfx_enemy_hit", 0.05, 0.3, false},
    {"sfx_tower_hit", 0.1, 0.6, false},    {"sfx_enemy_die", 0.1, 0.8, false},
    {"sfx_boss_destroy", 0.5, 1.6, false}, {"sfx_harvest", 0.1, 0.8, false},
    {"sfx_levelup", 0.3, 1.5, false},      {"sfx_upgrade", 0.2, 1.2, false},
    {"sfx_drink", 0.2, 1.5, false},        {"sfx_eat", 0.2, 1.2, false},
    {"bgm_title", 16.0, 40.0, true},       {"bgm_story", 16.0, 40.0, true},
    {"bgm_maingame", 16.0, 40.0, true},    {"bgm_gameover", 5.0, 10.0, false},
};

TEST(Sound, NameListsHoldEveryEffectAndTuneTheGamePlays) {
    std::vector<std::string> wanted_sfx, wanted_bgm;
    for (const expected_sound& e : all_sounds) {
        (std::string_view(e.name).starts_with("sfx_") ? wanted_sfx : wanted_bgm).push_back(e.name);
    }
    std::vector<std::string> sfx = sound_names();
    std::vector<std::string> bgm = music_names();
    std::sort(sfx.begin(), sfx.end());
    std::sort(bgm.begin(), bgm.end());
    std::sort(wanted_sfx.begin(), wanted_sfx.end());
    std::sort(wanted_bgm.begin(), wanted_bgm.end());
    EXPECT_EQ(sfx, wanted_sfx);
    EXPECT_EQ(bgm, wanted_bgm);
}

// Each sound is audible, fits its use, leaves headroom for mixing and starts and stops without
// a click: its first and last samples sit at (almost) silence, unless it loops.
TEST(Sound, EveryNameRendersAudibleHeadroomedSoundOfSensibleLength) {
    for (const expected_sound& e : all_sounds) {
        SCOPED_TRACE(e.name);
        const pcm& p = rendered(e.name);
        ASSERT_FALSE(p.samples.empty());
        EXPECT_EQ(p.loops, e.loops);
        EXPECT_GE(seconds(p), e.min_seconds);
        EXPECT_LE(seconds(p), e.max_seconds);
        const std::size_t n = p.samples.size();
        const int peak = peak_of(p.samples, 0, n);
        EXPECT_LT(peak, 32767 * 7 / 10) << "no headroom left for mixing";
        EXPECT_GT(peak, 32767 / 5) << "too quiet beside the other sounds";
        EXPECT_GT(rms_of(p.samples, 0, n), 300.0);
        if (!e.loops) {
            EXPECT_LE(std::abs(int{p.samples.front()}), 100) << "clicks on start";
            const std::size_t tail = audio_rate / 50;  // the last 20 ms
            EXPECT_LE(peak_of(p.samples, n - tail, n), 200) << "does not die away";
        }
    }
}

double dbfs(double level) {
    return 20.0 * std::log10(level / 32768.0);
}

// How loud an effect is heard: the average level of its loudest 50 ms, so a short sound counts
// for the little it carries.
double heard_level(const std::vector<std::int16_t>& s) {
    const std::size_t window = audio_rate / 20;
    if (s.size() <= window) return rms_of(s, 0, s.size()) * std::sqrt(double(s.size()) / window);
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(window));
}

// At the game's settings (both groups at full gain) every effect stands at least 10 dB over
// every tune's average level, and one effect at its peak over a tune at its own peak stays
// inside full scale. The figures are printed for the record.
TEST(Sound, EveryEffectStandsClearOfTheMusicWithoutClipping) {
    for (const std::string& tune : music_names()) {
        const std::vector<std::int16_t>& m = rendered(tune).samples;
        const double music = dbfs(rms_of(m, 0, m.size()));
        const int music_peak = peak_of(m, 0, m.size());
        std::printf("%-16s %6.1f dBFS average, peak %6.1f dBFS\n", tune.c_str(), music,
                    dbfs(music_peak));
        for (const std::string& name : sound_names()) {
            SCOPED_TRACE(tune + " under " + name);
            const std::vector<std::int16_t>& e = rendered(name).samples;
            const double heard = dbfs(heard_level(e));
            const int peak = peak_of(e, 0, e.size());
            if (tune == "bgm_maingame") {
                std::printf("  %-16s %6.1f dBFS heard, %5.1f dB over, peak %6.1f dBFS\n",
                            name.c_str(), heard, heard - music, dbfs(peak));
            }
            EXPECT_GE(heard - music, 10.0);
            EXPECT_LE(peak + music_peak, 32767);
        }
    }
}

TEST(Sound, GameOverTuneEndsInSilence) {
    const pcm& p = rendered("bgm_gameover");
    const std::size_t n = p.samples.size();
    EXPECT_LE(peak_of(p.samples, n - audio_rate / 10, n), 100);
    EXPECT_EQ(p.samples.back(), 0);
}

// Played end to end, a loop must not jump at the join: the step from its last sample to its
// first, and every step a few milliseconds either side, is no bigger than the steps the music
// takes everywhere else.
TEST(Sound, LoopingTunesJoinWithoutASeam) {
    for (const std::string& name : music_names()) {
        const pcm& p = rendered(name);
        if (!p.loops) continue;
        SCOPED_TRACE(name);
        const std::vector<std::int16_t>& s = p.samples;
        const std::size_t n = s.size();
        auto step_at = [&](std::size_t i) { return std::abs(s[i % n] - s[(i + n - 1) % n]); };
        std::vector<int> steps;
        steps.reserve(n);
        for (std::size_t i = 1; i < n; ++i) steps.push_back(step_at(i));
        std::nth_element(steps.begin(), steps.begin() + n / 2, steps.end());
        const int typical = steps[n / 2];
        std::nth_element(steps.begin(), steps.begin() + n * 999 / 1000, steps.end());
        const int rare = steps[n * 999 / 1000];
        EXPECT_LE(step_at(0), typical);
        const std::size_t near = audio_rate / 200;  // 5 ms
        for (std::size_t i = n - near; i < n + near; ++i) EXPECT_LE(step_at(i), rare) << i;
    }
}

// Every oscillator plays in tune and centred on zero (an off-centre wave thumps at each note).
TEST(Sound, OscillatorsPlayInTuneAroundZero) {
    using namespace synth;
    struct row {
        wave shape;
        float duty;
        int note;
    };
    constexpr row rows[] = {
        {wave::sine, 0.5f, 57},    {wave::triangle, 0.5f, 69}, {wave::pulse, 0.5f, 69},
        {wave::pulse, 0.125f, 81}, {wave::pulse, 0.25f, 45},   {wave::saw, 0.5f, 76},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.note);
        const voice v{.shape = r.shape, .duty = r.duty};
        mix_buffer mix(audio_rate, false);
        mix.play(v, {0, audio_rate, pitch_hz(r.note)});
        const pcm p = mix.finish(0.5f);
        // Count upward zero crossings over the held, steady middle of the note.
        const std::size_t from = audio_rate / 10, to = audio_rate * 9 / 10;
        int rises = 0;
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            if (p.samples[i - 1] < 0 && p.samples[i] >= 0) ++rises;
            sum += p.samples[i];
        }
        const double hz = rises / (static_cast<double>(to - from) / audio_rate);
        EXPECT_NEAR(hz, 440.0 * std::exp2((r.note - 69) / 12.0), hz * 0.01);
        EXPECT_LT(std::abs(sum / static_cast<double>(to - from)),
                  0.02 * rms_of(p.samples, from, to));
    }
}

// One short note on the last step of a two-second loop, with a long release: looping, its tail
// must sound again at the start; played once, the start stays silent.
TEST(Sound, NotesRingingPastTheEndOfALoopWrapOntoItsStart) {
    using namespace synth;
    static constexpr voice ringing{.shape = wave::triangle, .release = 0.5f};
    static constexpr chord_row chart[] = {{notes::a2, chord::minor, 16}};
    static constexpr note_row tune[] = {{notes::rest, 15}, {notes::a4, 1}};
    static constexpr melody_part parts[] = {{&ringing, tune}};
    song s{.bpm = 120.0f,
           .loops = true,
           .chords = chart,
           .melodies = parts,
           .comps = {},
           .drums = {},
           .echo_steps = 0,
           .echo_feedback = 0.0f};

    const pcm looped = render_song(s);
    ASSERT_EQ(looped.samples.size(), std::size_t{audio_rate} * 2);
    const std::size_t n = looped.samples.size();
    const std::size_t window = audio_rate / 20;
    EXPECT_GT(rms_of(looped.samples, 0, window), 0.3 * rms_of(looped.samples, n - window, n));
    EXPECT_LT(std::abs(looped.samples.front() - looped.samples.back()), 2000);

    s.loops = false;
    s.tail_seconds = 0.6f;
    const pcm once = render_song(s);
    EXPECT_EQ(peak_of(once.samples, 0, window), 0);
    EXPECT_GT(once.samples.size(), n);
}

TEST(Sound, RenderingIsRepeatableAndEveryEffectIsItsOwn) {
    const std::vector<std::string>& names = sound_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(render_sound(names[i]).samples, rendered(names[i]).samples) << names[i];
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(rendered(names[i]).samples, rendered(names[j]).samples)
                << names[i] << " sounds just like " << names[j];
        }
    }
}

TEST(Sound, UnknownNameGivesEmptyPcm) {
    for (const char* name : {"", "sfx_", "bgm_", "sfx_nothing", "bgm_nothing", "spr_tower"}) {
        const pcm p = render_sound(name);
        EXPECT_TRUE(p.samples.empty()) << name;
        EXPECT_FALSE(p.loops) << name;
    }
}

}  // namespace
}  // namespace qv
