// What the fuzz targets share: a check that stops the run, the number of lines of a text, and
// the program's headless game (its sprites, silent sound, a recording browser, the advert
// service, the text dialog and the notices), started without a save folder: the save's text
// is loaded where the title would load it, before the first room is built.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "assets/sprite_bank.h"
#include "content.h"
#include "platform/backend.h"
#include "platform/recording_renderer.h"
#include "runtime/game.h"
#include "services/ads_service.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "state/save.h"

namespace qv_fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

inline int lines_in(std::string_view text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n + 1;
}

inline const qv::sprite_bank& sprites() {
    static const auto bank = [] {
        auto b = std::make_unique<qv::sprite_bank>();
        qv::build_all_sprites(*b);
        return b;
    }();
    return *bank;
}

inline qv::estimated_metrics& fonts() {
    static qv::estimated_metrics metrics;
    return metrics;
}

// The services of one headless game; `svc` may be added to (a clipboard) before the game starts.
struct headless_kit {
    std::unique_ptr<qv::audio> sound = qv::make_silent_audio();
    std::unique_ptr<qv::browser> web = qv::make_recording_browser();
    qv::ads_service ads;
    qv::text_dialog dialog;
    qv::notice_board notices;
    qv::services svc;

    explicit headless_kit(const qv::ads_script& ads_cfg) : ads(ads_cfg) {
        qv::register_content();
        svc.sprites = &sprites();
        svc.fonts = &fonts();
        svc.sound = sound.get();
        svc.web = web.get();
        svc.ads = &ads;
        svc.dialog = &dialog;
        svc.notices = &notices;
        svc.overlays = {&dialog, &ads, &notices};
    }

    // The game as the program starts it with these options, `save` loaded over the defaults.
    std::unique_ptr<qv::game> start(const qv::options& opt, std::uint64_t seed, std::string save) {
        qv::game_hooks hooks = qv::game_content().hooks(opt);
        auto begin = hooks.game_start;
        hooks.game_start = [begin, save = std::move(save)](qv::game& g) {
            begin(g);
            qv::load_game_from_text(g.store(), save);
        };
        auto g = std::make_unique<qv::game>(svc, hooks, seed);
        g->start();
        return g;
    }
};

}  // namespace qv_fuzz
