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

#include "platform/language.h"
#include "platform/recording_renderer.h"
#include "runtime/message_text.h"
#include "runtime/script.h"
#include "services/ads_service.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "storage/consent_memory.h"
#include "storage/language_file.h"
#include "storage/replay.h"
#include "storage/settings.h"
#include "storage/storage.h"

namespace qv {

namespace {

// A script longer than this is no script anyone wrote or recorded.
constexpr std::size_t max_script_bytes = 64u << 20;

// Tells the player, once on screen and on standard error, that another copy of the game has the
// save folder (in a browser: another tab has the page's storage), or that the folder could not be
// locked at all; this copy then plays without saving rather than tear the other's file.
void claim_save_folder(storage& disk, notice_board& notices) {
    const folder_claim claim = disk.claim_folder();
    if (claim == folder_claim::in_use) {
        std::cerr << "quillvale: another copy of the game is saving in " << disk.where()
                  << "; this one runs without saving\n";
        notices.post(fill(tr("Quillvale is open elsewhere and saving in %s, so this copy will "
                             "not save. Progress made here is lost when it closes."),
                          {disk.where()}));
    } else if (claim == folder_claim::unlocked) {
        const std::string why = disk.claim_trouble();
        std::cerr << "quillvale: cannot hold the save folder " << disk.where() << " (" << why
                  << "); this copy runs without saving\n";
        notices.post(fill(tr("This copy of Quillvale will not save in %1$s: %2$s. Progress made "
                             "here is lost when it closes."),
                          {disk.where(), tr(why)}));
    }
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
    read_result file = read_regular_file(path, max_script_bytes, what);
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

// One run of the program, set up step by step: the art, what to play (a replay, a script, the
// built-in player), the save folder and settings, notices and the recording, the devices, the
// advert stand-in and the dialog, the services the game sees, the game itself; then the loop,
// and what the command line asked for at the end. Each step that can refuse the run gives the
// exit status; the members stand in the order the steps make them, so they are taken down in
// the reverse order (the game first, the save folder's background writer near the last).
class app_run {
  public:
    app_run(const options& given, const content& c) : given_(given), c_(c), opt_(given) {}

    // Each step is called by name: the browser's build may pause the program for the page
    // inside a step (the art is made in parts, the window's context), and it can pause only
    // through direct calls.
    int run() {
        if (const stop status = make_art()) return *status;
        if (const stop status = read_what_to_play()) return *status;
        if (const stop status = open_storage()) return *status;
        if (const stop status = open_notices()) return *status;
        if (const stop status = open_devices()) return *status;
        if (const stop status = set_up_adverts()) return *status;
        wire_services();
        start_game();
        play();
        return finish();
    }

  private:
    using stop = std::optional<int>;  // the exit status when a step ends the run

    stop make_art() {
        // The start lets the host run between its phases (a browser's page stays responsive).
        yield_to_host();
        for (sprite_steps art(sprites_); art.next();) yield_to_host();
        fonts_ = load_fonts();
        yield_to_host();
        metrics_ = &metrics_of(*fonts_);
        yield_to_host();
        if (!given_.gallery.empty()) return write_gallery(sprites_, given_.gallery) ? 0 : 1;
        return std::nullopt;
    }

    // What this run plays with: a replay brings its seed and room; a recording fixes the seed,
    // so that the replay can draw the same numbers.
    stop read_what_to_play() {
        if (!given_.replay.empty()) {
            replaying_.emplace();
            if (!load_replay(given_.replay, *replaying_)) return 2;
            opt_.seed = replaying_->seed;
            opt_.room = replaying_->room;
        }
        if (!opt_.record.empty() && !opt_.seed) opt_.seed = rng::clock_seed();

        if (!opt_.script.empty() && !load_script(opt_.script, events_)) return 2;
        if (!opt_.room.empty() && !game::find_room(opt_.room)) {
            std::cerr << "quillvale: no room named " << quoted_for_message(opt_.room) << '\n';
            return 2;
        }
        if (opt_.autoplay) {
            if (c_.autoplay) player_ = c_.autoplay(opt_);
            if (!player_) {
                std::cerr << "quillvale: --autoplay is not available in this build\n";
                return 2;
            }
        }
        return std::nullopt;
    }

    stop open_storage() {
        // A replay ended by a signal still removes its folder (declared first, this goes last).
        if (replaying_) signals_.emplace();
        if (std::string why; replaying_ && !scratch_.make(why)) {
            std::cerr << "quillvale: cannot play the replay: " << why << '\n';
            return 2;
        }
        disk_.emplace(replaying_              ? scratch_.path()
                      : opt_.save_dir.empty() ? storage::default_dir()
                                              : std::filesystem::path(opt_.save_dir));
        // A replay that cannot set up the save it started from would play another game.
        if (replaying_ && !replaying_->save.empty() && !c_.save_file.empty() &&
            !disk_->write_atomic(c_.save_file, replaying_->save)) {
            std::cerr
                << "quillvale: cannot play the replay: its starting save could not be written in "
                << scratch_.path().string() << '\n';
            return 2;
        }
        std::vector<std::string> settings_notes;
        settings_ =
            load_release_settings((disk_->dir() / "settings.ini").string(), &settings_notes);
        for (const std::string& line : settings_notes)
            std::cerr << "quillvale: settings: " << line << '\n';
        // Before anything is told or drawn, so the first notice is in the player's language.
        set_language(starting_language(opt_.lang, *disk_, system_language()));
        return std::nullopt;
    }

    stop open_notices() {
        recording_ = !opt_.record.empty();
        if (replaying_) notices_.mute_game_posts();
        if (recording_)
            notices_.on_post = [this](const std::string& text) { recorder_.notice(text); };
        claim_save_folder(*disk_, notices_);
        // Saves come every few steps; the disk work happens beside the game, never in a frame.
        disk_->write_in_background();
        return std::nullopt;
    }

    stop open_devices() {
        yield_to_host();
        if (!opt_.headless) window_ = make_window(sprites_, fonts_, window_setup_of(opt_, *disk_));
        yield_to_host();
        windowed_ = window_ != nullptr;
        sound_ = windowed_ ? make_device_audio() : make_silent_audio();
        web_ = windowed_ ? make_system_browser() : make_recording_browser();
        if (windowed_)
            system_clip_ = make_system_clipboard();
        else
            system_clip_ = std::make_unique<memory_clipboard>();
        return std::nullopt;
    }

    stop set_up_adverts() {
        ads_script ads_cfg;
        ads_cfg.interactive = windowed_ && !opt_.autoplay;
        // Like a real consent service, the stand-in remembers the player's answer on the device,
        // so the form is shown once, not at every start.
        consent_answer_.emplace(*disk_);
        if (consent_answer_->remembered()) ads_cfg.consent_status = consent::obtained;
        if (replaying_) {
            ads_cfg.interactive = replaying_->ads_interactive;
            ads_cfg.consent_status = replaying_->consent_status;
        }
        if (recording_) {
            replay_log head;
            head.seed = *opt_.seed;
            head.room = opt_.room;
            head.ads_interactive = ads_cfg.interactive;
            head.consent_status = ads_cfg.consent_status;
            if (!recorder_.open(opt_.record, head)) {
                std::cerr << "quillvale: cannot write the replay " << opt_.record << '\n';
                return 2;
            }
        }
        ads_.emplace(ads_cfg);
        dialog_.emplace();
        return std::nullopt;
    }

    void wire_services() {
        svc_.sprites = &sprites_;
        svc_.fonts = metrics_;
        svc_.sound = sound_.get();
        svc_.disk = &*disk_;
        svc_.web = web_.get();
        // A recording notes what the game reads from the clipboard; a replay hands it back.
        if (replaying_)
            clip_.emplace(*replaying_);
        else if (recording_)
            clip_.emplace(*system_clip_, recorder_);
        svc_.clip = clip_ ? static_cast<clipboard*>(&*clip_) : system_clip_.get();
        svc_.ads = &*ads_;
        svc_.dialog = &*dialog_;
        svc_.settings = &settings_;
        svc_.notices = &notices_;
        svc_.overlays = {&*dialog_, &*ads_, &notices_};
        svc_.poll_dialog = [this](std::vector<dialog_result>& out) {
            auto r = dialog_->take_results();
            out.insert(out.end(), r.begin(), r.end());
        };
        svc_.poll_service = [this](std::vector<service_event>& out) {
            auto r = ads_->take_events();
            for (const service_event& e : r)
                if (e.type == service_event_type::consent_form_closed)
                    consent_answer_->answered(ads_->consent_accepted());
            consent_answer_->step();
            out.insert(out.end(), r.begin(), r.end());
        };
    }

    void start_game() {
        hooks_ = c_.hooks ? c_.hooks(opt_) : game_hooks{};
        // The state the run starts from is the save as the game loaded it.
        if (recording_ && c_.save_text)
            svc_.save_loaded = [this](const game& g) { recorder_.started_from(c_.save_text(g)); };
        g_.emplace(svc_, hooks_, opt_.seed.value_or(rng::clock_seed()));
        yield_to_host();
        g_->start();
        yield_to_host();
    }

    // The step loop, until the game ends or the run has had its steps.
    void play() {
        game& g = *g_;
        script_player script(std::move(events_));
        std::optional<replay_player> feeder;
        if (replaying_) feeder.emplace(*replaying_);
        auto answer = [&](const std::string& text) {
            recorder_.answer(text);
            dialog_->answer(text);
        };
        shot_ = {opt_.screenshot, opt_.at_step};
        long long limit = opt_.steps;
        if (limit < 0 && !windowed_) limit = opt_.script.empty() ? default_headless_steps : -1;
        if (limit < 0 && !windowed_ && script.finished()) limit = default_headless_steps;
        if (feeder && opt_.steps < 0) limit = feeder->last_step();
        // Without --steps, a headless run lasts at least until the screenshot it was asked for.
        const long long shot_step = opt_.steps < 0 && !shot_.path.empty() ? shot_.at : -1;
        if (limit >= 0 && shot_step > limit) limit = shot_step;

        frame_pacer pacer;
        recording_renderer frame_calls(*metrics_);
        shown_frame shown;
        std::vector<raw_input> inputs;
        bool text_on = false;
        while (!g.ended()) {
            if (signals_ && signals_->came()) break;
            const long long s = g.step_count();
            if (limit >= 0 && s >= limit) break;
            recorder_.at(s);
            if (shot_.at >= 0 && !shot_.done && s == shot_.at) {
                take_screenshot(g, sprites_, fonts_, shot_.path);
                shot_.done = true;
            }
            if (window_ && rest_out_of_sight(*window_, g, feeder.has_value())) {
                pacer.restart();
                continue;
            }
            if (feeder) {
                feeder->feed(g, s, *dialog_, notices_);
            } else {
                script.feed(g, s, answer);
                if (player_) player_->before_step(g);
            }
            if (window_) {
                inputs.clear();
                window_->poll(inputs);
                // A replay plays only what it holds; closing the window still ends it.
                for (const raw_input& in : inputs)
                    if (!feeder || in.k == raw_input::kind::quit) g.queue_input(in);
                if (dialog_->wants_text_input() != text_on) {
                    text_on = dialog_->wants_text_input();
                    const ui_box f = dialog_->field_box();
                    window_->text_input(text_on, {f.x1, f.y1, f.x2, f.y2});
                }
            }
            for (const raw_input& in : g.pending_input()) recorder_.input(in);
            g.step();
            recorder_.end_of_step();
            sound_->update();
            if (window_) {
                // The frame is recorded first (cheap: no pixels); only a changed one is drawn.
                g.draw(frame_calls);
                if (!shown.same_as_shown(frame_calls) || !window_->last_frame_stands()) {
                    g.draw(window_->frame_renderer());
                    window_->present();
                } else {
                    window_->present_unchanged();
                }
                pacer.wait_next();
            }
            if (!windowed_ && !feeder && limit < 0 && script.finished())
                limit = std::max(g.step_count() + 1, shot_step);
        }
    }

    // What the command line asked for at the end: the window's place, the replay's last line,
    // the screenshot, the dumps.
    int finish() {
        // Ended by a signal: nothing more is printed; the folder goes, then the signal ends us.
        if (signals_ && signals_->came()) return 1;
        game& g = *g_;
        if (window_) disk_->write_atomic(window_place_file, format_window_place(window_->place()));
        recorder_.finish(g.step_count());
        if (!shot_.path.empty() && !shot_.done) take_screenshot(g, sprites_, fonts_, shot_.path);
        if (opt_.dump) {
            g.dump(std::cout);
            if (player_) player_->dump(std::cout);
        }
        if (opt_.dump_draw) {
            recording_renderer rec(*metrics_);
            g.draw(rec);
            rec.print(std::cout);
        }
        return 0;
    }

    const options& given_;
    const content& c_;
    sprite_bank sprites_;
    std::shared_ptr<font_set> fonts_;
    const font_metrics* metrics_ = nullptr;
    options opt_;
    std::optional<replay_log> replaying_;
    std::vector<script_event> events_;
    std::unique_ptr<input_player> player_;
    std::optional<end_signals> signals_;
    replay_scratch scratch_;
    std::optional<storage> disk_;
    release_settings settings_;
    replay_recorder recorder_;
    bool recording_ = false;
    notice_board notices_;
    std::unique_ptr<window_backend> window_;
    bool windowed_ = false;
    std::unique_ptr<audio> sound_;
    std::unique_ptr<browser> web_;
    std::unique_ptr<clipboard> system_clip_;
    std::optional<consent_memory> consent_answer_;
    std::optional<ads_service> ads_;
    std::optional<text_dialog> dialog_;
    services svc_;
    std::optional<replay_clipboard> clip_;
    game_hooks hooks_;
    std::optional<game> g_;
    screenshot_job shot_;
};

}  // namespace

int run_app(const options& given, const content& c) {
    return app_run(given, c).run();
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
