/*
 * Changes the record's gold, gems, health and experience. The earn verbs also raise the matching
 * statistics, while gifts and spending move the balance alone. Spending does not check the
 * balance, so the caller must know that the cost is covered.
 */
#include "state/economy.h"

#include <algorithm>

namespace qv {

void earn_gold(store_record& s, double amount) {
    s.gold += amount;
    s.gold_earned += amount;
}

void gift_gold(store_record& s, double amount) {
    s.gold += amount;
}

void spend_gold(store_record& s, double amount) {
    s.gold -= amount;
}

void earn_gems(store_record& s, double amount) {
    s.gems += amount;
    s.gems_earned += amount;
}

void earn_run_gems(store_record& s, double amount) {
    earn_gems(s, amount);
    s.gems_earned_run += amount;
}

void gift_gems(store_record& s, double amount) {
    s.gems += amount;
}

// Calls earn_gems because earn_run_gems would add the bonus to the run's count again. With 12
// counted and a bonus of 30, the count becomes 30 and the balance grows by 30.
void pay_run_bonus(store_record& s, double bonus) {
    s.gems_earned_run = bonus;
    earn_gems(s, bonus);
}

void spend_gems(store_record& s, double amount) {
    s.gems -= amount;
}

void heal(store_record& s, double amount) {
    s.hp += amount;
}

// With maxhp 100, healing 25 from 90 stops at 100.
void heal_up_to_max(store_record& s, double amount) {
    s.hp = std::min(s.hp + amount, s.maxhp);
}

void heal_fully(store_record& s) {
    s.hp = s.maxhp;
}

void cap_health(store_record& s) {
    if (s.hp > s.maxhp) s.hp = s.maxhp;
}

void hurt(store_record& s, double amount) {
    s.hp -= amount;
}

void gain_xp(store_record& s, double amount) {
    s.xp += amount;
}

void spend_xp(store_record& s, double amount) {
    s.xp -= amount;
}

}  // namespace qv
