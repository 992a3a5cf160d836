#include "menus/ad_chests.h"

#include "menus/ads.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "shared/run_controller.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/button.h"
#include "ui/floating_texts.h"
#include "upgrades/close_menus.h"

namespace qv {

double gold_chest_reward(double day) {
    if (day >= 100) return day * 150;
    if (day >= 50) return day * 75;
    return day * 40;
}

// ---- every chest ----

void advert_chest::set_up(const char* sprite_name) {
    ad_load_interstitial(g());
    set_sprite(sprite_name);
    image_speed = 0;
    touchable = true;
}

bool advert_chest::can_claim() {
    return ad_interstitial_loaded(g());
}

void advert_chest::on_tap() {
    if (!can_claim()) return;
    ad_show_interstitial(g());
    const std::string banner = pay();
    g().create<show_reward>(x, y - 40).myReward = banner;
    destroy();
}

// ---- the gem chests ----

void gem_chest::on_step() {
    const bool ready = ad_interstitial_loaded(g());
    // Waiting, it asks again: another chest may have taken the advert it was shown for, and
    // no one else would ask for the next (a request already on its way is not repeated).
    if (!ready) ad_load_interstitial(g());
    image_alpha = ready ? 1 : 0;
}

void gem_chest::on_late_draw(renderer& r) {
    if (image_alpha > 0) draw_self(r);
}

std::string gem_chest::pay() {
    store_record& s = store();
    earn_gems(s, myReward);
    save_game(g());
    return fill(trn("Rewarded %s Gems!", "Rewarded %s Gems!", myReward), {default_text(myReward)});
}

void chest_gems::on_create() {
    set_up("spr_chest_gems");
    depth = button_depth;
    myReward = 50 + store().ads_watched;
    gem_chest::on_step();
}

void chest_gems::on_step() {
    // It belongs to the shop, which closes for good when the run ends.
    if (run_over(g())) {
        destroy();
        return;
    }
    gem_chest::on_step();
}

// ---- the gold chest ----

void chest_coins::on_create() {
    set_up("spr_chest_coins");
    depth = -y;
    myReward = gold_chest_reward(store().current_stage);
    if (!ad_interstitial_loaded(g())) destroy();
}

bool chest_coins::can_claim() {
    if (play_halted(g())) return false;
    if (advert_chest::can_claim()) return true;
    // Its advert went to another chest: a touch asks for the next one, so the chest works
    // again once that has loaded.
    ad_load_interstitial(g());
    return false;
}

std::string chest_coins::pay() {
    store_record& s = store();
    earn_gold(s, myReward);
    return fill(tr("Rewarded %s Gold!"), {default_text(myReward)});
}

// ---- the offer of one visit ----

void gold_chest_offer::on_step() {
    if (offered || play_halted(g()) || shop_open(g())) return;
    if (ad_interstitial_loaded(g())) {
        g().create<chest_coins>(gold_chest_spot::x, gold_chest_spot::y);
        offered = true;
    } else if (!asked) {
        ad_load_interstitial(g());
        asked = true;
    }
}

}  // namespace qv
