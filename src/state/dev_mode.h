// Developer mode: holding the developer key long enough turns it on until the program restarts;
// while it is on, every step with G held adds 1000 gems. The key and the count are release
// settings; the runtime calls this once every step on every screen.
#pragma once

#include "runtime/store.h"

namespace qv {

// Suggested count of held steps after which developer mode turns on (three seconds).
inline constexpr double dev_hold_default = 180;

inline constexpr double dev_gem_gift = 1000;

// Holds add up across presses: hold_dev is never cleared by releasing the key, only by a new
// start. Returns true when G paid its gems this step, so the run controller can add its gold in
// the same steps.
bool dev_mode_step(store_record& s, bool dev_key_held, bool key_g_held,
                   double hold_count = dev_hold_default);

}  // namespace qv
