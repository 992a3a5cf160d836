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

void spatial_grid::clear() {
    cells_.clear();
    starts_.clear();
    dense_ = sorted_ = false;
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
        for (int cx = x0; cx <= x1; ++cx) cells_.push_back({key_of(cx, cy), e, x0, y0});
    sorted_ = false;
}

void spatial_grid::finish() {
    sorted_ = true;
    dense_ = false;
    if (cells_.empty()) return;
    // Members come in creation order from the runtime's lists; a counting sort by cell then
    // keeps that order within every cell, as the comparison sort below makes it.
    bool in_order = true;
    for (std::size_t i = 1; i < cells_.size() && in_order; ++i)
        in_order = cells_[i - 1].e->serial() <= cells_[i].e->serial();
    const std::int64_t w = std::int64_t(max_cx) - min_cx + 1, h = std::int64_t(max_cy) - min_cy + 1;
    const std::int64_t area = w * h;
    if (in_order && area <= std::max<std::int64_t>(4096, 4 * std::int64_t(cells_.size()))) {
        auto index = [&](std::uint64_t key) {
            const int cx = int(std::int32_t(std::uint32_t(key >> 32))),
                      cy = int(std::int32_t(std::uint32_t(key)));
            return std::size_t((std::int64_t(cy) - min_cy) * w + (std::int64_t(cx) - min_cx));
        };
        starts_.assign(std::size_t(area) + 1, 0);
        for (const slot& s : cells_) ++starts_[index(s.key) + 1];
        for (std::size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
        spare_.resize(cells_.size());
        cursor_.assign(starts_.begin(), starts_.end() - 1);
        for (const slot& s : cells_) spare_[cursor_[index(s.key)]++] = s;
        cells_.swap(spare_);
        dense_ = true;
        return;
    }
    // Within a cell, creation order, so every query answers in the same order.
    std::sort(cells_.begin(), cells_.end(), [](const slot& a, const slot& b) {
        return a.key != b.key ? a.key < b.key : a.e->serial() < b.e->serial();
    });
}

std::pair<const spatial_grid::slot*, const spatial_grid::slot*> spatial_grid::run_of(int cx,
                                                                                     int cy) const {
    if (dense_) {
        if (!in_bounds(cx, cy)) return {};
        const std::size_t i = std::size_t((std::int64_t(cy) - min_cy) * (max_cx - min_cx + 1) +
                                          (std::int64_t(cx) - min_cx));
        return {cells_.data() + starts_[i], cells_.data() + starts_[i + 1]};
    }
    const std::uint64_t k = key_of(cx, cy);
    auto lo = std::lower_bound(cells_.begin(), cells_.end(), k,
                               [](const slot& s, std::uint64_t key) { return s.key < key; });
    auto hi = lo;
    while (hi != cells_.end() && hi->key == k) ++hi;
    return {cells_.data() + (lo - cells_.begin()), cells_.data() + (hi - cells_.begin())};
}

void spatial_grid::lookup(int cx, int cy, std::vector<entity*>& out) const {
    auto [from, to] = run_of(cx, cy);
    for (; from != to; ++from) out.push_back(from->e);
}

void spatial_grid::query(const box& b, std::vector<entity*>& out) const {
    if (b.empty() || cells_.empty()) return;
    const int qx0 = cell_of(b.left), qy0 = cell_of(b.top);
    int x0 = std::max(qx0, min_cx), x1 = std::min(cell_of(b.right), max_cx);
    int y0 = std::max(qy0, min_cy), y1 = std::min(cell_of(b.bottom), max_cy);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) {
            // A member spread over several cells answers from the first of them that the
            // question shares, so it comes once without a sort.
            auto [from, to] = run_of(cx, cy);
            for (; from != to; ++from)
                if (std::max(from->x0, qx0) == cx && std::max(from->y0, qy0) == cy)
                    out.push_back(from->e);
        }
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
