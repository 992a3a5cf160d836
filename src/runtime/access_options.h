// The accessibility choices the game holds beside the state record: how the game is shown,
// never how it plays (state/access.h reads and writes them).
#pragma once

namespace qv {

struct access_options {
    bool colours = false;   // signals that stay distinct for colour-blind eyes, with shapes too
    bool contrast = false;  // the top bar clear of the night's tints, dark backing behind numbers
    bool motion = false;    // calm effects: few pieces, no quick flashing
    bool captions = false;  // a short text for the sounds that carry meaning
    bool operator==(const access_options&) const = default;
};

}  // namespace qv
