// Numbers and strings as the packed tables keep them (the baked fonts, the translations).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Numbers of any size as bytes of seven bits, the last without its top bit; signed ones
// zigzagged first (0, -1, 1, -2, ...), so small either way stays short.
inline void put_var(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out += char(0x80 | (v & 0x7F));
        v >>= 7;
    }
    out += char(v);
}
inline void put_signed(std::string& out, long long v) {
    put_var(out, v < 0 ? (std::uint64_t(-(v + 1)) << 1) | 1 : std::uint64_t(v) << 1);
}

// Reads what put_var and put_signed wrote; past the end, or on a number too large, `ok` turns
// false and stays so, and every read after gives 0 or nothing.
struct byte_reader {
    std::string_view b;
    std::size_t at = 0;
    bool ok = true;
    std::uint64_t var() {
        std::uint64_t v = 0;
        for (int shift = 0; ok; shift += 7) {
            if (at >= b.size() || shift > 56) return ok = false, 0;
            const std::uint8_t c = std::uint8_t(b[at++]);
            v |= std::uint64_t(c & 0x7F) << shift;
            if (c < 0x80) break;
        }
        return v;
    }
    long long signed_var() {
        const std::uint64_t v = var();
        return v & 1 ? -(long long)(v >> 1) - 1 : (long long)(v >> 1);
    }
    // A count no larger than `most`, else the bytes are broken.
    std::size_t count(std::size_t most) {
        const std::uint64_t v = var();
        if (v > most) ok = false;
        return ok ? std::size_t(v) : 0;
    }
    std::string_view bytes(std::size_t n) {
        if (!ok || n > b.size() - at) return ok = false, std::string_view{};
        std::string_view v = b.substr(at, n);
        at += n;
        return v;
    }
};

}  // namespace qv
