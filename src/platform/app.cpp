/*
 * Turns the command-line options into a running game and keeps its main loop. run_app first checks
 * the script, room and autoplay options, then opens the save folder, window, sound and services,
 * and lends them to the game through pointers. Each pass of the loop gathers input from script,
 * autoplay and window, makes one step, and draws when there is a window. Screenshots and dumps
 * draw the same game through renderers of their own. write_gallery is a separate path that puts
 * the sprites on one page without starting a game.
 */
#include "platform/app.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ads_service.h"
#include "platform/recording_renderer.h"
#include "platform/script.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/text_dialog.h"

namespace qv {

namespace {

// Binary mode keeps the bytes as they are on disk. `out` is left untouched when the file cannot be
// opened.
bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Kept in the save folder. Either answer begins with "answered", and the next start looks only at
// that prefix, so declining also counts as having answered.
constexpr const char* consent_file = "consent.ini";

// A negative `at` means no step was chosen, and the picture is then taken after the loop. `done`
// keeps it from being taken twice.
struct screenshot_job {
    std::string path;
    long long at = -1;
    bool done = false;
};

// Draws into an off-screen surface of its own, so it works without a window. A failed write is
// reported, but the callers let the run go on.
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
// sight it goes on from where it was, without catching up.
bool rest_out_of_sight(window_backend& window, game& g) {
    if (window.visible()) return false;
    std::vector<raw_input> inputs;
    window.poll(inputs);
    bool quit = false;
    // poll has already taken these inputs from the window, so they are passed on to the game
    // rather than lost.
    for (const raw_input& in : inputs) {
        g.queue_input(in);
        quit = quit || in.k == raw_input::kind::quit;
    }
    // Visibility is asked again because the poll may have brought the window back. On a quit the
    // loop must go on, so that the next step can handle the queued input.
    if (quit || window.visible()) return false;
    window.wait_out_of_sight(100);
    return true;
}

}  // namespace

// Returns 0 after a finished run, 1 when the gallery could not be written and 2 when the script,
// room or autoplay option cannot be used.
int run_app(const options& opt, const content& c) {
    sprite_bank sprites;
    build_all_sprites(sprites);
    auto fonts = load_fonts();
    const font_metrics& metrics = metrics_of(*fonts);

    // Needs only the sprites and fonts, so it leaves before the save folder or a window is opened.
    if (!opt.gallery.empty()) return write_gallery(sprites, opt.gallery) ? 0 : 1;

    std::vector<script_event> events;
    if (!opt.script.empty()) {
        std::string text;
        if (!read_file(opt.script, text)) {
            std::cerr << "quillvale: cannot read the script " << opt.script << '\n';
            return 2;
        }
        script_error err;
        auto parsed = parse_script(text, err);
        if (!parsed || !check_script_kinds(*parsed, err)) {
            std::cerr << "quillvale: " << opt.script << " line " << err.line << ": " << err.why
                      << '\n';
            return 2;
        }
        events = std::move(*parsed);
    }
    if (!opt.room.empty() && !game::find_room(opt.room)) {
        std::cerr << "quillvale: no room named '" << opt.room << "'\n";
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

    storage disk(opt.save_dir.empty() ? storage::default_dir()
                                      : std::filesystem::path(opt.save_dir));
    release_settings settings = load_release_settings((disk.dir() / "settings.ini").string());
    // Saves come every few steps; the disk work happens beside the game, never in a frame.
    disk.write_in_background();

    std::unique_ptr<window_backend> window;
    if (!opt.headless) window = make_sdl_window(sprites, fonts, window_setup_of(opt, disk));
    // Goes by the window that was really made, not by the option: a null window also gets silent
    // audio, the recording browser and a limit on its steps.
    const bool windowed = window != nullptr;
    std::unique_ptr<audio> sound = windowed ? make_sdl_audio() : make_silent_audio();
    std::unique_ptr<browser> web = windowed ? make_system_browser() : make_recording_browser();

    ads_script ads_cfg;
    ads_cfg.interactive = windowed && !opt.autoplay;
    // Like a real consent service, the stand-in remembers the player's answer on the device,
    // so the form is shown once, not at every start.
    if (auto remembered = disk.read(consent_file);
        remembered && remembered->rfind("answered", 0) == 0)
        ads_cfg.consent_status = consent::obtained;
    ads_service ads(ads_cfg);
    text_dialog dialog;

    // Holds plain pointers to the locals above. They are declared before the game, so they are
    // destroyed after it and outlive its use of them.
    services svc;
    svc.sprites = &sprites;
    svc.fonts = &metrics;
    svc.sound = sound.get();
    svc.disk = &disk;
    svc.web = web.get();
    svc.ads = &ads;
    svc.dialog = &dialog;
    svc.settings = &settings;
    svc.overlays = {&dialog, &ads};
    svc.poll_dialog = [&](std::vector<dialog_result>& out) {
        auto r = dialog.take_results();
        out.insert(out.end(), r.begin(), r.end());
    };
    // Taking the events removes them from the ads service, so the closed consent form is noted on
    // disk here, on their way to the game.
    svc.poll_service = [&](std::vector<service_event>& out) {
        auto r = ads.take_events();
        for (const service_event& e : r)
            if (e.type == service_event_type::consent_form_closed)
                disk.write_atomic(consent_file, ads.consent_accepted() ? "answered=accept\n"
                                                                       : "answered=decline\n");
        out.insert(out.end(), r.begin(), r.end());
    };

    game_hooks hooks = c.hooks ? c.hooks(opt) : game_hooks{};
    game g(svc, hooks, opt.seed.value_or(rng::clock_seed()));
    g.start();

    script_player script(std::move(events));
    auto answer = [&](const std::string& text) { dialog.answer(text); };
    screenshot_job shot{opt.screenshot, opt.at_step};
    // A negative limit means none. A windowed run keeps that unless --steps is given; a headless
    // one gets the default, or with a script waits for the script's end.
    long long limit = opt.steps;
    if (limit < 0 && !windowed) limit = opt.script.empty() ? default_headless_steps : -1;
    // A script without events is finished from the start; without this line the run would stop
    // almost at once instead of lasting the default length.
    if (limit < 0 && !windowed && script.finished()) limit = default_headless_steps;
    // Without --steps, a headless run lasts at least until the screenshot it was asked for.
    const long long shot_step = opt.steps < 0 && !shot.path.empty() ? shot.at : -1;
    if (limit >= 0 && shot_step > limit) limit = shot_step;

    frame_pacer pacer;
    std::vector<raw_input> inputs;
    bool text_on = false;
    while (!g.ended()) {
        const long long s = g.step_count();
        // Tested before the screenshot, so a picture due exactly at the limit is left to the code
        // after the loop.
        if (limit >= 0 && s >= limit) break;
        // Step `at` has not been made yet: a picture at step 0 shows the game as it started.
        if (shot.at >= 0 && !shot.done && s == shot.at) {
            take_screenshot(g, sprites, fonts, shot.path);
            shot.done = true;
        }
        if (window && rest_out_of_sight(*window, g)) {
            pacer.restart();
            continue;
        }
        // Script, autoplay and window input all arrive before the step, so the step just below can
        // act on them.
        script.feed(g, s, answer);
        if (player) player->before_step(g);
        if (window) {
            inputs.clear();
            window->poll(inputs);
            for (const raw_input& in : inputs) g.queue_input(in);
            // The window is told only when the wish changes, not at every frame.
            if (dialog.wants_text_input() != text_on) {
                text_on = dialog.wants_text_input();
                window->text_input(text_on);
            }
        }
        g.step();
        sound->update();
        if (window) {
            g.draw(window->frame_renderer());
            window->present();
            pacer.wait_next();
        }
        // Sets the limit once the script has run out. With the count now at 41 the limit becomes
        // 42, leaving one more step; a screenshot asked for at 60 makes it 60.
        if (!windowed && limit < 0 && script.finished())
            limit = std::max(g.step_count() + 1, shot_step);
    }
    if (window) disk.write_atomic(window_place_file, format_window_place(window->place()));
    if (!shot.path.empty() && !shot.done) take_screenshot(g, sprites, fonts, shot.path);
    if (opt.dump) g.dump(std::cout);
    if (opt.dump_draw) {
        recording_renderer rec(metrics);
        g.draw(rec);
        rec.print(std::cout);
    }
    return 0;
}

// Works in two passes, since the page height is known only once every cell has its place.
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
        // A 32x32 sprite is drawn at 64x64, and one 800 wide at 400.
        double scale = std::max(s->width, s->height) <= 48 ? 2 : 1;
        if (s->width > 700) scale = 0.5;
        double fw = s->width * scale, frames = double(std::max<std::size_t>(1, s->frames.size()));
        // Of the 1584 usable units, a frame 64 wide takes 66 with its gap, so 24 fit in a row and
        // 30 frames need two rows. The minimum of 1 keeps a very wide frame from causing a
        // division by zero.
        double per_row = std::max(1.0, std::floor((page_w - 2 * pad) / (fw + 2)));
        double rows = std::ceil(frames / per_row);
        double w = std::max(std::min(frames, per_row) * (fw + 2),
                            m.text_width(font_id::stats_tiny, s->name) + 4);
        double h = label_h + rows * (s->height * scale + 2);
        // A cell that would cross the right margin starts a new row below the tallest cell of the
        // last one.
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
        // Must give the same count as the layout pass, or the frames would run out of their cell.
        int per_row = std::max(1, int(std::floor((page_w - 2 * pad) / fw)));
        for (std::size_t f = 0; f < c.s->frames.size(); ++f) {
            double fx = c.x + double(f % per_row) * fw;
            double fy = c.y + label_h + double(f / per_row) * (c.s->height * c.scale + 2);
            r->rect(fx, fy, fx + c.s->width * c.scale - 1, fy + c.s->height * c.scale - 1,
                    gradient::solid({60, 56, 70, 255}), 1, false);
            sprite_draw d;
            d.frame = int(f);
            // A sprite is placed by its origin, so the scaled origin is added to bring its top
            // left corner to fx, fy: an origin of 16 at scale 2 adds 32.
            d.x = fx + c.s->xorig * c.scale, d.y = fy + c.s->yorig * c.scale;
            d.xscale = d.yscale = c.scale;
            r->sprite(*c.s, d);
        }
    }
    r->end_frame();
    return r->save_png(path);
}

}  // namespace qv
