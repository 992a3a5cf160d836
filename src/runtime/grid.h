// A uniform grid over entity boxes, rebuilt every step, so collisions and nearest-entity
// queries cost in proportion to the entities near the question, not to all pairs.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/entity.h"

namespace qv {

class spatial_grid {
  public:
    static constexpr double cell = 64;

    void clear();
    void insert(entity* e, const box& b);
    void finish();  // sorts for lookups; call after the last insert
    // Every entity whose cell range touches `b`, each once (some may not overlap `b` itself).
    void query(const box& b, std::vector<entity*>& out) const;
    // Entities in the square ring of cells at Chebyshev distance `ring` around cell (cx, cy).
    void query_ring(int cx, int cy, int ring, std::vector<entity*>& out) const;
    static int cell_of(double v);
    bool empty() const { return cells_.empty(); }
    // Bounds of the occupied cells, to know when a ring search may stop.
    int min_cx = 0, max_cx = 0, min_cy = 0, max_cy = 0;

  private:
    struct slot {
        std::uint64_t key;
        entity* e;
        int x0, y0;  // the first cell of the member's range
    };
    static std::uint64_t key_of(int cx, int cy);
    std::pair<const slot*, const slot*> run_of(int cx, int cy) const;
    void lookup(int cx, int cy, std::vector<entity*>& out) const;
    bool in_bounds(int cx, int cy) const {
        return cx >= min_cx && cx <= max_cx && cy >= min_cy && cy <= max_cy;
    }
    std::vector<slot> cells_;
    // Over a field of modest extent every cell of the bounds has its run of `cells_`, found by
    // index (`starts_`, one more than the cells); a far-flung member leaves the sorted keys,
    // found by search.
    std::vector<std::uint32_t> starts_;
    std::vector<slot> spare_;  // the counting sort's buffers, kept between rebuilds
    std::vector<std::uint32_t> cursor_;
    bool dense_ = false;
    bool sorted_ = false;
};

}  // namespace qv
