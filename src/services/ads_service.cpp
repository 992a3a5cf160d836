// The advertising and consent stand-in: a queue of answers that come due after their delays,
// and the two modal screens it draws itself (consent form, house advert). Nothing leaves the
// device and nothing is remembered between starts.
#include "services/ads_service.h"

#include "platform/language.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace qv {

namespace {

// Ids that target_at() returns and that press(), release() and draw() compare against. They start
// at 0 because -1 means no target.
constexpr int target_accept = 0, target_decline = 1, target_close = 2;

// The consent form's panel and the advert's card.
constexpr ui_box form_panel{30, 200, 450, 590};
constexpr ui_box ad_card{40, 150, 440, 650};

// A five-pointed star outline centred on (x, y).
void star(renderer& r, double x, double y, double outer, rgba c) {
    // Ten rim points lie 36 degrees apart, starting at -pi/2, which is straight up because y grows
    // downwards. Even points sit at the outer radius and odd ones at 0.45 of it, so an outer of 26
    // puts the inner corners at 11.7.
    constexpr double pi = 3.14159265358979323846;
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        double rad = (i % 2 == 0) ? outer : outer * 0.45;
        double a = -pi / 2 + i * pi / 5;
        px[i] = x + rad * std::cos(a);
        py[i] = y + rad * std::sin(a);
    }
    // Each rim edge gets five spokes at t = 0, 0.25, 0.5, 0.75 and 1. The index j wraps with % 10
    // so that the last edge joins point 9 back to point 0.
    for (int i = 0; i < 10; ++i) {
        // Spokes from the centre fill the star; the rim gives it a clean edge.
        for (int k = 0; k <= 4; ++k) {
            double t = k / 4.0;
            int j = (i + 1) % 10;
            r.line(x, y, px[i] + (px[j] - px[i]) * t, py[i] + (py[j] - py[i]) * t, c, 1.0, 3);
        }
    }
    for (int i = 0; i < 10; ++i) {
        int j = (i + 1) % 10;
        r.line(px[i], py[i], px[j], py[j], {200, 120, 0, 255}, 1.0, 2);
    }
}

}  // namespace

// Negative script values are raised to 0 here, so the countdown tests elsewhere can rely on values
// that start at zero or above and run down to exactly 0.
ads_service::ads_service(ads_script script) : script_(script) {
    script_.load_delay_steps = std::max(0, script_.load_delay_steps);
    script_.consent_delay_steps = std::max(0, script_.consent_delay_steps);
    script_.close_delay_steps = std::max(0, script_.close_delay_steps);
    script_.auto_close_steps = std::max(0, script_.auto_close_steps);
}

// The flag is read when an answer comes due, not when it is asked for, so init() still counts if
// it runs after a request but before its delay is over.
void ads_service::init() {
    initialised_ = true;
}

void ads_service::set_interstitial_unit(std::string id) {
    unit_ = std::move(id);
}

// Keeps pending_ sorted by due step, which step() relies on when it looks only at the front. With
// now_ at 10, a delay of 0 gives due 11 and a delay of 5 gives due 15.
void ads_service::post(job what, int delay) {
    // A zero delay still answers at the next step: callers never get an answer inside the call.
    pending p{now_ + std::max(1, delay), what};
    // upper_bound lands after entries with the same due step, so answers due together come out in
    // the order they were asked for.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), p.due,
                               [](long long due, const pending& q) { return due < q.due; });
    pending_.insert(at, p);
}

// At most one load runs at a time. A call made during a load posts nothing, and the answer already
// under way serves both.
void ads_service::load_interstitial() {
    if (ad_loading_) return;
    if (ad_ready_) {
        // An advert is already held, so only the answer is posted; finish() checks again whether
        // the advert is still there when it comes due.
        post(job::ad_still_ready, 1);
        return;
    }
    ad_loading_ = true;
    post(job::ad_load, script_.load_delay_steps);
}

