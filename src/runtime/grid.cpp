#include "runtime/grid.h"

#include <algorithm>
#include <cmath>

namespace qv {

// Far-flung or broken positions (an entity thrown to 1e12, a NaN) share the outermost cells
// instead of overflowing; the exact box test after every lookup keeps answers right.
int spatial_grid::cell_of(double v) {
    constexpr double limit = 1 << 20;
    const double c = std::floor(v / cell);
    if (!(c > -limit)) return std::isnan(c) ? 0 : -int(limit);
    return c < limit ? int(c) : int(limit);
}

std::uint64_t spatial_grid::key_of(int cx, int cy) {
    return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
}

void spatial_grid::insert(entity* e, const box& b) {
    if (b.empty()) return;
    int x0 = cell_of(b.left), x1 = cell_of(b.right), y0 = cell_of(b.top), y1 = cell_of(b.bottom);
    // A box spanning a huge area is rare (a room-sized picture); clamp so it cannot flood.
    x1 = std::min(x1, x0 + 64);
    y1 = std::min(y1, y0 + 64);
    if (cells_.empty()) {
        min_cx = x0, max_cx = x1, min_cy = y0, max_cy = y1;
    } else {
        min_cx = std::min(min_cx, x0), max_cx = std::max(max_cx, x1);
        min_cy = std::min(min_cy, y0), max_cy = std::max(max_cy, y1);
    }
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) cells_.push_back({key_of(cx, cy), e});
    sorted_ = false;
}

void spatial_grid::finish() {
    // Within a cell, creation order, so every query answers in the same order.
    std::sort(cells_.begin(), cells_.end(), [](const slot& a, const slot& b) {
        return a.key != b.key ? a.key < b.key : a.e->serial() < b.e->serial();
    });
    sorted_ = true;
}

void spatial_grid::lookup(int cx, int cy, std::vector<entity*>& out) const {
    std::uint64_t k = key_of(cx, cy);
    auto it = std::lower_bound(cells_.begin(), cells_.end(), k,
                               [](const slot& s, std::uint64_t key) { return s.key < key; });
    for (; it != cells_.end() && it->key == k; ++it) out.push_back(it->e);
}

void spatial_grid::query(const box& b, std::vector<entity*>& out) const {
    if (b.empty() || cells_.empty()) return;
    int x0 = std::max(cell_of(b.left), min_cx), x1 = std::min(cell_of(b.right), max_cx);
    int y0 = std::max(cell_of(b.top), min_cy), y1 = std::min(cell_of(b.bottom), max_cy);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) lookup(cx, cy, out);
}

void spatial_grid::query_ring(int cx, int cy, int ring, std::vector<entity*>& out) const {
    if (ring == 0) {
        lookup(cx, cy, out);
        return;
    }
    // Only the part of the ring over occupied cells is visited, so a ring far wider than the
    // occupied area costs no more than that area's width.
    const int x0 = std::max(cx - ring, min_cx), x1 = std::min(cx + ring, max_cx);
    for (int x = x0; x <= x1; ++x) {
        if (cy - ring >= min_cy && cy - ring <= max_cy) lookup(x, cy - ring, out);
        if (cy + ring >= min_cy && cy + ring <= max_cy) lookup(x, cy + ring, out);
    }
    const int y0 = std::max(cy - ring + 1, min_cy), y1 = std::min(cy + ring - 1, max_cy);
    for (int y = y0; y <= y1; ++y) {
        if (cx - ring >= min_cx && cx - ring <= max_cx) lookup(cx - ring, y, out);
        if (cx + ring >= min_cx && cx + ring <= max_cx) lookup(cx + ring, y, out);
    }
}

}  // namespace qv
