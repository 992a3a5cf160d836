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
    // Art painted on first use: the first lookup of a sprite the bank does not hold yet
    // paints every piece of art still waiting, in the order they were given, and looks again.
    void add_later(void (*paint)(sprite_bank&));
    const sprite_def* find(std::string_view name) const;
    // The sprite of that name, or a visible placeholder when the art has none (never null).
    const sprite_def& get(std::string_view name) const;
    // Every sprite, the art waiting painted first.
    const std::vector<const sprite_def*>& all() const;

  private:
    void paint_waiting() const;

    std::vector<void (*)(sprite_bank&)> waiting_;
    std::unordered_map<std::string, std::unique_ptr<sprite_def>> by_name_;
    std::vector<const sprite_def*> order_;
    mutable std::unique_ptr<sprite_def> missing_;
};

// Builds every sprite of the game into the bank (defined across src/assets/art_*.cpp).
void build_all_sprites(sprite_bank& bank);
// The same art in parts of a few milliseconds each, in the same order: a start that lets the
// browser run between them never holds a phone's page for long. The story's scenes and figures
// wait in the bank until first used. False past the last part.
bool build_sprite_part(sprite_bank& bank, int part);

}  // namespace qv
