#include "content.h"

#include <iostream>

#include "autoplay/autoplay.h"
#include "menus/ads.h"
#include "platform/notice.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "run/register.h"
#include "run/rooms.h"
#include "state/dev_mode.h"
#include "state/fields.h"
#include "state/save.h"
#include "state/save_start.h"

namespace qv {

namespace {
void register_rooms() {
    register_run_rooms();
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
}

void game_start(game& g, const options& opt, bool first_start) {
    g.random().seed(opt.seed ? *opt.seed : rng::clock_seed());
    ads_init_interstitial(g);  // when the state record is made
    ads_init(g);
    // The sound groups are the audio facility's two gain groups, ready from the start.
    start_store(g.store());
    if (!opt.headless) keep_screen_awake();
    // Until the title exists, the game loads the save as the title would and starts the run.
    if (g.svc().disk) {
        for (const save_news& news : open_save(g.store(), *g.svc().disk)) {
            std::cerr << "quillvale: " << news.log << '\n';
            if (g.svc().notices) g.svc().notices->post(news.screen);
        }
    }
    g.goto_room(first_start && !opt.room.empty() ? opt.room : "rm_maingame");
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
        h.global_step = [](game& g) {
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
