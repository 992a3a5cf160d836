// Feeds arbitrary bytes to the save loader, as if they were the save file on disk: the INI reader
// and the table-driven load must neither crash nor leave a field that is not a finite number.
// Then the game plays a few hundred steps on what was loaded, the built-in player at the
// controls, so a loaded value that drives a loop, an index or a conversion to an integer
// without a bound shows up here (as undefined behaviour, or as a run that takes for ever).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "assets/sprite_bank.h"
#include "autoplay/autoplay.h"
#include "content.h"
#include "platform/ads_service.h"
#include "platform/backend.h"
#include "platform/cli.h"
#include "platform/game.h"
#include "platform/ini.h"
#include "platform/notice.h"
#include "platform/recording_renderer.h"
#include "platform/text_dialog.h"
#include "state/fields.h"
#include "state/save.h"

namespace {

constexpr long long play_steps = 300;
constexpr long long draw_every = 50;

void check_load(std::string_view text) {
    qv::store_record s;
    qv::load_game_from_text(s, text);
    for (const qv::save_slot& slot : qv::save_slots()) {
        if (!std::isfinite(qv::slot_value(s, slot))) std::abort();
    }
    // What was loaded must save and load back to itself.
    const std::string saved = qv::save_game_text(s);
    qv::store_record again;
    qv::load_game_from_text(again, saved);
    if (qv::save_game_text(again) != saved) std::abort();
    (void)qv::parse_ini(text);
}

const qv::sprite_bank& sprites() {
    static const auto bank = [] {
        auto b = std::make_unique<qv::sprite_bank>();
        qv::build_all_sprites(*b);
        return b;
    }();
    return *bank;
}

// The program's headless start-up straight into a run (as --room rm_maingame), without a save
// folder: the bytes are loaded over the defaults where the save would be, before the first
// room is built.
void play_on(std::string_view text) {
    qv::register_content();
    static qv::estimated_metrics fonts;
    auto sound = qv::make_silent_audio();
    auto web = qv::make_recording_browser();
    qv::ads_script quiet;
    quiet.interactive = false;
    qv::ads_service ads(quiet);
    qv::text_dialog dialog;
    qv::notice_board notices;
    qv::services svc;
    svc.sprites = &sprites();
    svc.fonts = &fonts;
    svc.sound = sound.get();
    svc.web = web.get();
    svc.ads = &ads;
    svc.dialog = &dialog;
    svc.notices = &notices;
    svc.overlays = {&dialog, &ads, &notices};
    qv::options opt;
    opt.headless = true;
    opt.seed = 1;
    opt.room = "rm_maingame";
    qv::game_hooks hooks = qv::game_content().hooks(opt);
    auto start = hooks.game_start;
    const std::string bytes{text};
    hooks.game_start = [start, bytes](qv::game& g) {
        start(g);
        qv::load_game_from_text(g.store(), bytes);
    };
    qv::game g(svc, hooks, 1);
    g.start();
    auto player = qv::make_autoplay(opt);
    qv::recording_renderer frame(fonts);
    for (long long i = 0; i < play_steps && !g.ended(); ++i) {
        player->before_step(g);
        g.step();
        if (i % draw_every == 0) g.draw(frame);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    check_load(text);
    play_on(text);
    return 0;
}
