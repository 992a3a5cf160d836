// Audio bookkeeping (silent and SDL_mixer on the dummy driver), gain glides, sound groups,
// and the browsers' refusal of anything but web addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "assets/sound_data.h"
#include "platform/backend.h"
#include "platform/soft_limit.h"

namespace qv {
namespace {

TEST(SdlAudioGroups, BgmPrefixMeansMusic) {
    EXPECT_EQ(group_of("bgm_title"), audio_group::music);
    EXPECT_EQ(group_of("sfx_click"), audio_group::sfx);
    EXPECT_EQ(group_of("bgm"), audio_group::sfx);
    EXPECT_EQ(group_of("sfx_bgm_x"), audio_group::sfx);
}

TEST(SdlSilentAudio, LoopsPlayUntilStoppedAndOneShotsForTheirLength) {
    auto a = make_silent_audio();
    a->play("bgm_field", true);
    a->play("sfx_not_a_sound", false);  // no samples to measure: 30 steps
    for (int i = 0; i < 29; ++i) a->update();
    EXPECT_TRUE(a->is_playing("sfx_not_a_sound"));
    a->update();
    EXPECT_FALSE(a->is_playing("sfx_not_a_sound"));
    for (int i = 0; i < 1000; ++i) a->update();
    EXPECT_TRUE(a->is_playing("bgm_field"));
    a->stop("bgm_field");
    EXPECT_FALSE(a->is_playing("bgm_field"));

    // A real effect lasts as long as its samples, whole steps rounded up.
    for (const std::string& name : sound_names()) {
        std::size_t n = render_sound(name).samples.size();
        int steps = n == 0 ? 30 : int((n * 60 + audio_rate - 1) / audio_rate);
        a->play(name, false);
        for (int i = 0; i < steps - 1; ++i) a->update();
        EXPECT_TRUE(a->is_playing(name)) << name;
        a->update();
        EXPECT_FALSE(a->is_playing(name)) << name;
        break;  // one is enough; rendering them all is the synthesis tests' business
    }

    a->play("sfx_a", true);
    a->play("sfx_b", false);
    a->stop_all();
    EXPECT_FALSE(a->is_playing("sfx_a"));
    EXPECT_FALSE(a->is_playing("sfx_b"));
}

// Both implementations glide alike: 1000 ms is 60 steps, in equal parts.
void check_glides(audio& a) {
    a.set_gain(audio_group::music, 1, 0);
    a.set_gain(audio_group::sfx, 0.5, 0);
    EXPECT_DOUBLE_EQ(a.gain(audio_group::sfx), 0.5);
    a.set_gain(audio_group::music, 0, 1000);
    for (int i = 0; i < 30; ++i) a.update();
    EXPECT_NEAR(a.gain(audio_group::music), 0.5, 1e-9);
    for (int i = 0; i < 29; ++i) a.update();
    EXPECT_GT(a.gain(audio_group::music), 0);
    a.update();
    EXPECT_EQ(a.gain(audio_group::music), 0);
    a.update();
    EXPECT_EQ(a.gain(audio_group::music), 0);
    EXPECT_DOUBLE_EQ(a.gain(audio_group::sfx), 0.5);  // the other group never moved
    // A new glide starts from where the gain is now; out-of-range gains are held to 0..1.
    a.set_gain(audio_group::sfx, 3, 100);  // 6 steps
    for (int i = 0; i < 3; ++i) a.update();
    EXPECT_NEAR(a.gain(audio_group::sfx), 0.75, 1e-9);
    for (int i = 0; i < 3; ++i) a.update();
    EXPECT_EQ(a.gain(audio_group::sfx), 1);
}

TEST(SdlSilentAudio, GainGlidesReachTheirTarget) {
    auto a = make_silent_audio();
    check_glides(*a);
}

TEST(SdlMixerAudio, WorksOnTheDummyDriverAndGlides) {
    auto a = make_sdl_audio();
    ASSERT_NE(a, nullptr);
    check_glides(*a);
    a->play("sfx_not_a_sound", false);
    EXPECT_FALSE(a->is_playing("sfx_not_a_sound"));
    for (const std::string& name : sound_names()) {
        if (render_sound(name).samples.empty()) continue;
        a->play(name, true);
        EXPECT_TRUE(a->is_playing(name)) << name;
        a->stop(name);
        EXPECT_FALSE(a->is_playing(name)) << name;
        break;
    }
    a->stop_all();
}

// The mix's last stage passes everything below the knee untouched and bends anything louder
// smoothly, never reaching full scale however many sounds pile up.
TEST(SoftLimit, PassesQuietSoundsAndBendsPeaksUnderFullScale) {
    EXPECT_DOUBLE_EQ(soft_limit(0.2), 0.4);
    EXPECT_DOUBLE_EQ(soft_limit(-0.45), -0.9);
    EXPECT_DOUBLE_EQ(soft_limit(0.0), 0.0);
    double last = soft_limit(-4.0);
    for (double x = -3.999; x <= 4.0; x += 0.001) {
        const double y = soft_limit(x);
        EXPECT_LE(std::abs(y), limit_ceiling) << x;
        EXPECT_GE(y, last) << x;
        EXPECT_LT(y - last, 0.0025) << "jumps at " << x;
        last = y;
    }
}

// Summed as the desktop sums them (each channel at half level, clamped to 16 bits) and brought
// back up: an arrow's hit over the game's music comes out as loud as it went in, and two hits
// and a death landing at once over it no longer clip.
TEST(SoftLimit, EffectsPilingUpOverTheMusicDoNotClip) {
    const pcm music = render_sound("bgm_maingame");
    const pcm hit = render_sound("sfx_enemy_hit");
    const pcm die = render_sound("sfx_enemy_die");
    ASSERT_FALSE(music.samples.empty() || hit.samples.empty() || die.samples.empty());
    // Where the music is loudest, so the pile-up meets it at its worst.
    std::size_t at = 0;
    for (std::size_t i = 0; i < music.samples.size(); ++i)
        if (std::abs(music.samples[i]) > std::abs(music.samples[at])) at = i;
    auto play = [&](std::initializer_list<std::pair<const pcm*, std::size_t>> sounds) {
        int loudest_in = 0, loudest_out = 0;
        for (std::size_t i = 0; i < hit.samples.size() + 400; ++i) {
            const std::size_t t = (at + music.samples.size() - 200 + i) % music.samples.size();
            int sum = music.samples[t] / 2, plain = music.samples[t];
            for (auto [p, start] : sounds) {
                if (i < start || i - start >= p->samples.size()) continue;
                sum += p->samples[i - start] / 2;
                plain += p->samples[i - start];
            }
            sum = std::clamp(sum, -32768, 32767);
            const double out = soft_limit(sum / 32768.0) * 32767.0;
            loudest_in = std::max(loudest_in, std::abs(plain));
            loudest_out = std::max(loudest_out, int(std::lround(std::abs(out))));
        }
        return std::pair{loudest_in, loudest_out};
    };
    for (std::size_t offset = 150; offset < 250; offset += 7) {
        auto [in, out] = play({{&hit, offset}});
        EXPECT_LT(in, 32767);
        EXPECT_GT(out, in * 0.975) << "a lone hit over the music is bent by more than 0.2 dB";
        auto [piled, limited] = play({{&hit, offset}, {&hit, offset + 3}, {&die, offset + 1}});
        EXPECT_GT(piled, 32767) << "the pile-up would clip unbent";
        EXPECT_LT(limited, 32767 * limit_ceiling + 1);
    }
}

// Points PATH at a folder whose xdg-open does nothing, so no real browser starts.
struct FakeLauncher {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv_fake_xdg_open";
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    FakeLauncher() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", dir.c_str(), 1);
    }
    ~FakeLauncher() {
        setenv("PATH", old_path.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
};

TEST(SdlBrowser, OpensOnlyWebAddresses) {
    FakeLauncher fake;
    const char* refused[] = {"javascript:alert(1)",
                             "file:///etc/passwd",
                             "",
                             "http://",
                             "ftp://example.org",
                             "https://example.org/a b",
                             "mailto:x@y.z",
                             " https://example.org"};
    const char* accepted[] = {"https://example.org/privacy", "HTTP://example.org"};
    for (auto make : {make_system_browser, make_recording_browser}) {
        auto b = make();
        for (const char* url : refused) b->open_url(url);
        EXPECT_TRUE(b->opened().empty());
        for (const char* url : accepted) b->open_url(url);
        ASSERT_EQ(b->opened().size(), 2u);
        EXPECT_EQ(b->opened()[0], "https://example.org/privacy");
    }
}

}  // namespace
}  // namespace qv
