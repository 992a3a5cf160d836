/*
 * Hands out kind ids and keeps the table of kinds that answers lookups by name or id and questions
 * of ancestry. Registration goes through add_info, which stores the record in kinds_ and notes its
 * position in two indexes, one by id and one by name. It then rebuilds the lineage bitsets, so
 * is_a is a single bit test instead of a climb through the parents. Those positions must stay in
 * step with kinds_, which is why records are replaced in place or appended and not removed.
 */
#include "runtime/kinds.h"

#include <stdexcept>

#include "runtime/entity.h"

namespace qv {

namespace detail {
// Ids run from 0 to max_kinds - 1, because each one is also a bit position in the lineage bitset.
// The check comes before the increment, so once 512 ids are given out each further request throws.
kind_id next_kind_id() {
    static kind_id next = 0;
    if (next >= max_kinds) throw std::length_error("too many entity kinds");
    return next++;
}
}  // namespace detail

// The root group is added inside the initialiser, so a caller cannot see the registry without it.
// Naming entity as its own parent is how a kind says it has none.
kind_registry& kinds() {
    static kind_registry reg = [] {
        kind_registry r;
        r.add_group<entity, entity>("entity");
        return r;
    }();
    return reg;
}

// Registering an id twice replaces its record at the same position, so the other index entries
// stay right. Pointers from find or info point into kinds_, and an append here may move its
// records.
void kind_registry::add_info(std::string name, kind_id id, kind_id parent,
                             std::function<std::unique_ptr<entity>()> make) {
    // Ids can arrive in any order; the gap filled with -1 reads as not registered.
    if (id >= int(index_of_.size())) index_of_.resize(id + 1, -1);
    // A parent equal to the kind itself becomes -1, which ends the lineage climb.
    kind_info k{std::move(name), id, parent == id ? -1 : parent, std::move(make), {}};
    if (index_of_[id] >= 0) {
        // The old name goes first: if the new name is the same, erasing afterwards would remove
        // the fresh entry.
        by_name_.erase(kinds_[index_of_[id]].name);
        by_name_[k.name] = index_of_[id];
        kinds_[index_of_[id]] = std::move(k);
    } else {
        index_of_[id] = int(kinds_.size());
        // The name is indexed before the record is moved from on the next line.
        by_name_[k.name] = index_of_[id];
        kinds_.push_back(std::move(k));
    }
    // All lineages are redone, not just the new one, since a child may have been registered before
    // its parent and only now gains the ancestors above it.
    rebuild_lineage();
}

void kind_registry::rebuild_lineage() {
    for (auto& k : kinds_) {
        k.lineage.reset();
        for (kind_id cur = k.id; cur >= 0;) {
            k.lineage.set(cur);
            const kind_info* p = info(cur);
            // The climb ends at a parent not registered yet, at a kind without a parent, or at a
            // bit already set, which keeps a loop of parents from running forever. An unregistered
            // parent still has its own bit set by then, but nothing above it is known.
            if (!p || p->parent < 0 || k.lineage.test(p->parent)) break;
            cur = p->parent;
        }
    }
}

const kind_info* kind_registry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : &kinds_[it->second];
}

const kind_info* kind_registry::info(kind_id id) const {
    // Covers negative ids, ids beyond the table and gaps, so callers get null for each of them.
    if (id < 0 || id >= int(index_of_.size()) || index_of_[id] < 0) return nullptr;
    return &kinds_[index_of_[id]];
}

bool kind_registry::is_a(kind_id kind, kind_id group) const {
    const kind_info* k = info(kind);
    // The range test on group must come first, because bitset::test throws when the position is
    // out of range.
    return k && group >= 0 && group < max_kinds && k->lineage.test(group);
}

// The view refers to the name stored in the registry, so it should not be kept across a later
// registration; an unknown id gives "?".
std::string_view kind_registry::name_of(kind_id id) const {
    const kind_info* k = info(id);
    return k ? std::string_view(k->name) : std::string_view("?");
}

}  // namespace qv
