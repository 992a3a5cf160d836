// The registry of entity kinds: one line per kind maps its documented name to its class and
// its parent group. Rooms, scripts (@btn_continue) and --dump find kinds through it.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

class entity;
using kind_id = int;
constexpr int max_kinds = 512;

namespace detail {
kind_id next_kind_id();
}

// A small integer per C++ class, the same for the whole program.
template <class T>
kind_id id_of() {
    static const kind_id id = detail::next_kind_id();
    return id;
}

struct kind_info {
    std::string name;
    kind_id id = -1;
    kind_id parent = -1;
    std::function<std::unique_ptr<entity>()> make;  // empty for groups that are never placed
    std::bitset<max_kinds> lineage;                  // this kind and every group above it
};

class kind_registry {
public:
    // A kind that can be created, with its parent group (entity itself for none).
    template <class T, class Parent>
    void add(std::string name) {
        add_info(std::move(name), id_of<T>(), id_of<Parent>(),
                 [] { return std::unique_ptr<entity>(new T()); });
    }
    // A group: a base class that is only ever a parent.
    template <class T, class Parent>
    void add_group(std::string name) {
        add_info(std::move(name), id_of<T>(), id_of<Parent>(), nullptr);
    }

    const kind_info* find(std::string_view name) const;
    const kind_info* info(kind_id id) const;
    bool is_a(kind_id kind, kind_id group) const;
    const std::vector<kind_info>& all() const { return kinds_; }
    std::string_view name_of(kind_id id) const;

private:
    void add_info(std::string name, kind_id id, kind_id parent,
                  std::function<std::unique_ptr<entity>()> make);
    void rebuild_lineage();
    std::vector<kind_info> kinds_;
    std::vector<int> index_of_;  // kind id -> position in kinds_, -1 if none
    std::unordered_map<std::string, int> by_name_;  // name -> position in kinds_
};

// The one registry of the program's kinds, filled once before the first game starts.
kind_registry& kinds();

}  // namespace qv
