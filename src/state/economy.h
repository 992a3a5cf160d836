// The owners of the record's four counted things, gold, gems, health and experience: every
// change of them goes through these verbs, which keep the statistics that go with each change,
// so a search for who pays whom finds this file.
#pragma once

#include "runtime/store.h"

namespace qv {

// ---- gold, the run's currency ----

// Gold gained in a run (kills, crops, interest, daily income, cards, perks, chests): it counts
// towards gold_earned.
void earn_gold(store_record& s, double amount);
// Gold the developer key hands out; no statistic counts it.
void gift_gold(store_record& s, double amount);
// Gold paid for an in-run upgrade.
void spend_gold(store_record& s, double amount);

// ---- gems, kept across runs ----

// Gems gained from play in a run (gem pick-ups, crops): they count towards gems_earned and the
// run's gems_earned_run.
void earn_run_gems(store_record& s, double amount);
// Gems gained from play outside a run's own count (daily gems, advert chests): gems_earned only.
void earn_gems(store_record& s, double amount);
// Gems given as a prize or a gift (challenges, bonus codes, the community link, the credits'
// secret, the mine-shaft card, the developer key); no statistic counts them.
void gift_gems(store_record& s, double amount);
// The bonus of a run that has ended replaces what the run counted and is paid at once.
void pay_run_bonus(store_record& s, double bonus);
// Gems paid for permanent upgrades, cards, card slots and the merchant's goods.
void spend_gems(store_record& s, double amount);

// ---- health ----

// Health gained; the run controller caps it at maxhp in its next step.
void heal(store_record& s, double amount);
// Health gained, never past maxhp.
void heal_up_to_max(store_record& s, double amount);
// Health back to maxhp.
void heal_fully(store_record& s);
// Health no longer above maxhp (the run controller, every step).
void cap_health(store_record& s);
// Health lost.
void hurt(store_record& s, double amount);

// ---- experience ----

void gain_xp(store_record& s, double amount);
// A level-up takes the experience it needed.
void spend_xp(store_record& s, double amount);

}  // namespace qv
