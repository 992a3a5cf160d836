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

    void clear() {
        cells_.clear();
        sorted_ = false;
    }
    void insert(entity* e, const box& b);
    void finish();  // sorts for lookups; call after the last insert
    // Every entity whose cell range touches `b` (may hold duplicates and non-overlapping ones).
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
    };
    static std::uint64_t key_of(int cx, int cy);
    void lookup(int cx, int cy, std::vector<entity*>& out) const;
    std::vector<slot> cells_;
    bool sorted_ = false;
};

}  // namespace qv
