/*
 * Passes the game's advert and consent calls on to the ads service, and leaves the service alone
 * when there is none. Consent runs as a chain of callbacks: ads_init asks for an update, and
 * consent_request_async loads the form and then shows it as each answer arrives.
 */
#include "menus/ads.h"

#include "platform/language.h"
#include "runtime/store.h"
#include "services/ads_service.h"
#include "storage/settings.h"

namespace qv {

namespace {
// The consent service's mode for the information update, and the status asking for the form.
constexpr int consent_mode = 3;
constexpr int consent_status_form_needed = 2;
}  // namespace

void ads_init_interstitial(game& g) {
    if (g.svc().ads && g.svc().settings)
        g.svc().ads->set_interstitial_unit(g.svc().settings->interstitial_unit);
}

void ads_init(game& g) {
    if (!g.svc().ads) return;
    g.svc().ads->init();
    consent_set_mode(g);
}

void consent_set_mode(game& g) {
    if (g.svc().ads) g.svc().ads->consent_request_update(consent_mode);
}

void consent_request_async(game& g, const service_event& e) {
    ads_service* ads = g.svc().ads;
    if (!ads) return;
    switch (e.type) {
        case service_event_type::consent_info_updated:
            // Any other status ends the chain here, with no form loaded.
            if (ads->consent_status() == consent_status_form_needed) ads->consent_load_form();
            break;
        case service_event_type::consent_form_loaded:
            ads->consent_show_form();
            break;
        default:
            break;  // failures end the flow quietly; advert callbacks are not ours
    }
}

void ad_load_interstitial(game& g) {
    if (g.svc().ads) g.svc().ads->load_interstitial();
}

bool ad_interstitial_loaded(game& g) {
    return g.svc().ads && g.svc().ads->interstitial_loaded();
}

void ad_show_interstitial(game& g) {
    // Gem chests in the shop add this count to 50 when they appear: after 3 adverts the next one
    // offers 53.
    g.store().ads_watched += 1;
    if (g.svc().ads) g.svc().ads->show_interstitial();
}

}  // namespace qv
