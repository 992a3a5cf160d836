#include "autoplay/autoplay.h"
#include "autoplay/run_rules.h"
#include "autoplay/seeing.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "combat/groups.h"
#include "farm/field_life.h"
#include "farm/mushrooms.h"
#include "farm/plots.h"
#include "farm/seed_bag.h"
#include "items/item_seed.h"
#include "items/shop_buttons.h"
#include "menus/language_panel.h"
#include "menus/nav_buttons.h"
#include "meta/card_collection.h"
#include "meta/card_shop.h"
#include "meta/perm_upgrades.h"
#include "platform/bounded.h"
#include "platform/language.h"
#include "records/challenges.h"
#include "run/title.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "services/notice.h"
#include "shared/crop_table.h"
#include "shared/run_controller.h"
#include "ui/button.h"
#include "upgrades/btn_item.h"
#include "upgrades/close_menus.h"
#include "upgrades/levelup.h"
#include "upgrades/upgrade_panel.h"
#include "upgrades/upgrade_table.h"

namespace qv {

using namespace autoplay_sight;

namespace {

// The player notes how far it has come every three minutes of play (at 60 steps a second).
constexpr long long milestone_steps = 10800;
// A person looks at the screen for a moment between touches.
constexpr int think_min_steps = 8, think_max_steps = 30;
// Below this share of the health the player reaches for a potion.
constexpr double hurt_share = 0.35;
// A held item acts on the first step of the hold, so a short hold is one use.
constexpr int potion_hold_steps = 3;
// Holding a seed this long plants it.
constexpr int plant_hold_steps = 16;
// A plot full of weeds is cleared by a finger held on it this long.
constexpr int till_hold_steps = 4;
// With no seed to plant, a plot full of weeds is cleared now and then for what it hides.
constexpr double till_chance = 20;
// Steps the player lingers in the shop for its gem chest's advert to load before leaving.
constexpr long long gem_chest_wait_steps = 240;
// Taps on the end-of-run chest before the player gives up on it.
constexpr int chest_tries = 3;
// Now and then the player looks at the pause menu; more readily once the red dot says a
// challenge is ready to claim.
constexpr double pause_chance = 1, pause_chance_with_dot = 25;
// On the home menu the player sometimes looks in on the settings.
constexpr double settings_chance = 10;
// On the home menu the player sometimes looks at the records: the bestiary (turning a few
// pages), the statistics or the inventory.
constexpr double records_chance = 8;
constexpr std::string_view record_buttons[] = {"btn_bestiary", "btn_statistics", "btn_inventory"};
constexpr std::string_view record_screens[] = {"show_menu_bestiary", "show_menu_statistics",
                                               "show_menu_inventory"};
// Looks (pages turned, or moments spent reading) before going home again.
constexpr int record_looks = 4;
// Now and then, on the settings screen, the player types a word into the code dialog, one
// that is no code, so the progress stays as it is.
constexpr double code_chance = 30;
constexpr const char* typed_word = "quillvale";
// With nothing recognisable on the screen (a title, a story page), tap its middle this often.
constexpr long long idle_tap_steps = 90;
// Between runs the player looks into a sub-menu now and then, at most this often in a row.
constexpr double browse_chance = 35;
constexpr int browse_max = 2;
// Steps spent looking at a sub-menu before going home.
constexpr int linger_min = 40, linger_max = 160;

// The item buttons of the two potions, the mega potion when the plain one is gone.
constexpr double potion_id = 1, megapotion_id = 2;

// The item buttons the player reaches for on a boss's day, and those it uses whenever their
// days have run out.
constexpr double boss_items[] = {3, 4, 5, 7};  // Chicken, Focus Pill, Vampire Fang, Mirror
constexpr double any_day_items[] = {6, 8};     // Lucky Clover, Wisdom Potion
// The shop is done with once this many of its offers and rerolls have been weighed.
constexpr int shop_moves_per_visit = 16;

template <class T>
std::vector<T*> usable_of(game& g) {
    std::vector<T*> out;
    g.each<T>([&](T& b) {
        if (usable(b)) out.push_back(&b);
    });
    return out;
}

}  // namespace

autoplay_player::autoplay_player(std::uint64_t seed, double game_speed)
    : rng_(seed), game_speed_(game_speed) {}

void autoplay_player::before_step(game& g) {
    watch_.look(g);
    count_spending(g);
    const long long now = g.step_count();
    while (!queue_.empty() && queue_.front().step <= now) {
        g.queue_input(queue_.front().in);
        queue_.pop_front();
    }
    if (!queue_.empty() || now < next_think_) return;
    if (think(g)) {
        idle_since_ = now;
    } else if (!the_hud(g) && now - idle_since_ >= idle_tap_steps) {
        // Title and story screens go on with a tap anywhere.
        press_at(g, canvas_w / 2.0, canvas_h / 2.0, 1);
        idle_since_ = now;
    }
    next_think_ = now + rng_.whole(think_min_steps, think_max_steps);
}

// Gems that fell since the last step were spent on the screen now shown.
void autoplay_player::count_spending(game& g) {
    const double gems = g.store().gems;
    if (gems_seen_ >= 0 && gems < gems_seen_) {
        const gem_use u = g.first<btn_perm_upgrade>()                         ? gem_use::permanent
                          : g.first<btn_card_equip>() || g.first<card_open>() ? gem_use::cards
                          : shop_open(g)                                      ? gem_use::wagon
                                                                              : gem_use::other;
        gems_to_[std::size_t(u)] += gems_seen_ - gems;
    }
    gems_seen_ = gems;
    // What the home menu's records show: the best day, the bosses defeated, the runs.
    if (const long long now = g.step_count(); now % milestone_steps == 0) {
        const store_record& s = g.store();
        progress_.push_back({now, s.best_stage, s.bosses_slain, s.total_runs, s.gems_earned});
    }
}

void autoplay_player::dump(std::ostream& out) const {
    static constexpr const char* names[] = {"permanent", "cards", "wagon", "other"};
    for (std::size_t i = 0; i < gems_to_.size(); ++i)
        out << "autoplay.gems_to_" << names[i] << '=' << bounded_whole(gems_to_[i]) << '\n';
    // What an edited save holds may be far beyond long long: each is held to its ends.
    for (const milestone& m : progress_)
        out << "autoplay.progress=" << m.step << ',' << bounded_whole(m.best_day) << ','
            << bounded_whole(m.bosses) << ',' << bounded_whole(m.runs) << ','
            << bounded_whole(m.gems_earned) << '\n';
    watch_.dump(out);
}

void autoplay_player::press_at(game& g, double px, double py, int steps) {
    const long long now = g.step_count();
    raw_input down;
    down.k = raw_input::kind::press;
    down.x = px, down.y = py;
    raw_input up = down;
    up.k = raw_input::kind::release;
    g.queue_input(down);
    queue_.push_back({now + steps, up});
    ++gestures_;
}

void autoplay_player::tap(game& g, const entity& e) {
    hold(g, e, 1);
}

void autoplay_player::hold(game& g, const entity& e, int steps) {
    const box b = e.bbox();
    press_at(g, (b.left + b.right) / 2, (b.top + b.bottom) / 2, steps);
}

// Two taps well inside the double-tap window, at the same point.
void autoplay_player::double_tap(game& g, const entity& e) {
    tap(g, e);
    const box b = e.bbox();
    raw_input down;
    down.k = raw_input::kind::press;
    down.x = (b.left + b.right) / 2, down.y = (b.top + b.bottom) / 2;
    raw_input up = down;
    up.k = raw_input::kind::release;
    const long long now = g.step_count();
    queue_.push_back({now + 3, down});
    queue_.push_back({now + 4, up});
}

// A notice over the screen takes the next tap whatever it lands on: the player reads it and
// taps it away first.
bool autoplay_player::close_notice(game& g) {
    overlay* shown = g.active_overlay();
    if (!shown || shown != static_cast<overlay*>(g.svc().notices)) return false;
    press_at(g, canvas_w / 2.0, canvas_h / 2.0, 1);
    return true;
}

bool autoplay_player::think(game& g) {
    if (the_hud(g)) menu_visits_ = 0;
    // The settings screen comes before the run summary: a menu screen's Home is the same kind
    // of button as the summary's.
    return close_notice(g) || catch_menu_gem(g) || linger_in_menu(g) || pick_perk(g) ||
           visit_settings(g) || look_at_records(g) || spend_gems(g) || finish_run(g) ||
           use_pause_menu(g) || use_seed_bag(g) || drink_when_hurt(g) || claim_chest(g) ||
           use_shop(g) || open_pause(g) || harvest(g) || buy_upgrade(g) || tend_farm(g) ||
           browse_menus(g) || leave_menus(g) || pass_title_and_story(g);
}

// The level-up cards take a choice only once they are fully shown.
bool autoplay_player::pick_perk(game& g) {
    std::vector<btn_lvl_upgrade*> cards;
    g.each<btn_lvl_upgrade>([&](btn_lvl_upgrade& b) {
        if (b.alive() && b.image_alpha >= 1) cards.push_back(&b);
    });
    if (cards.empty()) return false;
    // The most useful perk on offer; among equals, any.
    const store_record& s = g.store();
    auto worth = [&](const btn_lvl_upgrade* c) {
        return autoplay_rules::perk_worth(s, int(c->my_id));
    };
    double best = 0;
    for (const btn_lvl_upgrade* c : cards) best = std::max(best, worth(c));
    std::erase_if(cards, [&](const btn_lvl_upgrade* c) { return worth(c) < best; });
    tap(g, *cards[rng_.choose(cards.size())]);
    return true;
}

// After the summary: the advert chest while it is offered, then Home.
bool autoplay_player::finish_run(game& g) {
    entity* home = first_named(g, "btn_home");
    if (!home) {
        chest_taps_ = 0;
        return false;
    }
    // A chest that stays after a few taps is not answering (no advert, or covered): go home.
    entity* chest = first_named(g, "chest_endgame");
    if (chest && can_see(*chest) && chest_taps_ < chest_tries) {
        ++chest_taps_;
        tap(g, *chest);
        return true;
    }
    tap(g, *home);
    return true;
}

// Whether a boss's health bar, drawn over its picture, lies on the screen: a boss still
// coming in from beyond the edge shows nothing of itself, faded in or not.
bool boss_bar_on_screen(const def_enemy& e) {
    const double top = e.sprite ? e.y - e.sprite->yorig * std::abs(e.image_yscale) : e.y;
    return e.x + 31 >= 0 && e.x - 31 < canvas_w && top - 17 >= 0 && top - 22 < canvas_h;
}

// The share of its health the boss on the screen still has, as its bar shows it; 0 while no
// boss's bar is in sight.
double boss_health_share(game& g) {
    double share = 0;
    g.each<def_enemy>([&](def_enemy& e) {
        if (e.boss > 0 && e.alive() && e.hp > 0 && e.maxHP > 0 && boss_bar_on_screen(e))
            share = std::max(share, std::clamp(e.hp / e.maxHP, 0.0, 1.0));
    });
    return share;
}

// In the pause menu: claim what is complete, set the game speed the player likes, give up a
// run that is lost, then play on.
bool autoplay_player::use_pause_menu(game& g) {
    entity* resume = first_named(g, "btn_resume");
    if (!resume || !can_see(*resume)) return false;
    btn_challenge* ready = nullptr;
    g.each<btn_challenge>([&](btn_challenge& b) {
        if (!ready && can_see(b) && b.can_press()) ready = &b;
    });
    if (ready) {
        tap(g, *ready);
        return true;
    }
    const store_record& s = g.store();
    if (entity* speed = first_named(g, "btn_gamespeed");
        speed && can_see(*speed) && s.game_speed != game_speed_) {
        tap(g, *speed);
        return true;
    }
    if (entity* give_up = first_named(g, "btn_abandon_run");
        give_up && autoplay_rules::run_is_lost(s, boss_health_share(g))) {
        double_tap(g, *give_up);
        return true;
    }
    tap(g, *resume);
    return true;
}

bool autoplay_player::open_pause(game& g) {
    entity* pause = first_named(g, "btn_pause");
    if (!pause || play_halted(g) || shop_open(g)) return false;
    const store_record& s = g.store();
    // Rule "quick play": each run starts at normal speed, and the speed is set in the pause menu.
    const bool wanted =
        s.game_speed != game_speed_ || autoplay_rules::run_is_lost(s, boss_health_share(g));
    if (!wanted && !rng_.chance(s.challenge_flag == 1 ? pause_chance_with_dot : pause_chance))
        return false;
    tap(g, *pause);
    return true;
}

// With the seed bag open: plant the seed that pays most for the days left, else put the bag
// away.
bool autoplay_player::use_seed_bag(game& g) {
    entity* cancel = first_named(g, "btn_seed_cancel");
    if (!cancel) return false;
    const int wanted = autoplay_rules::seed_to_plant(g.store());
    btn_seed* seed = nullptr;
    g.each<btn_seed>([&](btn_seed& b) {
        if (wanted != 0 && b.myID == wanted && usable(b)) seed = &b;
    });
    if (seed) {
        hold(g, *seed, plant_hold_steps);
        return true;
    }
    tap(g, *cancel);
    return true;
}

// The item on the Items tab worth using now, by button id; 0 for none.
double item_wanted(game& g) {
    const store_record& s = g.store();
    // Rule "drink when hurt": the plain potion first, the mega potion when none is left.
    if (s.hp < s.maxhp * hurt_share) {
        if (s.have_potion > 0) return potion_id;
        if (s.have_megapotion > 0) return megapotion_id;
    }
    // Rule "everything against the boss": the chicken's damage and the three-day helpers.
    if (boss_health_share(g) > 0) {
        const double stock[] = {s.have_chicken, s.have_focuspill, s.have_vampirefang,
                                s.have_mirror};
        const double days[] = {0, s.focuspill, s.vampirefang, s.mirror};
        for (std::size_t i = 0; i < std::size(boss_items); ++i)
            if (stock[i] > 0 && days[i] <= 0) return boss_items[i];
    }
    // Rule "luck and wisdom while they last": used whenever their days have run out.
    const double stock[] = {s.have_luckyclover, s.have_wisdompotion};
    const double days[] = {s.luckyclover, s.wisdompotion};
    for (std::size_t i = 0; i < std::size(any_day_items); ++i)
        if (stock[i] > 0 && days[i] <= 0) return any_day_items[i];
    return 0;
}

bool autoplay_player::drink_when_hurt(game& g) {
    // The open shop shows no item buttons, and its tabs open nothing: the item waits.
    if (play_halted(g) || shop_open(g)) return false;
    const double wanted = item_wanted(g);
    if (wanted == 0) return false;
    btn_item* item = nullptr;
    g.each<btn_item>([&](btn_item& b) {
        if (!item && b.myID == wanted && usable(b)) item = &b;
    });
    if (item) {
        hold(g, *item, potion_hold_steps);
        return true;
    }
    if (entity* items = first_named(g, "btn_items"); items && can_see(*items)) {
        tap(g, *items);
        return true;
    }
    return false;
}

// Advert chests pay only while play runs and an advert is loaded; they show themselves then.
bool autoplay_player::claim_chest(game& g) {
    if (play_halted(g)) return false;
    for (std::string_view kind : {"chest_coins", "chest_gems"}) {
        if (entity* chest = first_named(g, kind); chest && can_see(*chest)) {
            tap(g, *chest);
            return true;
        }
    }
    return false;
}

// The merchant's shop: the seeds and items worth their gems, a few rerolls for fresh seeds,
// then Done so the day can end.
bool autoplay_player::use_shop(game& g) {
    entity* done = first_named(g, "btn_shop_done");
    if (!done) {
        shop_buys_ = 0;
        shop_rerolls_ = 0;
        shop_since_ = -1;
        return false;
    }
    if (shop_since_ < 0) shop_since_ = g.step_count();
    const store_record& s = g.store();
    if (shop_buys_ < shop_moves_per_visit) {
        bool waiting = false;
        for (btn_shop_slot* slot : usable_of<btn_shop_slot>(g)) {
            if (!slot->offered()) {
                waiting = true;
                continue;
            }
            if (autoplay_rules::wagon_offer_wanted(s, int(slot->myType), int(slot->myID),
                                                   slot->myCost)) {
                ++shop_buys_;
                tap(g, *slot);
                return true;
            }
        }
        if (waiting) return true;  // the offers are about to show
        btn_shop_reroll* reroll = g.first<btn_shop_reroll>();
        if (reroll && usable(*reroll) &&
            autoplay_rules::wagon_reroll_wanted(s, reroll->reroll_cost, shop_rerolls_)) {
            ++shop_buys_;
            ++shop_rerolls_;
            tap(g, *reroll);
            return true;
        }
    }
    // The gem chest shows once its advert has loaded; it is worth a short wait.
    entity* chest = first_named(g, "chest_gems");
    if (chest && !can_see(*chest) && g.step_count() - shop_since_ < gem_chest_wait_steps)
        return true;
    tap(g, *done);
    return true;
}

// A thing on the field a finger can reach: on the screen and under no button or tab.
bool within_reach(game& g, const entity& e) {
    if (!can_see(e)) return false;
    const box b = e.bbox();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    if (cx < 0 || cx >= canvas_w || cy < 0 || cy >= canvas_h) return false;
    bool covered = false;
    g.each<def_button>([&](def_button& k) { covered = covered || k.bbox().contains(cx, cy); });
    return !covered;
}

// Something on the field worth a finger: a chicken on the screen, else a mushroom.
entity* field_catch(game& g) {
    entity* found = nullptr;
    auto reachable = [&](entity& m) {
        if (!found && within_reach(g, m)) found = &m;
    };
    g.each<chicken>(reachable);
    auto mushroom = reachable;
    g.each<mushrooms>(mushroom);
    g.each<mushroom_healing>(mushroom);
    g.each<mushroom_wisdom>(mushroom);
    g.each<item_seed>(mushroom);
    return found;
}

// Rule "pick what is ripe": the chickens and mushrooms first, then every ripe crop, before any
// gold is spent.
bool autoplay_player::harvest(game& g) {
    if (play_halted(g) || !plots_free(g)) return false;
    if (entity* e = field_catch(g)) {
        hold(g, *e, 2);
        return true;
    }
    crop* ripe = nullptr;
    g.each<crop>([&](crop& c) {
        if (!ripe && within_reach(g, c) && c.days() == 0 && crop_row_of(c.state())) ripe = &c;
    });
    if (!ripe) return false;
    tap(g, *ripe);
    return true;
}

// Rule "every plot planted": clear the weeds and open the seed bag on a bare plot while there
// is a seed worth planting (the seed bag itself is use_seed_bag's); with nothing to plant, the
// weeds are still cleared now and then for the coins they hide.
bool autoplay_player::tend_farm(game& g) {
    if (play_halted(g) || !plots_free(g)) return false;
    const bool planting = autoplay_rules::seed_to_plant(g.store()) != 0;
    crop *weeds = nullptr, *bare = nullptr;
    g.each<crop>([&](crop& c) {
        if (!within_reach(g, c)) return;
        const double state = c.state();
        if (!weeds && state == plot_state::overgrown) weeds = &c;
        if (!bare && state == plot_state::tilled) bare = &c;
    });
    if (bare && planting) {
        tap(g, *bare);
    } else if (weeds && (planting || rng_.chance(till_chance))) {
        hold(g, *weeds, till_hold_steps);
    } else {
        return false;
    }
    return true;
}

// Rule "save for the best buy": the upgrade the rules choose is bought once the gold covers its
// price; its tab is opened then, and meanwhile the gold is kept.
bool autoplay_player::buy_upgrade(game& g) {
    if (play_halted(g) || shop_open(g)) return false;
    const store_record& s = g.store();
    const int wanted = autoplay_rules::next_gold_upgrade(s);
    const upgrade_row* u = upgrade_row_of(wanted);
    if (!u || s.*u->cost > s.gold) return false;
    btn_upgrade* button = nullptr;
    g.each<btn_upgrade>([&](btn_upgrade& b) {
        if (b.myID == wanted) button = &b;
    });
    if (button) {
        if (!usable(*button) || button->capped > 0) return false;
        tap(g, *button);
        return true;
    }
    for (const upgrade_tab_row& tab : upgrade_tab_rows) {
        if (tab.first_id == 0 || wanted < tab.first_id || wanted > tab.first_id + 5) continue;
        if (entity* t = first_named(g, tab.kind); t && can_see(*t)) {
            tap(g, *t);
            return true;
        }
    }
    return false;
}

// On the settings screen: the colour scheme one on and back again (so the player's own stays),
// a different game speed, a look at the accessibility panel, the game in another language and
// back in its own, sometimes a word typed into the
// code dialog, the save exported and imported again (the same save, so nothing changes but the
// way through), then home. Sound and erasing progress are left alone.
bool autoplay_player::visit_settings(game& g) {
    if (the_hud(g)) return false;
    entity* scheme = first_named(g, "btn_set_colorscheme");
    if (!scheme) {
        settings_moves_ = 0;
        entity* settings = first_named(g, "btn_settings");
        if (!settings || !can_see(*settings) || !rng_.chance(settings_chance)) return false;
        tap(g, *settings);
        return true;
    }
    entity* speed = first_named(g, "btn_gamespeed");
    entity* home = first_named(g, "btn_home");
    switch (settings_moves_++) {
        case 0:
            tap(g, *scheme);
            return true;
        case 1:
            double_tap(g, *scheme);
            return true;
        case 2:
            if (speed) tap(g, *speed);
            return true;
        case 3:
        case 4:
        case 5:
        case 6:
            visit_access_panel(g, settings_moves_ - 4);
            return true;
        case 7:
        case 8:
        case 9:
        case 10:
            visit_language_panel(g, settings_moves_ - 8);
            return true;
        case 11:
            if (rng_.chance(code_chance)) try_code(g);
            return true;
        case 12:
            // Export, then Import, which takes the line just exported from the clipboard.
            if (entity* b = first_named(g, "btn_export_save")) tap(g, *b);
            return true;
        case 13:
            if (entity* b = first_named(g, "btn_import_save")) tap(g, *b);
            return true;
        case 14:
            if (entity* b = first_named(g, "btn_import_save")) double_tap(g, *b);
            return true;
        default:
            if (home) tap(g, *home);
            return home != nullptr;
    }
}

// Opens the code dialog, types a word that is no code, and confirms it with Enter.
void autoplay_player::try_code(game& g) {
    entity* code = first_named(g, "btn_code");
    if (!code || !can_see(*code)) return;
    tap(g, *code);
    const long long now = g.step_count();
    raw_input typed;
    typed.k = raw_input::kind::text;
    typed.text = typed_word;
    raw_input enter;
    enter.k = raw_input::kind::key_down;
    enter.key = "return";
    raw_input lift = enter;
    lift.k = raw_input::kind::key_up;
    queue_.push_back({now + 6, typed});
    queue_.push_back({now + 10, enter});
    queue_.push_back({now + 11, lift});
}

// The bestiary, the statistics or the inventory: a few pages or a moment's reading, then home.
bool autoplay_player::look_at_records(game& g) {
    if (the_hud(g)) return false;
    bool on_records = false;
    for (std::string_view screen : record_screens)
        on_records = on_records || first_named(g, screen);
    if (!on_records) {
        record_moves_ = 0;
        if (!first_named(g, "btn_start_run") || !rng_.chance(records_chance)) return false;
        entity* b = first_named(g, record_buttons[rng_.choose(std::size(record_buttons))]);
        if (!b || !can_see(*b)) return false;
        tap(g, *b);
        return true;
    }
    if (record_moves_++ < record_looks) {
        // Mostly forward, now and then a page back.
        entity* pager = first_named(g, rng_.chance(25) ? "btn_bestiary_next" : "btn_bestiary_last");
        if (pager) tap(g, *pager);
        return true;
    }
    entity* home = first_named(g, "btn_home");
    if (home) tap(g, *home);
    return home != nullptr;
}

// The accessibility panel: open it, one switch flipped and flipped back (so the player's own
// choices stay), and close it again.
bool autoplay_player::visit_access_panel(game& g, int move) {
    static constexpr const char* switches[] = {"btn_access_colours", "btn_access_contrast",
                                               "btn_access_motion", "btn_access_captions"};
    const char* target = move == 0   ? "btn_accessibility"
                         : move <= 2 ? switches[access_switch_]
                         : move == 3 ? "btn_access_close"
                                     : nullptr;
    if (move == 0) access_switch_ = int(rng_.choose(std::size(switches)));
    entity* b = target ? first_named(g, target) : nullptr;
    if (!b) return false;
    tap(g, *b);
    return true;
}

// The Language list: open it, another language chosen (the screen is laid out again in it),
// then the list again and the player's own language chosen back.
bool autoplay_player::visit_language_panel(game& g, int move) {
    if (move == 0) home_language_ = std::string(current_language());
    entity* b = nullptr;
    if (move == 0 || move == 2) {
        b = first_named(g, "btn_language");
    } else {
        const bool back = move == 3;
        g.each<btn_language_choice>([&](btn_language_choice& c) {
            if (!b && (c.code == home_language_) == back) b = &c;
        });
    }
    if (!b) return false;
    tap(g, *b);
    return true;
}

// The buttons that lead from the menus back into a run.
bool autoplay_player::leave_menus(game& g) {
    if (the_hud(g)) return false;
    for (std::string_view kind : {"btn_continue", "btn_start_run"}) {
        if (entity* b = first_named(g, kind); b && can_see(*b)) {
            tap(g, *b);
            return true;
        }
    }
    return false;
}

// The title goes on with a tap once it takes taps; the story moves on a scene per tap.
bool autoplay_player::pass_title_and_story(game& g) {
    if (title* t = g.first<title>(); t && t->taps_accepted == 1) {
        press_at(g, canvas_w / 2.0, canvas_h * 0.8, 1);
        return true;
    }
    if (first_named(g, "story_controller")) {
        press_at(g, canvas_w / 2.0, canvas_h / 2.0, 1);
        return true;
    }
    return false;
}

// On the home menu, sometimes a look into one of the sub-menus (their Home comes back).
bool autoplay_player::browse_menus(game& g) {
    if (!first_named(g, "title_menu") || menu_visits_ >= browse_max) return false;
    if (!rng_.chance(browse_chance)) {
        menu_visits_ = browse_max;  // decided: straight into the run
        return false;
    }
    std::vector<entity*> doors;
    for (const nav_row& row : nav_rows())
        if (entity* b = first_named(g, row.kind); b && can_see(*b)) doors.push_back(b);
    if (doors.empty()) return false;
    ++menu_visits_;
    tap(g, *doors[rng_.choose(doors.size())]);
    return true;
}

// A sub-menu is looked at for a while before its Home is tapped.
bool autoplay_player::linger_in_menu(game& g) {
    if (g.room() != room_seen_) {
        room_seen_ = g.room();
        leave_menu_at_ = g.step_count() + rng_.whole(linger_min, linger_max);
    }
    if (the_hud(g) || !first_named(g, "btn_home")) return false;
    return g.step_count() < leave_menu_at_;
}

// A gem falling through the credits is worth a tap while it is on the screen.
bool autoplay_player::catch_menu_gem(game& g) {
    for (entity* gem : all_named(g, "menu_gem")) {
        if (gem->y > 60 && gem->y < canvas_h - 120) {
            tap(g, *gem);
            return true;
        }
    }
    return false;
}

std::unique_ptr<input_player> make_autoplay(const options& opt) {
    // The player's own choices are seeded apart from the game's, from the same --seed.
    return std::make_unique<autoplay_player>(
        opt.seed ? *opt.seed ^ 0x9e3779b97f4a7c15ull : rng::clock_seed(), opt.autoplay_speed);
}

}  // namespace qv
