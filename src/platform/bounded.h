// Whole numbers from doubles that may hold anything: a value from an edited save, a position
// thrown far off, a scale or radius grown without end. A double outside int's range has no int
// at all, so every such conversion, in the rules, in drawing, in window placement and in the
// built-in player, goes through these.
#pragma once

#include <climits>
#include <cmath>

namespace qv {

// A value below lo, or not a number, gives lo; above hi gives hi; otherwise it is cut toward 0.
inline int bounded_int(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (!(value <= hi)) return hi;
    return static_cast<int>(value);
}

// The same for a count printed whole, over long long's whole range: beyond it, its nearer end;
// not a number, 0.
inline long long bounded_whole(double value) {
    if (std::isnan(value)) return 0;
    if (!(value > -0x1p63)) return LLONG_MIN;
    if (!(value < 0x1p63)) return LLONG_MAX;
    return static_cast<long long>(value);
}

// The frame shown at a running animation index, as int(floor(index)) % count would give for
// an index in int's range (negative indices stay negative, for the renderers to wrap), and
// frame 0 for one that is not a number at all.
inline int frame_at(double index, int count) {
    if (count <= 0 || !std::isfinite(index)) return 0;
    return bounded_int(std::fmod(std::floor(index), count), -count, count);
}

}  // namespace qv
