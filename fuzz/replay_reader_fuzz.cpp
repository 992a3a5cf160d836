// Feeds arbitrary bytes to the replay reader as if they were a --replay file: a bad replay is
// refused with the number of a line it has and a reason, never a crash; a good one names only
// steps within the bound, in order, its last step counted without overflow, and what the
// recorder writes of it reads back the same. Then the game plays it as the program would (its
// starting save loaded, its seed, room and inputs, its notices and clipboard texts), its events
// fed at the steps they name, so an input that no recording would hold shows up here too.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "app/cli.h"
#include "assets/sprite_bank.h"
#include "content.h"
#include "fuzz_kit.h"
#include "platform/backend.h"
#include "platform/recording_renderer.h"
#include "runtime/game.h"
#include "services/ads_service.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "state/save.h"
#include "storage/replay.h"

namespace {

using qv_fuzz::check;
using qv_fuzz::lines_in;

bool same_event(const qv::replay_event& a, const qv::replay_event& b) {
    return a.step == b.step && a.what == b.what && a.text == b.text && a.in.k == b.in.k &&
           a.in.x == b.in.x && a.in.y == b.in.y && a.in.key == b.in.key && a.in.text == b.in.text;
}

// The save's text without the carriage returns that end its lines: the reader takes one off each
// "save" line (a file with CRLF line ends), so a hand-made line ending in several loses one more
// each time it is written and read; no save the game writes has any.
std::string without_line_end_returns(std::string_view save) {
    std::string out;
    for (char c : save) {
        if (c == '\n')
            while (!out.empty() && out.back() == '\r') out.pop_back();
        out += c;
    }
    return out;
}

// One file for the whole run, in the system's temporary folder.
const std::string& scratch_file() {
    static const std::string path = [] {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec);
        if (ec) dir = ".";
        return (dir / ("replay-reader-fuzz-" + std::to_string(::getpid()) + ".rpl")).string();
    }();
    return path;
}

// The recorder's text of a log, read back: the same seed, advert start, save and events. The
// room is left out, as the program refuses one that names no room before it plays.
void check_rewrite(const qv::replay_log& log) {
    {
        qv::replay_recorder rec;
        qv::replay_log head = log;
        head.room.clear();
        check(rec.open(scratch_file(), head));
        if (!log.save.empty()) rec.started_from(log.save);
        for (const qv::replay_event& e : log.events) {
            rec.at(e.step);
            switch (e.what) {
                case qv::replay_event::kind::input:
                    rec.input(e.in);
                    break;
                case qv::replay_event::kind::answer:
                    rec.answer(e.text);
                    break;
                case qv::replay_event::kind::notice:
                    rec.notice(e.text);
                    break;
                case qv::replay_event::kind::clipboard:
                    rec.clipboard_read(e.text);
                    break;
            }
        }
        if (log.end_step >= 0) rec.finish(log.end_step);
    }
    std::ifstream in(scratch_file(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    qv::replay_error err;
    auto back = qv::parse_replay(text, err);
    check(back.has_value());
    check(back->seed == log.seed && back->ads_interactive == log.ads_interactive &&
          back->consent_status == log.consent_status && back->end_step == log.end_step);
    check(without_line_end_returns(back->save) == without_line_end_returns(log.save));
    check(back->events.size() == log.events.size());
    for (std::size_t i = 0; i < log.events.size(); ++i)
        check(same_event(back->events[i], log.events[i]));
}

// The program's headless replay, without a save folder: the starting save is loaded where the
// title would load it, and the events are fed at their steps, the first 64 of them at most.
void play(const qv::replay_log& log) {
    qv::ads_script ads_cfg;
    ads_cfg.interactive = log.ads_interactive;
    ads_cfg.consent_status = log.consent_status;
    qv_fuzz::headless_kit kit(ads_cfg);
    kit.notices.mute_game_posts();
    qv::replay_clipboard clip(log);
    kit.svc.clip = &clip;
    qv::options opt;
    opt.headless = true;
    opt.seed = log.seed;
    if (qv::game::find_room(log.room)) opt.room = log.room;
    auto game = kit.start(opt, log.seed, log.save);
    qv::game& g = *game;
    qv::replay_player feeder(log);
    const long long end = feeder.last_step();
    check(end >= 0 && end <= qv::max_replay_step + 1);
    qv::recording_renderer frame(qv_fuzz::fonts());
    // Steps with nothing to feed are skipped over, as nothing but the game's own steps happen
    // in them; each event's step is played once.
    int played = 0;
    for (const qv::replay_event& e : log.events) {
        if (g.ended() || ++played > 64) break;
        feeder.feed(g, e.step, kit.dialog, kit.notices);
        g.step();
    }
    g.draw(frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    qv::replay_error err;
    auto log = qv::parse_replay(text, err);
    if (!log) {
        check(err.line >= 0 && err.line <= lines_in(text) && !err.why.empty());
        return 0;
    }
    long long last = 0;
    for (const qv::replay_event& e : log->events) {
        check(e.step >= last && e.step <= qv::max_replay_step);
        last = e.step;
    }
    check(log->end_step == -1 || (log->end_step >= last && log->end_step <= qv::max_replay_step));
    check_rewrite(*log);
    play(*log);
    return 0;
}
