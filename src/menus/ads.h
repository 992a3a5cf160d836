// The game's side of the advertising and consent services: setting up the advert unit,
// asking for consent at start-up, and loading and showing interstitials for the chests.
#pragma once

#include "runtime/game.h"

namespace qv {

void ads_init_interstitial(game& g);
void ads_init(game& g);
void consent_set_mode(game& g);
// Every callback of the two services reaches this handler through the state record.
void consent_request_async(game& g, const service_event& e);
void ad_load_interstitial(game& g);
bool ad_interstitial_loaded(game& g);
// Counts the advert, then shows it; callers check first that one is loaded.
void ad_show_interstitial(game& g);

}  // namespace qv
