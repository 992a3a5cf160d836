// Bonus codes: words the player types into the text dialog, each paying a fixed reward once
// per save. The words are no secret (the rating request prints one, and each word names its
// flag in the save), so they stand here with their rewards.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/language.h"
#include "runtime/store.h"
#include "ui/button.h"

namespace qv {

class game;
class kind_registry;

struct bonus_code {
    const char* word;
    double store_record::*flag;  // 1 once redeemed
    double store_record::*prize;
    double amount;  // 0: a random number of gems from 1 to 999
    // What the reward banner says, %s the amount: one form for 1, one for the rest.
    const char* reward_one;
    const char* reward_many;
};

std::span<const bonus_code> bonus_codes();

// The code a text names exactly (letter case and blanks included), or null.
const bonus_code* find_bonus_code(std::string_view text);

// Redeems `text` when it names a code not yet redeemed in this save: the reward, the flag,
// the reward banner and a save. Returns what was paid, 0 for a wrong or used code (which
// shows nothing).
double redeem_bonus_code(game& g, std::string_view text);

class btn_code : public def_button {
  public:
    static constexpr const char* prompt = N_("Enter bonus code.");

    double code = 0;  // the id of the dialog request this button is waiting for
    std::string myResult;
    double reward = 0;

    void on_create() override;
    void on_step() override;
    void on_dialog_result(const dialog_result& r) override;
    bool draws_late() const override { return true; }
    void press() override;

  private:
    // An accepted text is tried once, so erasing progress with it still shown cannot pay the
    // same code a second time.
    bool tried_ = true;
};

void register_bonus_codes(kind_registry& k);

}  // namespace qv