// Does nothing, and emits nothing, without a loaded advert or while one is open or waiting.
void ads_service::show_interstitial() {
    if (!ad_ready_ || screen_ == screen::interstitial || ad_waiting_) return;
    // The advert is spent as soon as it is accepted for showing, even if it must wait, so the next
    // show needs a new load.
    ad_ready_ = false;
    if (active()) {
        ad_waiting_ = true;  // opens as soon as the consent form is answered
        return;
    }
    open_ad();
}

void ads_service::open_ad() {
    ad_waiting_ = false;
    screen_ = screen::interstitial;
    countdown_ = script_.close_delay_steps;
    auto_left_ = script_.auto_close_steps;
    // Drops any touch begun on the previous screen, so that it cannot carry over to this one.
    taps_.clear();
}

void ads_service::consent_request_update(int mode) {
    mode_ = mode;
    post(job::consent_update, script_.consent_delay_steps);
}

void ads_service::consent_load_form() {
    post(job::form_load, script_.consent_delay_steps);
}

// Mirrors show_interstitial(): a loaded form is good for one showing, and a call without one is
// ignored.
void ads_service::consent_show_form() {
    if (!form_ready_ || screen_ == screen::consent_form || form_waiting_) return;
    form_ready_ = false;
    if (active()) {
        form_waiting_ = true;  // opens as soon as the advert is closed
        return;
    }
    open_form();
}

void ads_service::open_form() {
    form_waiting_ = false;
    screen_ = screen::consent_form;
    auto_left_ = script_.auto_close_steps;
    taps_.clear();
}

// Outcomes are decided from the state at the due step. Jobs posted from here are due at least one
// step later, so they never run in the same pass of step().
void ads_service::finish(job what) {
    switch (what) {
        case job::consent_update:
            // The consent service must be initialised first, as the real kind insists.
            if (script_.consent_update_fails || !initialised_) {
                emit(service_event_type::consent_info_update_failed);
            } else {
                // Once the player has answered, the answer stands for the rest of the session.
                if (status_ != consent::obtained) {
                    // A script value outside the range from unknown to obtained is pulled to the
                    // nearer end. A failed update leaves status_ as it was.
                    status_ =
                        std::clamp(script_.consent_status, consent::unknown, consent::obtained);
                }
                emit(service_event_type::consent_info_updated);
            }
            break;
        case job::form_load:
            // A form needs a known status, so an update has to succeed first. Both jobs share the
            // same delay, so asking for the update and then the form in one step works: they come
            // due together and run in that order.
            if (script_.form_fails || status_ == consent::unknown) {
                emit(service_event_type::consent_form_load_failed);
            } else {
                form_ready_ = true;
                emit(service_event_type::consent_form_loaded);
            }
            break;
        case job::ad_still_ready:
            // Shown in the meantime: the request becomes a real load with its full delay.
            if (ad_ready_) {
                emit(service_event_type::interstitial_loaded);
            } else {
                // If another load has started since, this call returns at once and that load gives
                // the answer.
                load_interstitial();
            }
            break;
        case job::ad_load:
            // Cleared before the outcome is known, so a failed load can be asked for again.
            ad_loading_ = false;
            if (script_.ads_fill && initialised_ && !unit_.empty()) {
                ad_ready_ = true;
                emit(service_event_type::interstitial_loaded);
            } else {
                emit(service_event_type::interstitial_load_failed);
            }
            break;
    }
}

// Advances the clock by one step. Due answers are handled first, then the advert's countdown, then
// the automatic closing.
void ads_service::step() {
    ++now_;
    while (!pending_.empty() && pending_.front().due <= now_) {
        // The job is copied out before the pop, because finish() may insert into pending_ and the
        // front entry is gone by then.
        job what = pending_.front().what;
        pending_.pop_front();
        finish(what);
    }
    if (screen_ == screen::interstitial && countdown_ > 0) --countdown_;
    // Without a player the screen closes on the step after auto_left_ reaches 0: with
    // auto_close_steps at 2, two steps count down and the third closes. This path does not look at
    // countdown_.
    if (active() && !script_.interactive) {
        if (auto_left_ > 0) {
            --auto_left_;
        } else if (screen_ == screen::consent_form) {
            close_form(script_.auto_accept);
        } else {
            close_ad();
        }
    }
}

