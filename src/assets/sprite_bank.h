// The registry of every sprite the game names, filled once at start-up by the art code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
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
// A piece of art painted over several steps; each step paints a little more, and the last adds
// the art to the bank and answers true.
class painting_in_steps {
  public:
    virtual ~painting_in_steps() = default;
    virtual bool step(sprite_bank& bank) = 0;
};

// A painting in steps given as a function of the step's number (from 0) that answers true at
// its last step.
class stepwise_painting final : public painting_in_steps {
  public:
    explicit stepwise_painting(std::function<bool(sprite_bank&, int)> paint)
        : paint_(std::move(paint)) {}
    bool step(sprite_bank& bank) override { return paint_(bank, steps_++); }

  private:
    std::function<bool(sprite_bank&, int)> paint_;
    int steps_ = 0;
};

// One picture painted a part at a time. `Painter` holds the picture and whatever runs on from
// part to part (a random sequence, say); its `paint(n)` draws part n of its `parts` (from 0) on
// what the parts before it left, and its `done()` gives the finished sprite. Painted a part a
// step or all in one go, the picture is the same, pixel for pixel.
template <class Painter>
class picture_in_parts final : public painting_in_steps {
  public:
    // The painter is made of `args` (the picture's name, its colours...).
    template <class... Args>
    explicit picture_in_parts(Args... args) : painter_{args...} {}

    bool step(sprite_bank& bank) override {
        painter_.paint(part_++);
        if (part_ < Painter::parts) return false;
        bank.add(painter_.done());
        return true;
    }
    // The whole picture in one go, into the bank.
    template <class... Args>
    static void paint_at_once(sprite_bank& bank, Args... args) {
        Painter painter{args...};
        for (int part = 0; part < Painter::parts; ++part) painter.paint(part);
        bank.add(painter.done());
    }

  private:
    Painter painter_;
    int part_ = 0;
};

// A piece of a family of art: how it is painted at once, and, for a piece too large for one
// step, how the same piece is painted over steps of its own.
struct art_piece {
    void (*paint)(sprite_bank&);
    std::unique_ptr<painting_in_steps> (*start)() = nullptr;
};

// The pieces of a family painted one after another, each in a step or over its own steps.
class pieces_in_turn final : public painting_in_steps {
  public:
    explicit pieces_in_turn(std::span<const art_piece> pieces) : pieces_(pieces) {}
    bool step(sprite_bank& bank) override {
        const art_piece& piece = pieces_[at_];
        if (piece.start) {
            if (!now_) now_ = piece.start();
            if (!now_->step(bank)) return false;
            now_.reset();
        } else {
            piece.paint(bank);
        }
        return ++at_ == pieces_.size();
    }

  private:
    std::span<const art_piece> pieces_;
    std::size_t at_ = 0;
    std::unique_ptr<painting_in_steps> now_;
};

// Every piece of a family at once, in the same order.
inline void paint_pieces(sprite_bank& bank, std::span<const art_piece> pieces) {
    for (const art_piece& piece : pieces) piece.paint(bank);
}

// Of a table of art, the rows of one step at `per` rows a step, each given to `add`; true when
// that was the table's last row.
template <class Row, std::size_t N, class Add>
bool rows_of_step(const Row (&rows)[N], int step, std::size_t per, Add add) {
    const std::size_t first = std::size_t(step) * per, end = std::min(N, first + per);
    for (std::size_t i = first; i < end; ++i) add(rows[i]);
    return end >= N;
}

// The same art in steps of a few milliseconds each, in the same order, the same pixels: a
// start that lets the browser run between them never holds a phone's page for long. The
// story's scenes and figures wait in the bank until first used.
class sprite_steps {
  public:
    explicit sprite_steps(sprite_bank& bank);
    ~sprite_steps();
    sprite_steps(const sprite_steps&) = delete;
    sprite_steps& operator=(const sprite_steps&) = delete;
    // Paints the next step; false once every part is in the bank (and nothing was painted).
    bool next();

  private:
    sprite_bank& bank_;
    std::size_t part_ = 0;
    std::unique_ptr<painting_in_steps> painting_;
};

}  // namespace qv
