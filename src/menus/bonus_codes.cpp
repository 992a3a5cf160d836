/*
 * Turns a typed word into a reward through a table whose rows point at the store fields for the
 * flag and the prize, so redeeming needs no branch per code. The button works in three stages:
 * press opens the dialog and keeps its request id, on_dialog_result takes the matching answer, and
 * the next on_step redeems it.
 */
#include "menus/bonus_codes.h"

#include <cmath>

#include "platform/language.h"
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
    {"mulrex",        &s::code_mulrex,        &s::gems,             200, NN_("Rewarded %s Gems!", "Rewarded %s Gems!")},
    {"bronzewil",     &s::code_bronzewil,     &s::gems,             300, NN_("Rewarded %s Gems!", "Rewarded %s Gems!")},
    {"quasp",         &s::code_quasp,         &s::gems,             0,   NN_("Rewarded %s Gems!", "Rewarded %s Gems!")},
    {"ferngloam",     &s::code_ferngloam,     &s::have_luckyclover, 7,   NN_("+%s Lucky Clovers!", "+%s Lucky Clovers!")},
    {"thimbrack",     &s::code_thimbrack,     &s::seed_quickfruit,  10,  NN_("+%s Quick Fruit!", "+%s Quick Fruit!")},
    {"pewterhold",    &s::code_pewterhold,    &s::seed_carrot,      10,  NN_("Rewarded %s Carrots!", "Rewarded %s Carrots!")},
    {"vostm",         &s::code_vostm,         &s::seed_wisdomfruit, 10,  NN_("+%s Wisdom Berries!", "+%s Wisdom Berries!")},
    {"snarlpit",      &s::code_snarlpit,      &s::have_megapotion,  5,   NN_("+%s Mega Potions!", "+%s Mega Potions!")},
    {"gumbrow",       &s::code_gumbrow,       &s::have_mirror,      5,   NN_("+%s Mirrors!", "+%s Mirrors!")},
    {"wobblequintex", &s::code_wobblequintex, &s::gems,             500, NN_("Rewarded %s Gems!", "Rewarded %s Gems!")},
};
// clang-format on

constexpr double random_gems_max = 999;

// The random code's gems: a real in [0, 999) rounded up, never fewer than 1.
double draw_random_gems(game& g) {
    // Only a draw of exactly 0 needs the lower bound; 0.2 already rounds up to 1, and 998.5 gives
    // 999.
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
    // Checked before anything is drawn or paid, so a wrong or used word changes nothing in the
    // store.
    if (!c || st.*c->flag != 0) return 0;
    const double paid = c->amount > 0 ? c->amount : draw_random_gems(g);
    st.*c->flag = 1;
    // Gems from codes are a gift, not earned: the statistics' gems earned stay as they are.
    if (c->prize == &store_record::gems) {
        gift_gems(st, paid);
    } else {
        st.*c->prize += paid;  // an item or a seed
    }
    // The amount both picks the singular or plural wording and fills the %s.
    g.create<show_reward>(canvas_w / 2.0, canvas_h / 2.0).myReward =
        fill(trn(c->reward_one, c->reward_many, paid), {default_text(paid)});
    // Saved last, so the flag and the reward reach the save together.
    save_game(g);
    return paid;
}

void btn_code::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_code");
    myName = tr("Enter Code");
}

void btn_code::press() {
    if (text_dialog* d = g().svc().dialog) code = d->open(tr(prompt), "");
}

void btn_code::on_dialog_result(const dialog_result& r) {
    // Zero means no request was made yet; an answer to some other request is passed over.
    if (code == 0 || r.request_id != int(code)) return;
    // A cancelled or empty answer leaves tried_ alone, so the text from an earlier answer is not
    // tried again.
    if (r.status != dialog_status::ok || r.text.empty()) return;
    myResult = r.text;
    tried_ = false;
}

void btn_code::on_step() {
    def_button::on_step();
    if (tried_ || myResult.empty()) return;
    // Set before redeeming and whatever the outcome, so a wrong word is looked up once and not on
    // every step.
    tried_ = true;
    // A wrong or used word returns 0 and leaves the last paid amount in reward.
    if (const double paid = redeem_bonus_code(g(), myResult); paid > 0) reward = paid;
}

void register_bonus_codes(kind_registry& k) {
    k.add<btn_code, def_button>("btn_code");
}

}  // namespace qv