// Hands over the collected events and leaves the list empty, so each batch is taken once.
std::vector<service_event> ads_service::take_events() {
    return std::exchange(ready_, {});
}

// Either answer makes the status obtained; the choice itself is kept only in accepted_.
void ads_service::close_form(bool accept) {
    accepted_ = accept;
    status_ = consent::obtained;
    screen_ = screen::none;
    taps_.clear();
    emit(service_event_type::consent_form_closed);
    // Must come last: open_ad() sets screen_ again, and the closed event has to precede the
    // advert.
    if (ad_waiting_) open_ad();
}

void ads_service::close_ad() {
    screen_ = screen::none;
    countdown_ = 0;
    taps_.clear();
    emit(service_event_type::interstitial_closed);
    // Last for the same reason as in close_form(): open_form() sets screen_ and the automatic
    // closing time afresh.
    if (form_waiting_) open_form();
}

// Placed relative to form_panel: x 60 to 228 and y 490 to 554. The decline button mirrors it at x
// 252 to 420, leaving a gap of 24.
ui_box ads_service::accept_box() const {
    return {form_panel.x1 + 30, form_panel.y2 - 100, form_panel.cx() - 12, form_panel.y2 - 36};
}

ui_box ads_service::decline_box() const {
    return {form_panel.cx() + 12, form_panel.y2 - 100, form_panel.x2 - 30, form_panel.y2 - 36};
}

// A square of 68 centred on (438, 42), larger than the circle of radius 22 drawn in it, so touches
// just outside the ring still count.
ui_box ads_service::close_box() const {
    return {404, 8, 472, 76};
}

int ads_service::target_at(double x, double y) const {
    if (screen_ == screen::consent_form) {
        if (accept_box().contains(x, y)) return target_accept;
        if (decline_box().contains(x, y)) return target_decline;
    } else if (screen_ == screen::interstitial) {
        // The cross is no target until the countdown has run out, matching what draw() shows.
        if (countdown_ == 0 && close_box().contains(x, y)) return target_close;
    }
    return -1;
}

void ads_service::press(double x, double y) {
    if (active()) taps_.press(target_at(x, y));
}

void ads_service::release(double x, double y) {
    if (!active()) return;
    // The target is worked out afresh at release, from the screen and countdown of that moment; -1
    // falls through to the default.
    switch (taps_.release(target_at(x, y))) {
        case target_accept:
            close_form(true);
            break;
        case target_decline:
            close_form(false);
            break;
        case target_close:
            close_ad();
            break;
        default:
            break;
    }
}

void ads_service::key(std::string_view name) {
    if (name != "back" && name != "backspace") return;
    // Back is a refusal on the form, and leaves the advert only once it may be closed.
    if (screen_ == screen::consent_form) {
        close_form(false);
    } else if (screen_ == screen::interstitial && countdown_ == 0) {
        close_ad();
    }
}

