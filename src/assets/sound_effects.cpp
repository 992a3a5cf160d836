#include "assets/sound_effects.h"

#include <algorithm>
#include <span>

#include "assets/sound_synth.h"

namespace qv::synth {
namespace {

// ---- The oscillators the effects are built from -------------------------------------------

// A dry tap of wood: a sine that dies almost at once.
constexpr voice tick{
    .shape = wave::sine, .attack = 0.001f, .decay = 0.025f, .sustain = 0.0f, .release = 0.04f};
// The hollow ring of a wooden block: a tick left to sound a little longer.
constexpr voice knock{
    .shape = wave::sine, .attack = 0.001f, .decay = 0.05f, .sustain = 0.75f, .release = 0.05f};
// Soft thump of an arrow sinking in, or a bite landing.
constexpr voice thump{
    .shape = wave::triangle, .attack = 0.002f, .decay = 0.07f, .sustain = 0.0f, .release = 0.04f};
// Low body of an impact.
constexpr voice thud{
    .shape = wave::sine, .attack = 0.002f, .decay = 0.15f, .sustain = 0.0f, .release = 0.06f};
constexpr voice boom{
    .shape = wave::sine, .attack = 0.003f, .decay = 0.6f, .sustain = 0.0f, .release = 0.4f};
// Short airy burst: the swish of feathers, the puff of smoke.
constexpr voice puff{.shape = wave::noise,
                     .attack = 0.002f,
                     .decay = 0.08f,
                     .sustain = 0.0f,
                     .release = 0.05f,
                     .highpass = 300.0f};
constexpr voice snap{.shape = wave::noise,
                     .attack = 0.001f,
                     .decay = 0.015f,
                     .sustain = 0.0f,
                     .release = 0.02f,
                     .highpass = 1800.0f};
constexpr voice rumble{.shape = wave::noise,
                       .attack = 0.004f,
                       .decay = 0.9f,
                       .sustain = 0.0f,
                       .release = 0.5f,
                       .highpass = 40.0f};
// A crisp bite into something crunchy: band of noise with a quick fall.
constexpr voice crunch{.shape = wave::noise,
                       .attack = 0.002f,
                       .decay = 0.045f,
                       .sustain = 0.55f,
                       .release = 0.03f,
                       .highpass = 900.0f};
// Rough edge that tells the player the tower took the blow.
constexpr voice grit{
    .shape = wave::saw, .attack = 0.002f, .decay = 0.12f, .sustain = 0.2f, .release = 0.08f};
constexpr voice chirp{.shape = wave::pulse,
                      .duty = 0.25f,
                      .attack = 0.003f,
                      .decay = 0.1f,
                      .sustain = 0.5f,
                      .release = 0.06f};
constexpr voice riser{.shape = wave::pulse,
                      .duty = 0.125f,
                      .attack = 0.01f,
                      .decay = 0.2f,
                      .sustain = 0.8f,
                      .release = 0.05f,
                      .vibrato = 0.4f,
                      .vibrato_rate = 14.0f,
                      .echo = 0.3f};
constexpr voice fanfare{.shape = wave::pulse,
                        .duty = 0.5f,
                        .attack = 0.004f,
                        .decay = 0.08f,
                        .sustain = 0.7f,
                        .release = 0.06f,
                        .echo = 0.5f};
constexpr voice fanfare_end{.shape = wave::pulse,
                            .duty = 0.25f,
                            .attack = 0.004f,
                            .decay = 0.2f,
                            .sustain = 0.6f,
                            .release = 0.25f,
                            .vibrato = 0.25f,
                            .vibrato_rate = 6.0f,
                            .vibrato_delay = 0.08f,
                            .echo = 0.5f};
constexpr voice flute{.shape = wave::triangle,
                      .attack = 0.006f,
                      .decay = 0.1f,
                      .sustain = 0.6f,
                      .release = 0.25f,
                      .echo = 0.4f};
constexpr voice pluck{.shape = wave::triangle,
                      .attack = 0.002f,
                      .decay = 0.18f,
                      .sustain = 0.0f,
                      .release = 0.1f,
                      .echo = 0.3f};
// Bell-like ping for sparkle and reward.
constexpr voice chime{.shape = wave::sine,
                      .attack = 0.002f,
                      .decay = 0.45f,
                      .sustain = 0.0f,
                      .release = 0.3f,
                      .echo = 0.5f};
// A swallow of liquid: a sine that bends up like a rising bubble.
constexpr voice bubble{
    .shape = wave::sine, .attack = 0.006f, .decay = 0.04f, .sustain = 0.6f, .release = 0.035f};

// ---- The effects ----------------------------------------------------------------------------

struct layer {
    const voice* sound;
    float start;     // seconds into the effect
    float hold;      // seconds held before the release
    float freq;      // Hz (for noise: the filter's cut-off)
    float freq_end;  // Hz at the end of the hold, 0 to stay
    float level;
};

struct effect {
    std::string_view name;
    std::span<const layer> layers;
    float level;  // share of the effects' common peak
    float echo_seconds = 0.0f;
    float echo_feedback = 0.0f;
};

// Menu taps: tiny and woody, so dozens of them never tire the ear.
constexpr layer click[] = {
    {&tick, 0.0f, 0.016f, 2300.0f, 1500.0f, 0.8f},
    {&knock, 0.0f, 0.04f, 1150.0f, 950.0f, 0.9f},
    {&snap, 0.0f, 0.004f, 9000.0f, 0.0f, 0.5f},
};

// Every arrow that lands: a short "thwack" with a woody crack that carries over the music.
constexpr layer enemy_hit[] = {
    {&thump, 0.0f, 0.07f, 340.0f, 150.0f, 1.0f},
    {&puff, 0.0f, 0.045f, 3200.0f, 1200.0f, 0.9f},
    {&knock, 0.0f, 0.05f, 900.0f, 600.0f, 0.6f},
    {&snap, 0.0f, 0.004f, 7000.0f, 0.0f, 0.15f},
};

// The tower is struck: a deep knock with a rough, beating edge that reads as harm.
constexpr layer tower_hit[] = {
    {&thud, 0.0f, 0.14f, 150.0f, 55.0f, 1.0f},  {&grit, 0.0f, 0.09f, 118.0f, 82.0f, 0.3f},
    {&grit, 0.0f, 0.09f, 125.0f, 87.0f, 0.3f},  {&puff, 0.0f, 0.05f, 2600.0f, 700.0f, 0.9f},
    {&snap, 0.0f, 0.005f, 6000.0f, 0.0f, 0.4f},
};

// An ordinary enemy vanishes in a puff with a falling chirp.
constexpr layer enemy_die[] = {
    {&chirp, 0.0f, 0.2f, 950.0f, 210.0f, 0.55f},
    {&puff, 0.01f, 0.12f, 3200.0f, 700.0f, 0.8f},
    {&thud, 0.0f, 0.05f, 220.0f, 90.0f, 0.5f},
};

// A boss falls: two blasts, a long rumble, then a bright ping of victory.
constexpr layer boss_destroy[] = {
    {&boom, 0.0f, 0.5f, 110.0f, 32.0f, 1.0f},     {&rumble, 0.0f, 0.9f, 4200.0f, 140.0f, 1.4f},
    {&snap, 0.0f, 0.01f, 9000.0f, 0.0f, 0.7f},    {&boom, 0.2f, 0.35f, 90.0f, 30.0f, 0.7f},
    {&rumble, 0.2f, 0.6f, 2600.0f, 120.0f, 0.8f}, {&chirp, 0.04f, 0.55f, 1300.0f, 140.0f, 0.22f},
    {&chime, 0.55f, 0.05f, 1046.5f, 0.0f, 0.35f},  // C6
    {&chime, 0.63f, 0.05f, 1318.5f, 0.0f, 0.32f},  // E6
    {&chime, 0.71f, 0.05f, 1568.0f, 0.0f, 0.3f},   // G6
    {&chime, 0.79f, 0.05f, 2093.0f, 0.0f, 0.3f},   // C7
};

// A crop comes up: a cork-like pop and two bright plucks rising a fifth.
constexpr layer harvest[] = {
    {&bubble, 0.0f, 0.025f, 380.0f, 950.0f, 0.6f},
    {&pluck, 0.03f, 0.07f, 1318.5f, 0.0f, 0.7f},  // E6
    {&pluck, 0.1f, 0.1f, 1975.5f, 0.0f, 0.6f},    // B6
    {&chime, 0.1f, 0.04f, 2637.0f, 0.0f, 0.18f},  // E7
};

// A new level: a quick rising major arpeggio that rings out.
constexpr layer levelup[] = {
    {&fanfare, 0.0f, 0.065f, 523.3f, 0.0f, 0.8f},       // C5
    {&fanfare, 0.08f, 0.065f, 659.3f, 0.0f, 0.8f},      // E5
    {&fanfare, 0.16f, 0.065f, 784.0f, 0.0f, 0.8f},      // G5
    {&fanfare_end, 0.24f, 0.32f, 1046.5f, 0.0f, 0.8f},  // C6
    {&flute, 0.24f, 0.32f, 784.0f, 0.0f, 0.6f},         // G5 under it
    {&chime, 0.24f, 0.05f, 2093.0f, 0.0f, 0.25f},       // C7
};

// Something bought or claimed: a warbling sweep up and two bell pings.
constexpr layer upgrade[] = {
    {&riser, 0.0f, 0.22f, 330.0f, 1250.0f, 0.5f},
    {&chime, 0.2f, 0.05f, 1568.0f, 0.0f, 0.7f},   // G6
    {&chime, 0.28f, 0.05f, 2349.3f, 0.0f, 0.6f},  // D7
};

// A potion: three gulps, then a soft healing shimmer.
constexpr layer drink[] = {
    {&bubble, 0.0f, 0.05f, 260.0f, 620.0f, 0.9f},   {&thud, 0.0f, 0.03f, 160.0f, 90.0f, 0.35f},
    {&bubble, 0.17f, 0.05f, 240.0f, 580.0f, 0.85f}, {&thud, 0.17f, 0.03f, 150.0f, 85.0f, 0.35f},
    {&bubble, 0.34f, 0.06f, 250.0f, 660.0f, 0.9f},  {&thud, 0.34f, 0.03f, 160.0f, 90.0f, 0.35f},
    {&chime, 0.5f, 0.04f, 1760.0f, 0.0f, 0.25f},  // A6
    {&chime, 0.57f, 0.04f, 2637.0f, 0.0f, 0.2f},  // E7
};

// Food: three crunchy bites and a small swallow.
constexpr layer eat[] = {
    {&crunch, 0.0f, 0.06f, 3600.0f, 1700.0f, 1.0f},  {&thump, 0.0f, 0.04f, 190.0f, 110.0f, 0.45f},
    {&crunch, 0.15f, 0.06f, 3000.0f, 1500.0f, 0.9f}, {&thump, 0.15f, 0.04f, 180.0f, 105.0f, 0.45f},
    {&crunch, 0.3f, 0.07f, 3900.0f, 1600.0f, 0.85f}, {&thump, 0.3f, 0.04f, 200.0f, 110.0f, 0.45f},
    {&bubble, 0.44f, 0.04f, 320.0f, 170.0f, 0.4f},
};

constexpr effect effects[] = {
    {"sfx_click", click, 1.0f},
    {"sfx_enemy_hit", enemy_hit, 1.0f},
    {"sfx_tower_hit", tower_hit, 1.0f},
    {"sfx_enemy_die", enemy_die, 1.0f},
    {"sfx_boss_destroy", boss_destroy, 1.0f},
    {"sfx_harvest", harvest, 1.0f},
    {"sfx_levelup", levelup, 0.75f, 0.11f, 0.35f},  // square tones, dense enough lower
    {"sfx_upgrade", upgrade, 1.0f, 0.09f, 0.3f},
    {"sfx_drink", drink, 1.0f, 0.08f, 0.3f},
    {"sfx_eat", eat, 1.0f},
};

constexpr int echo_taps = 3;
// Every effect has its sharpest spikes held 8 dB down before it is scaled to the common peak,
// so its body, not its first crack, decides how loud it is heard.
constexpr float limiter_drive = 2.5f;

float effect_seconds(const effect& e) {
    float end = 0.0f;
    for (const layer& l : e.layers) end = std::max(end, l.start + l.hold + l.sound->release);
    return end + e.echo_seconds * echo_taps + 0.005f;
}

pcm render(const effect& e, std::uint32_t seed) {
    mix_buffer mix(static_cast<std::size_t>(seconds_to_samples(effect_seconds(e))), false, seed);
    for (const layer& l : e.layers) {
        mix.play(*l.sound, {seconds_to_samples(l.start), seconds_to_samples(l.hold), l.freq,
                            l.freq_end, l.level});
    }
    mix.add_echo(static_cast<std::size_t>(seconds_to_samples(e.echo_seconds)), e.echo_feedback,
                 echo_taps);
    mix.limit(limiter_drive);
    return mix.finish(effect_peak * e.level);
}

}  // namespace

std::vector<std::string> effect_names() {
    std::vector<std::string> names;
    for (const effect& e : effects) names.emplace_back(e.name);
    return names;
}

pcm render_effect(std::string_view name) {
    for (std::uint32_t i = 0; const effect& e : effects) {
        ++i;
        if (e.name == name) return render(e, 0x51ed27u * i);
    }
    return {};
}

}  // namespace qv::synth
