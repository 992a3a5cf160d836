#include "menus/btn_brackmoor_ad.h"

#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "storage/settings.h"

namespace qv {

void btn_brackmoor_ad::on_create() {
    def_button::on_create();
    if (store().total_runs < runs_before_shown) {
        destroy();
        return;
    }
    set_sprite("spr_btn_brackmoor_ad");
}

void btn_brackmoor_ad::press() {
    // The page is the release's setting; the browser refuses anything but a web address.
    const release_settings* rs = g().svc().settings;
    if (rs && g().svc().web) g().svc().web->open_url(rs->other_game_page);
}

}  // namespace qv