void ads_service::draw(renderer& r) const {
    const font_metrics& m = r.metrics();
    text_style centred;
    centred.h = halign::center;

    if (screen_ == screen::consent_form) {
        ui::veil(r, 0.8);
        ui::panel(r, form_panel);
        text_style title = centred;
        title.font = font_id::title;
        double y = form_panel.y1 + 28;
        const char* heading = tr("Your privacy");
        ui::shadow_text(r, form_panel.cx(), y, heading, title);
        // Moves down by the measured height, so a taller translated heading pushes the body text
        // down.
        y += m.text_height(font_id::title, heading) + 24;

        text_style body = centred;
        body.font = font_id::buttons;
        std::string msg = ui::wrap(m, body.font,
                                   tr("Quillvale shows an advert only when you open a reward "
                                      "chest. May our advert partner use data from this device "
                                      "to choose adverts that suit you?\n\nIf you decline, you "
                                      "still get every chest, with adverts that are not tailored "
                                      "to you."),
                                   form_panel.w() - 60);
        ui::shadow_text(r, form_panel.cx(), y, msg, body);

        int held = taps_.pressed();
        ui::button(r, accept_box(), tr("Accept"), held == target_accept, true);
        ui::button(r, decline_box(), tr("Decline"), held == target_decline, true);
        return;
    }
    if (screen_ != screen::interstitial) return;

    // The house advert: a full-screen card inviting the player to rate the game.
    r.rect(0, 0, canvas_w, canvas_h, gradient::vertical({70, 30, 120, 255}, {12, 14, 48, 255}), 1.0,
           false);
    text_style tag;
    tag.font = font_id::stats_tiny;
    tag.v = valign::middle;
    r.rect(10, 20, 86, 48, gradient::solid({0, 0, 0, 255}), 0.55, false);
    ui::shadow_text(r, 18, 34, tr("Advert"), tag);

    // Close control: a countdown ring first, then a cross.
    ui_box cb = close_box();
    // The same countdown_ test as in target_at(), so the cross appears on the step it starts to
    // work.
    if (countdown_ > 0) {
        r.circle(cb.cx(), cb.cy(), 22, {0, 0, 0, 255}, 0.5, false);
        r.circle(cb.cx(), cb.cy(), 22, ui::silver, 1.0, true);
        text_style num = centred;
        num.font = font_id::buttons;
        num.v = valign::middle;
        // Rounds up in groups of 60 steps: 121 to 180 show 3, and 1 to 60 show 1, so 0 is never
        // shown while the ring is up.
        ui::shadow_text(r, cb.cx(), cb.cy(), std::to_string((countdown_ + 59) / 60), num);
    } else {
        bool held = taps_.pressed() == target_close;
        r.circle(cb.cx(), cb.cy(), 22, held ? rgba{90, 90, 90, 255} : rgba{0, 0, 0, 255}, 0.75,
                 false);
        r.circle(cb.cx(), cb.cy(), 22, ui::white, 1.0, true);
        r.line(cb.cx() - 9, cb.cy() - 9, cb.cx() + 9, cb.cy() + 9, ui::white, 1.0, 4);
        r.line(cb.cx() - 9, cb.cy() + 9, cb.cx() + 9, cb.cy() - 9, ui::white, 1.0, 4);
    }

    ui::panel(r, ad_card);
    text_style title = centred;
    title.font = font_id::title;
    title.colors = gradient::vertical(ui::yellow, {255, 160, 64, 255});
    std::string head = ui::wrap(m, title.font, tr("Enjoying Quillvale?"), ad_card.w() - 40);
    double y = ad_card.y1 + 36;
    ui::shadow_text(r, ad_card.cx(), y, head, title);
    y += m.text_height(title.font, head) + 60;

    // Star centres are 64 apart around the middle of the card, at x 112, 176, 240, 304 and 368.
    for (int i = 0; i < 5; ++i) star(r, ad_card.cx() + (i - 2) * 64, y, 26, ui::yellow);
    y += 60;

    text_style body = centred;
    body.font = font_id::buttons;
    std::string msg = ui::wrap(m, body.font,
                               tr("A few kind words on the store page help the tower reach new "
                                  "farmers. Thank you for playing!"),
                               ad_card.w() - 60);
    ui::shadow_text(r, ad_card.cx(), y, msg, body);

    text_style foot = centred;
    foot.font = font_id::buttons_small;
    foot.colors = gradient::solid(ui::silver);
    const char* note = countdown_ > 0 ? tr("Back to the field in a moment...")
                                      : tr("Tap the cross to return to the field");
    // Measured from the bottom of the card, so it stays put however many lines the text above
    // takes.
    ui::shadow_text(r, ad_card.cx(), ad_card.y2 - 50, note, foot);
}

}  // namespace qv
