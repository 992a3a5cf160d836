// Feeds arbitrary bytes to the save loader, as if they were the save file on disk: the INI reader
// and the table-driven load must neither crash nor leave a field that is not a number (the
// infinities a save keeps for values grown past the largest double are read back as such).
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

#include "app/cli.h"
#include "assets/sprite_bank.h"
#include "autoplay/autoplay.h"
#include "content.h"
#include "fuzz_kit.h"
#include "platform/backend.h"
#include "platform/ini.h"
#include "platform/recording_renderer.h"
#include "runtime/game.h"
#include "services/ads_service.h"
#include "services/notice.h"
#include "services/text_dialog.h"
#include "state/fields.h"
#include "state/save.h"

namespace {

constexpr long long play_steps = 300;
constexpr long long draw_every = 50;

void check_load(std::string_view text) {
    qv::store_record s;
    qv::load_game_from_text(s, text);
    for (const qv::save_slot& slot : qv::save_slots()) {
        if (std::isnan(qv::slot_value(s, slot))) std::abort();
    }
    // What was loaded must save and load back to itself.
    const std::string saved = qv::save_game_text(s);
    qv::store_record again;
    qv::load_game_from_text(again, saved);
    if (qv::save_game_text(again) != saved) std::abort();
    (void)qv::parse_ini(text);
}

// The program's headless start-up straight into a run (as --room rm_maingame), without a save
// folder: the bytes are loaded over the defaults where the save would be, before the first
// room is built.
void play_on(std::string_view text) {
    qv::ads_script quiet;
    quiet.interactive = false;
    qv_fuzz::headless_kit kit(quiet);
    qv::options opt;
    opt.headless = true;
    opt.seed = 1;
    opt.room = "rm_maingame";
    auto game = kit.start(opt, 1, std::string{text});
    qv::game& g = *game;
    auto player = qv::make_autoplay(opt);
    qv::recording_renderer frame(qv_fuzz::fonts());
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
