// The buttons that open an outside page in the system browser: the game's store page (to rate
// it), the community chat, which pays a one-time gem bonus, and the privacy policy. Every
// address is a setting of the release.
#pragma once

#include "ui/button.h"

namespace qv {

class game;
class kind_registry;

// Opens the game's privacy policy page.
void open_privacy_policy(game& g);

class btn_rategame : public def_button {
  public:
    void on_create() override;
    bool draws_late() const override { return true; }
    void press() override;
};

class btn_privacypolicy : public def_button {
  public:
    void on_create() override;
    bool draws_late() const override { return true; }
    void press() override;
};

// Only its own picture, with "+250 Gems!" beside it until the bonus has been paid. No click and
// no flash: the browser opening is the answer.
class btn_discord : public def_button {
  public:
    static constexpr double bonus_gems = 250;

    void on_create() override;
    bool clicks() const override { return false; }
    bool flashes() const override { return false; }
    bool draws_scheme() const override { return false; }
    void press() override;
    void draw_label(renderer& r) override;
};

// Where the link buttons stand: the community chat on the home menu, by the emblem, where its
// gem note catches the eye; the code, rating and privacy policy on the settings screen, in a
// row between the settings and Erase Progress and at the foot beside Home.
namespace link_layout {
constexpr double discord_x = 60, discord_y = 104;
constexpr double code_x = 125, rate_x = 355, links_y = 304;
constexpr double privacy_x = 355, privacy_y = 756;
}  // namespace link_layout

void register_outside_links(kind_registry& k);

}  // namespace qv
