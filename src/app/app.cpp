#include "app/app.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <stdlib.h>

#include "platform/recording_renderer.h"
#include "runtime/message_text.h"
#include "runtime/script.h"
#include "services/ads_service.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "storage/consent_memory.h"
#include "storage/replay.h"
#include "storage/settings.h"
#include "storage/storage.h"

namespace qv {

namespace {

// A script longer than this is no script anyone wrote or recorded.
constexpr std::size_t max_script_bytes = 64u << 20;

// Tells the player, once on screen and on standard error, that another copy of the game has the
// save folder (in a browser: another tab has the page's storage); this copy then plays without
// saving rather than tear the other's file.
void claim_save_folder(storage& disk, notice_board& notices) {
    if (disk.claim_folder() != folder_claim::in_use) return;
    std::cerr << "quillvale: another copy of the game is saving in " << disk.where()
              << "; this one runs without saving\n";
    notices.post("Quillvale is open elsewhere and saving in " + disk.where() +
                 ", so this copy will not save. Progress made here is lost when it closes.");
}

struct screenshot_job {
    std::string path;
    long long at = -1;
    bool done = false;
};

bool take_screenshot(game& g, const sprite_bank& sprites, std::shared_ptr<font_set> fonts,
                     const std::string& path) {
    auto surface = make_surface_renderer(sprites, std::move(fonts));
    g.draw(*surface);
    if (!surface->save_png(path)) {
        std::cerr << "quillvale: could not write the screenshot " << path << '\n';
        return false;
    }
    return true;
}

window_setup window_setup_of(const options& opt, const storage& disk) {
    window_setup w;
    w.fullscreen = opt.fullscreen;
    w.width = opt.window_w;
    w.height = opt.window_h;
    if (auto text = disk.read(window_place_file)) w.remembered = parse_window_place(*text);
    return w;
}

// Minimised or hidden, the game stands still: no step, no frame, asleep until something
// happens to the window. True while it rests; a quit still ends the game at once, and back in
// sight it goes on from where it was, without catching up. A replay takes only the quit.
bool rest_out_of_sight(window_backend& window, game& g, bool quit_only) {
    if (window.visible()) return false;
    std::vector<raw_input> inputs;
    window.poll(inputs);
    bool quit = false;
    for (const raw_input& in : inputs) {
        if (quit_only && in.k != raw_input::kind::quit) continue;
        g.queue_input(in);
        quit = quit || in.k == raw_input::kind::quit;
    }
    if (quit || window.visible()) return false;
    window.wait_out_of_sight(100);
    return true;
}

// The whole of a script or replay the command line named; nothing (the message said) when it
// is missing, a folder, a pipe or too large.
std::optional<std::string> read_named_file(const std::string& path, const char* what) {
    read_result file = read_regular_file(path, max_script_bytes);
    if (file.ok()) return std::move(file.bytes);
    std::cerr << "quillvale: cannot read the " << what << ' ' << path << ": "
              << (file.why.empty() ? "there is no such file" : file.why) << '\n';
    return std::nullopt;
}

// Reads and checks the script; false (the message said) when it cannot be used.
bool load_script(const std::string& path, std::vector<script_event>& events) {
    auto text = read_named_file(path, "script");
    if (!text) return false;
    script_error err;
    auto parsed = parse_script(*text, err);
    if (!parsed || !check_script_kinds(*parsed, err)) {
        std::cerr << "quillvale: " << path << " line " << err.line << ": " << err.why << '\n';
        return false;
    }
    events = std::move(*parsed);
    return true;
}

// Reads a replay as a script is read: the first bad line is told with its number.
bool load_replay(const std::string& path, replay_log& log) {
    auto text = read_named_file(path, "replay");
    if (!text) return false;
    replay_error err;
    auto parsed = parse_replay(*text, err);
    if (!parsed) {
        std::cerr << "quillvale: " << path << " line " << err.line << ": " << err.why << '\n';
        return false;
    }
    if (!parsed->room.empty() && !game::find_room(parsed->room)) {
        std::cerr << "quillvale: " << path << ": no room named " << quoted_for_message(parsed->room)
                  << '\n';
        return false;
    }
    log = std::move(*parsed);
    return true;
}

// A replay plays in a save folder of its own, holding the recorded starting save, so the
// player's own save is never touched; it is removed at the end. A replay that cannot have one
// does not play: it never falls back on any other folder.
class scratch_folder {
  public:
    scratch_folder() = default;
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    ~scratch_folder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // Makes the folder in the system's temporary folder; false with the reason said when it
    // cannot be made.
    bool make() {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec || temp.empty()) {
            std::cerr << "quillvale: cannot play the replay: the temporary folder "
                      << quoted_for_message(temp_setting()) << " is not a folder\n";
            return false;
        }
        std::string pattern = (temp / "quillvale-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "quillvale: cannot play the replay: no folder of its own could be made in "
                      << temp.string() << " (" << std::strerror(errno) << ")\n";
            return false;
        }
        path_ = pattern;
        return true;
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    // What names the temporary folder, as the system's lookup reads it.
    static std::string temp_setting() {
        for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
            if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return v;
        return "/tmp";
    }
    std::filesystem::path path_;
};

}  // namespace

int run_app(const options& given, const content& c) {
    sprite_bank sprites;
    build_all_sprites(sprites);
    auto fonts = load_fonts();
    const font_metrics& metrics = metrics_of(*fonts);

    if (!given.gallery.empty()) return write_gallery(sprites, given.gallery) ? 0 : 1;

    // What this run plays with: a replay brings its seed and room; a recording fixes the seed,
    // so that the replay can draw the same numbers.
    options opt = given;
    std::optional<replay_log> replaying;
    if (!given.replay.empty()) {
        replaying.emplace();
        if (!load_replay(given.replay, *replaying)) return 2;
        opt.seed = replaying->seed;
        opt.room = replaying->room;
    }
    if (!opt.record.empty() && !opt.seed) opt.seed = rng::clock_seed();

    std::vector<script_event> events;
    if (!opt.script.empty() && !load_script(opt.script, events)) return 2;
    if (!opt.room.empty() && !game::find_room(opt.room)) {
        std::cerr << "quillvale: no room named " << quoted_for_message(opt.room) << '\n';
        return 2;
    }
    std::unique_ptr<input_player> player;
    if (opt.autoplay) {
        if (c.autoplay) player = c.autoplay(opt);
        if (!player) {
            std::cerr << "quillvale: --autoplay is not available in this build\n";
            return 2;
        }
    }

    scratch_folder scratch;
    if (replaying && !scratch.make()) return 2;
    storage disk(replaying              ? scratch.path()
                 : opt.save_dir.empty() ? storage::default_dir()
                                        : std::filesystem::path(opt.save_dir));
    // A replay that cannot set up the save it started from would play another game.
    if (replaying && !replaying->save.empty() && !c.save_file.empty() &&
        !disk.write_atomic(c.save_file, replaying->save)) {
        std::cerr << "quillvale: cannot play the replay: its starting save could not be written in "
                  << scratch.path().string() << '\n';
        return 2;
    }
    std::vector<std::string> settings_notes;
    release_settings settings =
        load_release_settings((disk.dir() / "settings.ini").string(), &settings_notes);
    for (const std::string& line : settings_notes)
        std::cerr << "quillvale: settings: " << line << '\n';

    replay_recorder recorder;
    const bool recording = !opt.record.empty();
    notice_board notices;
    if (replaying) notices.mute_game_posts();
    if (recording) notices.on_post = [&](const std::string& text) { recorder.notice(text); };
    claim_save_folder(disk, notices);
    // Saves come every few steps; the disk work happens beside the game, never in a frame.
    disk.write_in_background();

    std::unique_ptr<window_backend> window;
    if (!opt.headless) window = make_window(sprites, fonts, window_setup_of(opt, disk));
    const bool windowed = window != nullptr;
    std::unique_ptr<audio> sound = windowed ? make_device_audio() : make_silent_audio();
    std::unique_ptr<browser> web = windowed ? make_system_browser() : make_recording_browser();
    std::unique_ptr<clipboard> system_clip;
    if (windowed)
        system_clip = make_system_clipboard();
    else
        system_clip = std::make_unique<memory_clipboard>();

    ads_script ads_cfg;
    ads_cfg.interactive = windowed && !opt.autoplay;
    // Like a real consent service, the stand-in remembers the player's answer on the device,
    // so the form is shown once, not at every start.
    consent_memory consent_answer(disk);
    if (consent_answer.remembered()) ads_cfg.consent_status = consent::obtained;
    if (replaying) {
        ads_cfg.interactive = replaying->ads_interactive;
        ads_cfg.consent_status = replaying->consent_status;
    }
    if (recording) {
        replay_log head;
        head.seed = *opt.seed;
        head.room = opt.room;
        head.ads_interactive = ads_cfg.interactive;
        head.consent_status = ads_cfg.consent_status;
        if (!recorder.open(opt.record, head)) {
            std::cerr << "quillvale: cannot write the replay " << opt.record << '\n';
            return 2;
        }
    }
    ads_service ads(ads_cfg);
    text_dialog dialog;

    services svc;
    svc.sprites = &sprites;
    svc.fonts = &metrics;
    svc.sound = sound.get();
    svc.disk = &disk;
    svc.web = web.get();
    // A recording notes what the game reads from the clipboard; a replay hands it back.
    std::optional<replay_clipboard> clip;
    if (replaying)
        clip.emplace(*replaying);
    else if (recording)
        clip.emplace(*system_clip, recorder);
    svc.clip = clip ? static_cast<clipboard*>(&*clip) : system_clip.get();
    svc.ads = &ads;
    svc.dialog = &dialog;
    svc.settings = &settings;
    svc.notices = &notices;
    svc.overlays = {&dialog, &ads, &notices};
    svc.poll_dialog = [&](std::vector<dialog_result>& out) {
        auto r = dialog.take_results();
        out.insert(out.end(), r.begin(), r.end());
    };
    svc.poll_service = [&](std::vector<service_event>& out) {
        auto r = ads.take_events();
        for (const service_event& e : r)
            if (e.type == service_event_type::consent_form_closed)
                consent_answer.answered(ads.consent_accepted());
        consent_answer.step();
        out.insert(out.end(), r.begin(), r.end());
    };

    game_hooks hooks = c.hooks ? c.hooks(opt) : game_hooks{};
    // The state the run starts from is the save as the game loaded it.
    if (recording && c.save_text)
        svc.save_loaded = [&recorder, &c](const game& g) { recorder.started_from(c.save_text(g)); };
    game g(svc, hooks, opt.seed.value_or(rng::clock_seed()));
    g.start();

    script_player script(std::move(events));
    std::optional<replay_player> feeder;
    if (replaying) feeder.emplace(*replaying);
    auto answer = [&](const std::string& text) {
        recorder.answer(text);
        dialog.answer(text);
    };
    screenshot_job shot{opt.screenshot, opt.at_step};
    long long limit = opt.steps;
    if (limit < 0 && !windowed) limit = opt.script.empty() ? default_headless_steps : -1;
    if (limit < 0 && !windowed && script.finished()) limit = default_headless_steps;
    if (feeder && opt.steps < 0) limit = feeder->last_step();
    // Without --steps, a headless run lasts at least until the screenshot it was asked for.
    const long long shot_step = opt.steps < 0 && !shot.path.empty() ? shot.at : -1;
    if (limit >= 0 && shot_step > limit) limit = shot_step;

    frame_pacer pacer;
    std::vector<raw_input> inputs;
    bool text_on = false;
    while (!g.ended()) {
        const long long s = g.step_count();
        if (limit >= 0 && s >= limit) break;
        recorder.at(s);
        if (shot.at >= 0 && !shot.done && s == shot.at) {
            take_screenshot(g, sprites, fonts, shot.path);
            shot.done = true;
        }
        if (window && rest_out_of_sight(*window, g, feeder.has_value())) {
            pacer.restart();
            continue;
        }
        if (feeder) {
            feeder->feed(g, s, dialog, notices);
        } else {
            script.feed(g, s, answer);
            if (player) player->before_step(g);
        }
        if (window) {
            inputs.clear();
            window->poll(inputs);
            // A replay plays only what it holds; closing the window still ends it.
            for (const raw_input& in : inputs)
                if (!feeder || in.k == raw_input::kind::quit) g.queue_input(in);
            if (dialog.wants_text_input() != text_on) {
                text_on = dialog.wants_text_input();
                const ui_box f = dialog.field_box();
                window->text_input(text_on, {f.x1, f.y1, f.x2, f.y2});
            }
        }
        for (const raw_input& in : g.pending_input()) recorder.input(in);
        g.step();
        recorder.end_of_step();
        sound->update();
        if (window) {
            g.draw(window->frame_renderer());
            window->present();
            pacer.wait_next();
        }
        if (!windowed && !feeder && limit < 0 && script.finished())
            limit = std::max(g.step_count() + 1, shot_step);
    }
    if (window) disk.write_atomic(window_place_file, format_window_place(window->place()));
    recorder.finish(g.step_count());
    if (!shot.path.empty() && !shot.done) take_screenshot(g, sprites, fonts, shot.path);
    if (opt.dump) {
        g.dump(std::cout);
        if (player) player->dump(std::cout);
    }
    if (opt.dump_draw) {
        recording_renderer rec(metrics);
        g.draw(rec);
        rec.print(std::cout);
    }
    return 0;
}

bool write_gallery(const sprite_bank& sprites, const std::string& path) {
    auto fonts = load_fonts();
    const font_metrics& m = metrics_of(*fonts);
    // Lay out each sprite as a label over its frames, small sprites drawn twice as large.
    struct cell {
        const sprite_def* s;
        double scale, x, y, w, h;
    };
    const double page_w = 1600, pad = 8, label_h = 16;
    std::vector<cell> cells;
    double x = pad, y = pad, row_h = 0;
    for (const sprite_def* s : sprites.all()) {
        double scale = std::max(s->width, s->height) <= 48 ? 2 : 1;
        if (s->width > 700) scale = 0.5;
        double fw = s->width * scale, frames = double(std::max<std::size_t>(1, s->frames.size()));
        double per_row = std::max(1.0, std::floor((page_w - 2 * pad) / (fw + 2)));
        double rows = std::ceil(frames / per_row);
        double w = std::max(std::min(frames, per_row) * (fw + 2),
                            m.text_width(font_id::stats_tiny, s->name) + 4);
        double h = label_h + rows * (s->height * scale + 2);
        if (x + w > page_w - pad) x = pad, y += row_h + pad, row_h = 0;
        cells.push_back({s, scale, x, y, w, h});
        x += w + pad;
        row_h = std::max(row_h, h);
    }
    const int page_h = int(y + row_h + pad);
    auto r = make_surface_renderer(sprites, fonts, int(page_w), std::max(page_h, 64));
    r->begin_frame({44, 40, 52, 255});
    for (const cell& c : cells) {
        text_style st;
        st.font = font_id::stats_tiny;
        st.colors = gradient::solid({255, 230, 120, 255});
        r->text(c.x, c.y, c.s->name, st);
        double fw = c.s->width * c.scale + 2;
        int per_row = std::max(1, int(std::floor((page_w - 2 * pad) / fw)));
        for (std::size_t f = 0; f < c.s->frames.size(); ++f) {
            double fx = c.x + double(f % per_row) * fw;
            double fy = c.y + label_h + double(f / per_row) * (c.s->height * c.scale + 2);
            r->rect(fx, fy, fx + c.s->width * c.scale - 1, fy + c.s->height * c.scale - 1,
                    gradient::solid({60, 56, 70, 255}), 1, false);
            sprite_draw d;
            d.frame = int(f);
            d.x = fx + c.s->xorig * c.scale, d.y = fy + c.s->yorig * c.scale;
            d.xscale = d.yscale = c.scale;
            r->sprite(*c.s, d);
        }
    }
    r->end_frame();
    return r->save_png(path);
}

}  // namespace qv
