// Audio bookkeeping (silent and SDL_mixer on the dummy driver), gain glides, sound groups,
// and the browsers' refusal of anything but web addresses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "assets/sound_data.h"
#include "platform/backend.h"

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
