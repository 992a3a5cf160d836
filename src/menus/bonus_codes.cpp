#include "menus/bonus_codes.h"

#include <cmath>

#include "runtime/game.h"
#include "runtime/kinds.h"
#include "services/text_dialog.h"
#include "shared/game_save.h"
#include "state/economy.h"
#include "state/numbers.h"
#include "ui/floating_texts.h"

namespace qv {

namespace {

using s = store_record;

// clang-format off
constexpr bonus_code codes[] = {
    {"mulrex",        &s::code_mulrex,        &s::gems,             200, "Rewarded ", " Gems!"          },
    {"bronzewil",     &s::code_bronzewil,     &s::gems,             300, "Rewarded ", " Gems!"          },
    {"quasp",         &s::code_quasp,         &s::gems,             0,   "Rewarded ", " Gems!"          },
    {"ferngloam",     &s::code_ferngloam,     &s::have_luckyclover, 7,   "+",         " Lucky Clovers!" },
    {"thimbrack",     &s::code_thimbrack,     &s::seed_quickfruit,  10,  "+",         " Quick Fruit!"   },
    {"pewterhold",    &s::code_pewterhold,    &s::seed_carrot,      10,  "Rewarded ", " Carrots!"       },
    {"vostm",         &s::code_vostm,         &s::seed_wisdomfruit, 10,  "+",         " Wisdom Berries!"},
    {"snarlpit",      &s::code_snarlpit,      &s::have_megapotion,  5,   "+",         " Mega Potions!"  },
    {"gumbrow",       &s::code_gumbrow,       &s::have_mirror,      5,   "+",         " Mirrors!"       },
    {"wobblequintex", &s::code_wobblequintex, &s::gems,             500, "Rewarded ", " Gems!"          },
};
// clang-format on

constexpr double random_gems_max = 999;

// The random code's gems: a real in [0, 999) rounded up, never fewer than 1.
double draw_random_gems(game& g) {
    return std::max(1.0, std::ceil(g.random().real(0, random_gems_max)));
}

}  // namespace

std::span<const bonus_code> bonus_codes() {
    return codes;
}

const bonus_code* find_bonus_code(std::string_view text) {
    for (const bonus_code& c : codes)
        if (text == c.word) return &c;
    return nullptr;
}

double redeem_bonus_code(game& g, std::string_view text) {
    const bonus_code* c = find_bonus_code(text);
    store_record& st = g.store();
    if (!c || st.*c->flag != 0) return 0;
    const double paid = c->amount > 0 ? c->amount : draw_random_gems(g);
    st.*c->flag = 1;
    // Gems from codes are a gift, not earned: the statistics' gems earned stay as they are.
    if (c->prize == &store_record::gems) {
        gift_gems(st, paid);
    } else {
        st.*c->prize += paid;  // an item or a seed
    }
    g.create<show_reward>(canvas_w / 2.0, canvas_h / 2.0).myReward =
        c->before + default_text(paid) + c->after;
    save_game(g);
    return paid;
}

void btn_code::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_code");
    myName = "Enter Code";
}

void btn_code::press() {
    if (text_dialog* d = g().svc().dialog) code = d->open(prompt, "");
}

void btn_code::on_dialog_result(const dialog_result& r) {
    if (code == 0 || r.request_id != int(code)) return;
    if (r.status != dialog_status::ok || r.text.empty()) return;
    myResult = r.text;
    tried_ = false;
}

void btn_code::on_step() {
    def_button::on_step();
    if (tried_ || myResult.empty()) return;
    tried_ = true;
    if (const double paid = redeem_bonus_code(g(), myResult); paid > 0) reward = paid;
}

void register_bonus_codes(kind_registry& k) {
    k.add<btn_code, def_button>("btn_code");
}

}  // namespace qv
