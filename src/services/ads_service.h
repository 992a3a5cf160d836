// The game's local stand-in for the advertising and consent services: every request answers
// later through service events, the consent form and the interstitial are full-screen modals
// of our own. It contacts no network, shows no third-party advert and stores nothing.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/overlay.h"
#include "platform/overlay_draw.h"
#include "platform/services.h"

namespace qv {

// Consent status values as the consent service reports them.
namespace consent {
inline constexpr int unknown = 0;       // no update has answered yet
inline constexpr int not_required = 1;  // the player's region needs no form
inline constexpr int required = 2;      // the form must be shown
inline constexpr int obtained = 3;      // the player has answered the form
}  // namespace consent

// How the stand-in behaves: the whole run is decided here, so tests and headless runs are
// reproducible.
struct ads_script {
    // True: the player answers the modals. False (headless, autoplay): every modal closes by
    // itself after auto_close_steps steps (0: at the next step) so nothing waits on a finger.
    bool interactive = true;
    bool ads_fill = true;                    // a load request finds an advert
    int load_delay_steps = 90;               // steps until a load request answers
    int consent_status = consent::required;  // what an update reports (0..3)
    bool consent_update_fails = false;
    bool form_fails = false;
    int consent_delay_steps = 30;  // steps until a consent update or form load answers
    int close_delay_steps = 180;   // the advert's close button appears after this countdown
    int auto_close_steps = 0;
    bool auto_accept = true;  // the answer a self-closing consent form gives
};

class ads_service : public overlay {
  public:
    explicit ads_service(ads_script script = {});

    // Advertising.
    void init();
    void set_interstitial_unit(std::string id);
    // Answers interstitial_loaded or interstitial_load_failed after load_delay_steps. A request
    // while one is on its way joins it; a request while an advert is ready answers loaded at
    // the next step. Without init() or a unit id it fails.
    void load_interstitial();
    bool interstitial_loaded() const { return ad_ready_; }
    // Opens the house advert; it is used up at once, so a new load is needed for the next one.
    // Does nothing when no advert is loaded. Asked for while the consent form is up, the
    // advert follows when the form closes (and the form likewise follows an open advert).
    void show_interstitial();

    // Consent. `mode` is the request mode the game passes along; the stand-in keeps it for
    // inspection and answers every mode alike.
    void consent_request_update(int mode);
    int consent_status() const { return status_; }
    void consent_load_form();
    // Opens the consent form when one is loaded; closing it sets the status to obtained.
    void consent_show_form();
    // The player's answer to the last form shown: true after "Accept", false otherwise.
    bool consent_accepted() const { return accepted_; }
    int consent_mode() const { return mode_; }

    // Callbacks that have come due, oldest first.
    std::vector<service_event> take_events();

    // The modal screens.
    bool active() const override { return screen_ != screen::none; }
    void step() override;
    void draw(renderer& r) const override;
    void press(double x, double y) override;
    void release(double x, double y) override;
    void key(std::string_view name) override;

    // Steps left before the advert's close button appears (0 once it shows).
    int close_countdown() const { return countdown_; }
    // Where the modal's controls are, for the runtime's scripts and for tests.
    ui_box accept_box() const;
    ui_box decline_box() const;
    ui_box close_box() const;
    const std::string& interstitial_unit() const { return unit_; }

  private:
    enum class screen { none, consent_form, interstitial };
    enum class job { consent_update, form_load, ad_load, ad_still_ready };
    struct pending {
        long long due = 0;
        job what = job::ad_load;
    };

    void post(job what, int delay);
    void finish(job what);
    void emit(service_event_type t) { ready_.push_back({t}); }
    void open_form();
    void open_ad();
    void close_form(bool accept);
    void close_ad();
    int target_at(double x, double y) const;

    ads_script script_;
    std::string unit_;
    bool initialised_ = false;
    long long now_ = 0;
    std::deque<pending> pending_;
    std::vector<service_event> ready_;

    bool ad_ready_ = false, ad_loading_ = false;
    bool form_ready_ = false;
    int status_ = consent::unknown;
    int mode_ = -1;
    bool accepted_ = false;
    bool form_waiting_ = false, ad_waiting_ = false;

    screen screen_ = screen::none;
    int countdown_ = 0;  // steps until the advert can be closed
    int auto_left_ = 0;  // headless: steps until the modal closes itself
    tap_tracker taps_;
};

}  // namespace qv
