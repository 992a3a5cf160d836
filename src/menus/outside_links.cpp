#include "menus/outside_links.h"

#include <string>

#include "menus/bonus_codes.h"
#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "storage/settings.h"
#include "ui/draw_text.h"
#include "ui/floating_texts.h"

namespace qv {

namespace {

// The page a setting of the release names; the browser refuses anything but a web address.
void open_page(game& g, std::string release_settings::*page) {
    const release_settings* rs = g.svc().settings;
    // Without settings or a browser service the press opens nothing and goes on quietly.
    if (rs && g.svc().web) g.svc().web->open_url(rs->*page);
}

}  // namespace

void open_privacy_policy(game& g) {
    open_page(g, &release_settings::privacy_policy_page);
}

void btn_rategame::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_rategame");
    myName = tr("Rate Game");
}

void btn_rategame::press() {
    open_page(g(), &release_settings::store_page);
}

void btn_privacypolicy::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_privacypolicy");
    myName = tr("Privacy Policy");
}

void btn_privacypolicy::press() {
    open_privacy_policy(g());
}

void btn_discord::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_discord");
}

void btn_discord::press() {
    store_record& st = store();
    if (st.bonus_discord == 0) {
        st.bonus_discord = 1;
        // A gift like the codes' gems: not counted as gems earned. Saved with the next save.
        gift_gems(st, bonus_gems);
        g().create<show_reward>(canvas_w / 2.0, canvas_h / 2.0).myReward = fill(
            trn("Rewarded %s Gems!", "Rewarded %s Gems!", bonus_gems), {default_text(bonus_gems)});
    }
    open_page(g(), &release_settings::community_page);
}

void btn_discord::draw_label(renderer& r) {
    if (store().bonus_discord != 0) return;
    // Under the button at the screen's edge: a longer word than English's moves in to stay whole.
    const char* bonus = tr("+250 Gems!");
    const double at = kept_in_field(r, x, bonus, font_id::buttons, halign::center);
    draw_text_shadowed(r, at, y + rect_h() / 2 + 14, bonus,
                       centred_text(font_id::buttons, colours::yellow, colours::yellow));
}

void register_outside_links(kind_registry& k) {
    k.add<btn_rategame, def_button>("btn_rategame");
    k.add<btn_privacypolicy, def_button>("btn_privacypolicy");
    k.add<btn_discord, def_button>("btn_discord");
    namespace ll = link_layout;
    add_screen_filler("rm_menu_home",
                      [](game& g) { g.create<btn_discord>(ll::discord_x, ll::discord_y); });
    // The code button is placed here, but its kind is added by register_bonus_codes;
    // register_menus calls both.
    add_screen_filler("rm_menu_settings", [](game& g) {
        g.create<btn_code>(ll::code_x, ll::links_y);
        g.create<btn_rategame>(ll::rate_x, ll::links_y);
        g.create<btn_privacypolicy>(ll::privacy_x, ll::privacy_y);
    });
}

}  // namespace qv
