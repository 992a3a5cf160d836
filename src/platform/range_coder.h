// A binary range coder: each bit is coded at 11-bit odds that it is 0. Either the caller keeps
// odds for each situation it tells apart and the coder moves them toward each bit it codes
// there, or the caller's own model works the odds out for each bit. What is packed with it
// unpacks to the very same values. The baked fonts code their images with it, the translations
// their texts. No model of its own: which odds stand for which situation is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

constexpr int odds_bits = 11, odds_one = 1 << odds_bits;
constexpr std::uint16_t odds_even = odds_one / 2;

// How quickly odds follow the bits is the caller's: each bit moves them 1/2^move of the way.
inline void follow(std::uint16_t& odds, int b, int move) {
    if (b == 0)
        odds += (odds_one - odds) >> move;
    else
        odds -= odds >> move;
}

class range_encoder {
  public:
    // A bit at odds the caller's model worked out for it (0 < odds < odds_one).
    void bit_at(std::uint16_t odds, int b) {
        const std::uint32_t bound = (range_ >> odds_bits) * odds;
        if (b == 0) {
            range_ = bound;
        } else {
            low_ += bound;
            range_ -= bound;
        }
        while (range_ < range_top) {
            range_ <<= 8;
            shift();
        }
    }
    // A bit at the odds kept for its situation, which then follow it.
    void bit(std::uint16_t& odds, int b, int move) {
        bit_at(odds, b);
        follow(odds, b, move);
    }
    std::string finish() {
        for (int i = 0; i < 5; ++i) shift();
        return std::move(out_);
    }

  private:
    static constexpr std::uint32_t range_top = 1u << 24;
    // The top byte of `low_` waits while it may still be carried into.
    void shift() {
        if (std::uint32_t(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const std::uint8_t carry = std::uint8_t(low_ >> 32);
            for (; pending_ > 0; --pending_) {
                out_ += char(std::uint8_t(cache_ + carry));
                cache_ = 0xFF;
            }
            cache_ = std::uint8_t(low_ >> 24);
        }
        ++pending_;
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::size_t pending_ = 1;
    std::string out_;
};

// Reads past the end as zeros: broken bytes decode to some values, never out of bounds.
class range_decoder {
  public:
    explicit range_decoder(std::string_view in) : in_(in) {
        for (int i = 0; i < 5; ++i) code_ = code_ << 8 | next();
    }
    int bit_at(std::uint16_t odds) {
        const std::uint32_t bound = (range_ >> odds_bits) * odds;
        int b;
        if (code_ < bound) {
            range_ = bound;
            b = 0;
        } else {
            code_ -= bound;
            range_ -= bound;
            b = 1;
        }
        while (range_ < range_top) {
            range_ <<= 8;
            code_ = code_ << 8 | next();
        }
        return b;
    }
    int bit(std::uint16_t& odds, int move) {
        const int b = bit_at(odds);
        follow(odds, b, move);
        return b;
    }

  private:
    static constexpr std::uint32_t range_top = 1u << 24;
    std::uint32_t next() { return at_ < in_.size() ? std::uint8_t(in_[at_++]) : 0; }
    std::string_view in_;
    std::size_t at_ = 0;
    std::uint32_t code_ = 0, range_ = 0xFFFFFFFFu;
};

}  // namespace qv
