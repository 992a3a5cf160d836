// Watches a game being played for signs that it no longer goes on, whoever plays it: a day
// that stands still while the tower stands, an enemy left in the tower's range for longer
// than its health allows, gold, gems, health or experience that are no longer numbers, and a
// pause or choice with nothing on the screen that could close it. It only looks; each fault
// is told at once on standard error (a run that is killed keeps what it told) and counted.
#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qv {

class game;

class liveness_watch {
  public:
    // Once a step, before the step runs.
    void look(game& g);
    int faults() const { return faults_; }
    // autoplay.liveness_faults=N
    void dump(std::ostream& out) const;

    // The slack on the bounds: what is derived is an estimate, a fault is far past it. An
    // enemy on the move dodges many arrows aimed where it stood (a flier at the edge of the
    // range, struck by one in seven), so its time in range has more.
    static constexpr double slack = 2;
    static constexpr double range_slack = 4;
    // A pause or choice with nothing to close it is a fault after this many steps.
    static constexpr int stuck_steps = 300;

  private:
    struct in_range {
        long long steps = 0;
        double allowed = 0;  // steps its health, its neighbours' and the hits on others allow
        bool told = false;
    };
    void fault(game& g, const std::string& what);
    void look_at_day(game& g);
    void look_at_range(game& g);
    void look_at_numbers(game& g);
    void look_at_closers(game& g);

    int faults_ = 0;
    // The day being watched, told from the next visit of the field by the controller's serial.
    long long hud_serial_ = -1;
    double day_ = -1;
    long long day_steps_ = 0;
    double day_spawns_ = 0;
    double slowest_speed_ = 1;
    double walk_ = 0, fight_ = 0;  // steps at speed 1: the longest walk in, all fights summed
    bool day_told_ = false;
    std::unordered_set<long long> seen_;
    std::unordered_map<long long, in_range> ranged_;
    std::unordered_map<long long, double> health_;  // every enemy's health at the last look
    int finite_ = 0;  // one bit a number: gold, gems, hp, xp finite at the last look
    long long paused_stuck_ = 0, choice_stuck_ = 0, shop_stuck_ = 0;
};

}  // namespace qv
