// Sound in the browser through Web Audio: the synthesised effects and music, made the first
// time each is played after the first touch, two gain groups (music, effects) gliding per step
// under one master that sums them at half level and bends the sum under full scale (soft_limit.h).
// Browsers start sound only from a touch or a key: until then nothing is heard, and a looping
// track asked for meanwhile (the title's music) starts with that first touch. A hidden page is
// silent. Not provided: panning, pitch, any effect processing.
#include <emscripten.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "assets/sound_data.h"
#include "platform/backend.h"
#include "platform/gain_glide.h"
#include "platform/soft_limit.h"

namespace qv {
namespace {

// clang-format off
EM_JS(void, qv_audio_init, (int rate, const float* curve, int points, double headroom), {
    var A = Module.qvAudio = {ctx: null, groups: [], gains: [1, 1], pcm: {}, buffers: {},
                              playing: {}, waiting: {}, rate: rate,
                              curve: HEAPF32.slice(curve >> 2, (curve >> 2) + points),
                              headroom: headroom};
    A.start = function(name, loop) {
        var buf = A.buffers[name];
        if (!buf) {
            var data = A.pcm[name];
            if (!data) return;
            buf = A.buffers[name] = A.ctx.createBuffer(1, data.length, A.rate);
            buf.getChannelData(0).set(data);
        }
        var src = A.ctx.createBufferSource();
        src.buffer = buf;
        src.loop = loop;
        src.connect(A.groups[name.indexOf("bgm_") === 0 ? 1 : 0]);
        var set = A.playing[name] || (A.playing[name] = new Set());
        set.add(src);
        src.onended = function() { set.delete(src); };
        src.start();
    };
    var unlock = function() {
        if (!A.ctx) {
            var Ctx = window.AudioContext || window.webkitAudioContext;
            if (!Ctx) return;
            A.ctx = new Ctx();
            // Everything is summed at half level, then bent under full scale by the curve.
            A.master = A.ctx.createGain();
            A.master.gain.value = A.headroom;
            A.limiter = A.ctx.createWaveShaper();
            A.limiter.curve = A.curve;
            A.master.connect(A.limiter);
            A.limiter.connect(A.ctx.destination);
            for (var g = 0; g < 2; ++g) {
                A.groups[g] = A.ctx.createGain();
                A.groups[g].gain.value = A.gains[g];
                A.groups[g].connect(A.master);
            }
            // A track the program has not made yet stays waiting: it is made at the next step.
            for (var name in A.waiting)
                if (A.pcm[name]) { A.start(name, true); delete A.waiting[name]; }
        }
        if (A.ctx.state !== "running" && !document.hidden) A.ctx.resume();
    };
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function(type) {
        document.addEventListener(type, unlock, true);
    });
    // A hidden tab is silent; its sound comes back with the page.
    document.addEventListener("visibilitychange", function() {
        if (!A.ctx) return;
        if (document.hidden) A.ctx.suspend(); else A.ctx.resume();
    });
});
EM_JS(int, qv_audio_known, (const char* name), {
    return Module.qvAudio.pcm[UTF8ToString(name)] ? 1 : 0;
});
EM_JS(void, qv_audio_add, (const char* name, const short* samples, int n), {
    var data = new Float32Array(n);
    for (var i = 0; i < n; ++i) data[i] = HEAP16[(samples >> 1) + i] / 32768;
    Module.qvAudio.pcm[UTF8ToString(name)] = data;
});
EM_JS(void, qv_audio_play, (const char* name, int loop), {
    var A = Module.qvAudio, key = UTF8ToString(name);
    if (A.ctx) { delete A.waiting[key]; A.start(key, !!loop); }
    else if (loop) A.waiting[key] = true;  // a one-shot from before the first touch is stale by then
});
EM_JS(int, qv_audio_unlocked, (), { return Module.qvAudio.ctx ? 1 : 0; });
EM_JS(int, qv_audio_playing, (const char* name), {
    var A = Module.qvAudio, key = UTF8ToString(name), set = A.playing[key];
    return (set && set.size > 0) || A.waiting[key] ? 1 : 0;
});
EM_JS(void, qv_audio_stop, (const char* name), {
    var A = Module.qvAudio;
    var stop = function(key) {
        var set = A.playing[key];
        if (set) set.forEach(function(src) { try { src.stop(); } catch (e) {} });
        delete A.playing[key];
        delete A.waiting[key];
    };
    if (name) stop(UTF8ToString(name));
    else Object.keys(A.playing).concat(Object.keys(A.waiting)).forEach(stop);
});
EM_JS(void, qv_audio_gain, (int group, double gain), {
    var A = Module.qvAudio;
    A.gains[group] = gain;
    if (A.groups[group]) A.groups[group].gain.value = gain;
});
// clang-format on

class web_audio final : public audio {
  public:
    web_audio() {
        // The shaper reads its input, the half-level sum, from -1 to 1 along the curve.
        std::vector<float> curve(2049);
        for (std::size_t i = 0; i < curve.size(); ++i) {
            const double x = 2.0 * double(i) / double(curve.size() - 1) - 1.0;
            curve[i] = float(soft_limit(x));
        }
        qv_audio_init(audio_rate, curve.data(), int(curve.size()), mix_headroom);
    }

    // Nothing sounds before the first touch: a one-shot asked for before it is dropped, and a
    // track is only marked to start with it, and made then, not while the page starts.
    void play(std::string_view sound, bool loop) override {
        std::string name(sound);
        if (!qv_audio_unlocked()) {
            if (loop) waiting_.insert(name), qv_audio_play(name.c_str(), 1);
            return;
        }
        if (make(name)) qv_audio_play(name.c_str(), loop ? 1 : 0);
    }
    bool is_playing(std::string_view sound) const override {
        return qv_audio_playing(std::string(sound).c_str()) != 0;
    }
    void stop(std::string_view sound) override { qv_audio_stop(std::string(sound).c_str()); }
    void stop_all() override { qv_audio_stop(nullptr); }
    void set_gain(audio_group g, double gain, int ms) override {
        gains_[int(g)].set(gain, ms);
        qv_audio_gain(int(g), gains_[int(g)].value());
    }
    double gain(audio_group g) const override { return gains_[int(g)].value(); }
    void update() override {
        // The first touch has come: the tracks still waiting for it (not stopped meanwhile).
        if (!waiting_.empty() && qv_audio_unlocked()) {
            for (const std::string& name : waiting_)
                if (qv_audio_playing(name.c_str()) && make(name)) qv_audio_play(name.c_str(), 1);
            waiting_.clear();
        }
        for (int g = 0; g < 2; ++g)
            if (gains_[g].update()) qv_audio_gain(g, gains_[g].value());
    }

  private:
    bool make(const std::string& name) {
        if (made_.contains(name)) return true;
        pcm p = render_sound(name);
        if (p.samples.empty()) return false;
        qv_audio_add(name.c_str(), p.samples.data(), int(p.samples.size()));
        made_.insert(name);
        return true;
    }

    std::unordered_set<std::string> made_, waiting_;
    gain_glide gains_[2];
};

}  // namespace

std::unique_ptr<audio> make_device_audio() {
    return std::make_unique<web_audio>();
}

}  // namespace qv
