#include "content.h"

#include <iostream>

#include "autoplay/autoplay.h"
#include "menus/ads.h"
#include "menus/save_transfer.h"
#include "menus/screens.h"
#include "menus/settings.h"
#include "platform/backend.h"
#include "records/challenges.h"
#include "run/pause_menu.h"
#include "run/resume.h"
#include "run/rooms.h"
#include "run/story.h"
#include "run/title.h"
#include "runtime/game.h"
#include "shared/game_save.h"
#include "shared/register.h"
#include "shared/run_controller.h"
#include "state/access.h"
#include "state/dev_mode.h"
#include "state/fields.h"
#include "state/save.h"
#include "storage/settings.h"
#include "storage/storage.h"

namespace qv {

namespace {
void register_rooms() {
    register_title_rooms();
    register_story_room();
    register_resume_room();
    register_run_rooms();
    register_menu_rooms();
}
}  // namespace

void register_content() {
    static bool done = false;
    if (done) return;
    done = true;
    register_rooms();
    register_run(kinds());
    register_combat(kinds());
    register_upgrades(kinds());
    register_items(kinds());
    register_pause_menu(kinds());
    register_records(kinds());
    register_settings(kinds());
    register_farm(kinds());
    register_meta(kinds());
    register_save_transfer(kinds());
    register_menus(kinds());  // last: a home menu button a feature brings itself takes its place
}

void game_start(game& g, const options& opt, bool first_start) {
    // The advert unit is set up as the state record is made, before anything else starts.
    ads_init_interstitial(g);
    g.random().seed(opt.seed ? *opt.seed : rng::clock_seed());
    ads_init(g);  // the service, then the request for consent; nothing waits for the answer
    // The sound groups are the audio facility's two gain groups, ready from the start.
    start_store(g.store());
    // How the game is shown comes from its own file, before the first screen is drawn.
    if (g.svc().disk) g.access() = load_access(*g.svc().disk);
    if (!opt.headless) keep_screen_awake();
    // Every start and restart opens the title, which loads the save; --room loads it as the
    // title would and goes straight to the room asked for.
    if (first_start && !opt.room.empty()) {
        load_for_title(g);
        // As on the title, a run that has already ended is no run to go on with.
        if (run_has_ended(g.store())) reset_run(g.store());
        g.goto_room(opt.room);
        return;
    }
    g.goto_room("rm_title");
}

content game_content() {
    content c;
    c.hooks = [](const options& opt) {
        game_hooks h;
        auto first = std::make_shared<bool>(true);
        h.game_start = [opt, first](game& g) {
            game_start(g, opt, *first);
            *first = false;
        };
        // The screen is kept awake while a run plays, and may sleep while it is paused, over
        // or left for the menus.
        auto playing = std::make_shared<bool>(false);
        h.global_step = [headless = opt.headless, playing](game& g) {
            if (const bool now = !play_halted(g); !headless && now != *playing) {
                *playing = now;
                screen_awake_for_play(now);
            }
            const release_settings* rs = g.svc().settings;
            std::string key = rs ? rs->developer_key : "f9";
            double hold = rs ? rs->developer_hold_steps : dev_hold_default;
            dev_mode_step(g.store(), g.key_held(key), g.key_held("g"), hold);
        };
        h.service = [](game& g, const service_event& e) { consent_request_async(g, e); };
        h.dump_state = [](const game& g, std::ostream& out) { dump_store(g.store(), out); };
        return h;
    };
    c.autoplay = [](const options& opt) { return make_autoplay(opt); };
    c.save_text = [](const game& g) { return save_game_text(g.store()); };
    c.save_file = std::string{save_file_name};
    return c;
}

}  // namespace qv
