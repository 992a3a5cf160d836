/*
 * Owns the sprites by name and lists them in the order added; a lookup that misses, or a request
 * for the whole list, first runs the art still waiting, which adds its sprites through the same
 * bank.
 */
#include "assets/sprite_bank.h"

namespace qv {

const sprite_def& sprite_bank::add(sprite_def def) {
    auto owned = std::make_unique<sprite_def>(std::move(def));
    const sprite_def* raw = owned.get();
    auto [it, fresh] = by_name_.try_emplace(raw->name, nullptr);
    // The old pointer must leave the list before the next line frees its sprite; the replacement
    // then goes to the end, and references to the old one dangle.
    if (!fresh) std::erase(order_, it->second.get());
    it->second = std::move(owned);
    order_.push_back(raw);
    return *raw;
}

void sprite_bank::add_later(void (*paint)(sprite_bank&)) {
    waiting_.push_back(paint);
}

// Painting adds sprites, which no one holding the bank sees as a change: what every lookup
// answers is the same whenever the art is painted.
void sprite_bank::paint_waiting() const {
    auto& bank = const_cast<sprite_bank&>(*this);
    std::vector<void (*)(sprite_bank&)> now;
    // Emptied before painting, so a painter that looks up a sprite does not start the same art
    // again.
    now.swap(bank.waiting_);
    for (auto paint : now) paint(bank);
}

const sprite_def* sprite_bank::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    if (it == by_name_.end() && !waiting_.empty()) {
        paint_waiting();
        // Adding may have rehashed the map, so the old iterator cannot be reused.
        it = by_name_.find(std::string(name));
    }
    return it == by_name_.end() ? nullptr : it->second.get();
}

const std::vector<const sprite_def*>& sprite_bank::all() const {
    if (!waiting_.empty()) paint_waiting();
    return order_;
}

const sprite_def& sprite_bank::get(std::string_view name) const {
    if (const sprite_def* s = find(name)) return *s;
    // Built once and kept outside the map, so find still answers null for that name.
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
