/*
 * Counts held steps until developer mode turns on, then pays gems in each step with G held.
 */
#include "state/dev_mode.h"
#include "state/economy.h"

namespace qv {

bool dev_mode_step(store_record& s, bool dev_key_held, bool key_g_held, double hold_count) {
    if (dev_key_held) {
        s.hold_dev += 1;
        // Strictly greater: a count of 180 turns it on in the 181st held step.
        if (s.hold_dev > hold_count) s.devMode = 1;
    }
    if (s.devMode != 1 || !key_g_held) return false;
    gift_gems(s, dev_gem_gift);
    return true;
}

}  // namespace qv
