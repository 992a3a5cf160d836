/*
 * Owns the sprites by name and keeps a second list of them in the order they were added; lookups
 * hand out pointers to the owned sprites.
 */
#include "assets/sprite_bank.h"

namespace qv {

const sprite_def& sprite_bank::add(sprite_def def) {
    auto owned = std::make_unique<sprite_def>(std::move(def));
    const sprite_def* raw = owned.get();
    auto [it, fresh] = by_name_.try_emplace(raw->name, nullptr);
    // The old pointer leaves the list while its sprite still exists; the assignment below frees
    // it, so references to a replaced sprite end here.
    if (!fresh) std::erase(order_, it->second.get());
    it->second = std::move(owned);
    order_.push_back(raw);
    return *raw;
}

const sprite_def* sprite_bank::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second.get();
}

const sprite_def& sprite_bank::get(std::string_view name) const {
    if (const sprite_def* s = find(name)) return *s;
    // Built on the first miss and kept outside the map and the list, so all() doesn't show it.
    if (!missing_) {
        missing_ = std::make_unique<sprite_def>();
        auto& m = *missing_;
        m.name = "missing";
        m.width = m.height = 16;
        m.xorig = m.yorig = 8;
        m.box = {0, 0, 15, 15};
        image img(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                img.set(x, y, ((x / 4 + y / 4) % 2) ? rgba{255, 0, 255, 255} : rgba{0, 0, 0, 255});
        m.frames.push_back(std::move(img));
    }
    return *missing_;
}

}  // namespace qv
