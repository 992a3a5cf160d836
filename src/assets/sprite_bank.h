// The registry of every sprite the game names, filled once at start-up by the art code.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/image.h"

namespace qv {

class sprite_bank {
public:
    // Adds a sprite; a second sprite under the same name replaces the first.
    const sprite_def& add(sprite_def def);
    const sprite_def* find(std::string_view name) const;
    // The sprite of that name, or a visible placeholder when the art has none (never null).
    const sprite_def& get(std::string_view name) const;
    const std::vector<const sprite_def*>& all() const { return order_; }

private:
    std::unordered_map<std::string, std::unique_ptr<sprite_def>> by_name_;
    std::vector<const sprite_def*> order_;
    mutable std::unique_ptr<sprite_def> missing_;
};

// Builds every sprite of the game into the bank (defined across src/assets/art_*.cpp).
void build_all_sprites(sprite_bank& bank);

}  // namespace qv
