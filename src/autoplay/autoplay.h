// The built-in player (--autoplay): plays as a good player would through the same presses,
// holds and releases a finger makes. It looks only at what the screen shows or a player
// remembers (buttons with their values and prices, cards, plots, chests, health bars, the day,
// gold, gems and the best day, which it reads from the state record where the screen shows
// them) and never changes the game's state itself. Its choices in a run are the named rules of
// run_rules.h. Seeded, it makes the same choices every time, so a seeded run is reproducible.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "autoplay/liveness.h"
#include "autoplay/run_rules.h"
#include "runtime/rng.h"

namespace qv {

class entity;

class autoplay_player : public input_player {
  public:
    // `game_speed` is the speed it sets at the start of every run, one the settings offer.
    explicit autoplay_player(std::uint64_t seed,
                             double game_speed = autoplay_rules::chosen_game_speed);
    void before_step(game& g) override;
    // Prints where the gems went, autoplay.gems_to_NAME=N for each of the places below, and how
    // far it had come at every milestone of play: autoplay.progress=STEP,BEST_DAY,BOSSES,RUNS,
    // GEMS_EARNED.
    void dump(std::ostream& out) const override;

    // Gestures started so far (taps and holds), for tests and soak logs.
    long long gestures() const { return gestures_; }

    // The places the player's gems go, told apart by the screen on which they were spent.
    enum class gem_use { permanent, cards, wagon, other, count };
    double gems_spent(gem_use u) const { return gems_to_[std::size_t(u)]; }

  private:
    struct touch {
        long long step;
        raw_input in;
    };
    void tap(game& g, const entity& e);
    void hold(game& g, const entity& e, int steps);
    void double_tap(game& g, const entity& e);
    void press_at(game& g, double px, double py, int steps);
    void count_spending(game& g);
    // Decides the next gesture; false when there is nothing worth doing right now.
    bool think(game& g);
    bool pick_perk(game& g);
    bool finish_run(game& g);
    bool use_pause_menu(game& g);
    bool open_pause(game& g);
    bool use_seed_bag(game& g);
    bool drink_when_hurt(game& g);
    bool claim_chest(game& g);
    bool use_shop(game& g);
    bool harvest(game& g);
    bool tend_farm(game& g);
    bool buy_upgrade(game& g);
    bool visit_settings(game& g);
    bool close_notice(game& g);
    void try_code(game& g);
    bool look_at_records(game& g);
    bool visit_access_panel(game& g, int move);
    bool visit_language_panel(game& g, int move);
    bool leave_menus(game& g);
    bool pass_title_and_story(game& g);
    bool browse_menus(game& g);
    bool catch_menu_gem(game& g);
    bool linger_in_menu(game& g);
    // Between runs (autoplay_meta.cpp): the gems go on permanent upgrades first, then now and
    // then on a card; owned cards are merged up and the best of them equipped.
    bool spend_gems(game& g);
    bool choose_sub_menu(game& g);
    bool use_perm_upgrades(game& g);
    bool use_collection(game& g);
    bool use_card_shop(game& g);

    rng rng_;
    double game_speed_;
    liveness_watch watch_;
    double gems_seen_ = -1;
    std::array<double, std::size_t(gem_use::count)> gems_to_{};
    struct milestone {
        long long step;
        double best_day, bosses, runs, gems_earned;
    };
    std::vector<milestone> progress_;
    std::deque<touch> queue_;
    long long next_think_ = 0;
    long long gestures_ = 0;
    long long idle_since_ = 0;
    int chest_taps_ = 0;
    int shop_buys_ = 0;
    int shop_rerolls_ = 0;
    int menu_visits_ = 0;  // sub-menus looked at since the last run began
    const void* room_seen_ = nullptr;
    long long leave_menu_at_ = 0;
    int settings_moves_ = 0;
    int record_moves_ = 0;
    int access_switch_ = 0;
    std::string home_language_;  // the language spoken before a look at the Language list
    long long shop_since_ = -1;  // the step the open shop was first seen
    // Between two runs: the cards while they are owed their share, the upgrades that are good
    // value, then the cards, then whatever the gems left still buy of the upgrades, then the
    // next run.
    enum class meta_stage { cards_first, good_upgrades, cards, other_upgrades, done };
    meta_stage meta_stage_ = meta_stage::cards_first;
    int cards_to_buy_ = 0;
};

std::unique_ptr<input_player> make_autoplay(const options& opt);

}  // namespace qv
