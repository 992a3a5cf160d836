#include "platform/baked_fonts.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/font_table.h"
#include "platform/packed_bytes.h"
#include "platform/range_coder.h"

namespace qv {
namespace {

constexpr std::string_view magic = "QVF3";

// Pen positions in 64ths run on with each pair's advance; ink lands at the whole pixel below
// the pen. The line is as wide as its ink reaches, or its pen if that is further, from the
// leftmost ink or the start, whichever is further left. `pens` gets each pen in pixels.
int layout(const baked_face& f, const std::vector<int>& chars, std::vector<int>* pens) {
    // Needs at least one glyph set; both callers rule out an empty face first. Widths come from
    // the scale 1 ink whatever scale is drawn.
    const std::vector<baked_glyph>& ink = f.glyphs.front();
    int pen = 0, minx = 0, maxx = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::size_t c = std::size_t(chars[i]);
        int px = (pen >> 6) + ink[c].left;
        // Still in 64ths, so that rasterise can multiply by its scale before dropping the
        // fraction.
        if (pens) pens->push_back(pen);
        minx = std::min(minx, px);
        maxx = std::max(maxx, px + ink[c].w);
        // Row is this character, column the next: with 100 characters, 'A' (33) before 'V' (54)
        // reads entry 3354. The last character has no successor and takes its plain advance.
        pen += i + 1 < chars.size() ? f.pair[c * baked_chars + std::size_t(chars[i + 1])]
                                    : f.advance[c];
    }
    return std::max(maxx, pen >> 6) - minx;
}

// The images are coded bit by bit with the range coder (platform/range_coder.h), its odds
// following what it has seen: each coverage value as "empty?", then "full?", then its eight bits,
// the odds chosen by how empty, faint, strong or full its left, upper, upper-left and upper-right
// neighbours are, the eight bits' odds also by the value those neighbours point to. Glyph edges are
// the only values of any variety, and one glyph's edges tell little of the next's, so the odds move
// fast (an eighth of the way at each bit). The block comes to under a third of the bytes that runs
// of equal values took, and decodes back to the very same values.
constexpr int odds_move = 3;

// The value at (x, y) in a w-wide image, 0 outside it (above, left or right).
int value_at(const std::uint8_t* img, int w, int x, int y) {
    return x < 0 || y < 0 || x >= w ? 0 : img[std::size_t(y) * w + x];
}

struct coverage_model {
    // clang-format off
    std::array<std::uint16_t, 256> empty, full;  // by the four neighbours' kinds
    std::array<std::uint16_t, 32 * 256> value;   // by the edge's value and left kind; bit tree
    // clang-format on
    coverage_model() {
        empty.fill(odds_one / 2), full.fill(odds_one / 2), value.fill(odds_one / 2);
    }
    static int kind(std::uint8_t v) { return v == 0 ? 0 : v == 255 ? 3 : v < 128 ? 1 : 2; }
    // The neighbours of (x, y) in a w-wide image, those outside it empty.
    static int context(const std::uint8_t* img, int w, int x, int y) {
        auto at = [&](int dx, int dy) {
            return kind(std::uint8_t(value_at(img, w, x + dx, y + dy)));
        };
        return at(-1, 0) << 6 | at(0, -1) << 4 | at(-1, -1) << 2 | at(1, -1);
    }
};

// The value the left, upper and upper-left neighbours of (x, y) point to: the median of the
// left, the upper and the plane through all three, which follows an edge of either slope.
int edge(const std::uint8_t* img, int w, int x, int y) {
    const int left = value_at(img, w, x - 1, y), up = value_at(img, w, x, y - 1),
              corner = value_at(img, w, x - 1, y - 1);
    if (corner >= std::max(left, up)) return std::min(left, up);
    if (corner <= std::min(left, up)) return std::max(left, up);
    return left + up - corner;
}

// One pass over every pixel of every glyph of a scale, coding or decoding each in turn.
template <class Coder>
void code_images(std::vector<baked_glyph>& set, Coder&& coder) {
    auto model = std::make_unique<coverage_model>();
    for (baked_glyph& g : set) {
        std::uint8_t* img = g.alpha.data();
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const int ctx = coverage_model::context(img, g.w, x, y);
                std::uint8_t& v = img[std::size_t(y) * g.w + x];
                if (coder(model->empty[std::size_t(ctx)], v == 0)) {
                    v = 0;
                    continue;
                }
                if (coder(model->full[std::size_t(ctx)], v == 255)) {
                    v = 255;
                    continue;
                }
                std::uint16_t* tree =
                    &model->value[std::size_t(edge(img, g.w, x, y) >> 5 << 2 | ctx >> 6) * 256];
                int node = 1;
                for (int bit = 7; bit >= 0; --bit)
                    node = node << 1 | coder(tree[node], v >> bit & 1);
                v = std::uint8_t(node & 0xFF);
            }
    }
}

std::string pack_images(std::vector<baked_glyph> set) {
    range_encoder enc;
    code_images(set, [&](std::uint16_t& odds, int b) {
        enc.bit(odds, b, odds_move);
        return b;
    });
    return enc.finish();
}

void unpack_images(std::string_view bytes, std::vector<baked_glyph>& set) {
    range_decoder dec(bytes);
    for (baked_glyph& g : set) g.alpha.assign(std::size_t(g.w) * g.h, 0);
    code_images(set, [&](std::uint16_t& odds, int) { return dec.bit(odds, odds_move); });
}

}  // namespace

std::vector<int> baked_units(std::string_view line) {
    std::vector<int> out;
    for (std::size_t i = 0; i < line.size();) {
        auto lig = std::find_if(baked_ligatures.begin(), baked_ligatures.end(),
                                [&](std::string_view l) { return line.substr(i, l.size()) == l; });
        if (lig != baked_ligatures.end()) {
            out.push_back(baked_ascii + int(lig - baked_ligatures.begin()));
            i += lig->size();
            continue;
        }
        const char32_t cp = next_code_point(line, i);
        if (cp >= baked_first && cp <= baked_last) {
            out.push_back(int(cp - baked_first));
            continue;
        }
        const auto extra = baked_extra.find(cp);
        out.push_back(extra == std::u32string_view::npos
                          ? int('?' - baked_first)
                          : baked_ascii + int(baked_ligatures.size()) + int(extra));
    }
    return out;
}

std::string baked_text(int unit) {
    const int extra = baked_ascii + int(baked_ligatures.size());
    if (unit >= extra) {
        const char32_t cp = baked_extra[std::size_t(unit - extra) % baked_extra.size()];
        std::string s;
        if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
        } else {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
        }
        s += char(0x80 | (cp & 0x3F));
        return s;
    }
    if (unit >= baked_ascii) return std::string(baked_ligatures[std::size_t(unit - baked_ascii)]);
    return std::string(1, char(baked_first + unit));
}

const std::vector<baked_glyph>& baked_face::ink(std::size_t scale_index) const {
    if (scale_index < packed.size() && packed[scale_index]) {
        unpack_images(*packed[scale_index], glyphs[scale_index]);
        packed[scale_index].reset();
    }
    return glyphs[scale_index];
}

int baked_face::line_width(std::string_view line) const {
    if (glyphs.empty()) return 0;
    return layout(*this, baked_units(line), nullptr);
}

image baked_face::rasterise(std::string_view line, std::size_t scale_index) const {
    if (line.empty() || scale_index >= glyphs.size()) return {};
    const int k = baked_scales[scale_index];
    std::vector<int> chars = baked_units(line), pens;
    const int width = layout(*this, chars, &pens);
    int shift = 0;  // ink left of the start widens the line to the left
    for (std::size_t i = 0; i < chars.size(); ++i)
        shift = std::max(shift, -((pens[i] >> 6) + glyphs[0][std::size_t(chars[i])].left));
    image img(std::max(1, width * k), line_height * k);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const baked_glyph& g = ink(scale_index)[std::size_t(chars[i])];
        const int x0 = (pens[i] * k >> 6) + g.left + shift * k;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                int px = x0 + x, py = g.top + y;
                if (px < 0 || py < 0 || px >= img.w || py >= img.h) continue;
                rgba& p = img.px[std::size_t(py) * img.w + px];
                // Neighbouring characters may overlap a little: the stronger coverage wins.
                p = {255, 255, 255, std::max(p.a, g.alpha[std::size_t(y) * g.w + x])};
            }
    }
    return img;
}

// The bytes: "QVF3", the count of faces, then each face's size, line height, line skip and
// count of characters, their advances, the pairs that differ from the first character's
// advance (each as the step from the previous pair's index, and the difference), then per
// scale the ink boxes and the length and bytes of the coded images.
std::string encode_faces(const std::vector<baked_face>& faces) {
    std::string out(magic);
    put_var(out, faces.size());
    for (const baked_face& f : faces) {
        const std::size_t n = f.advance.size();
        for (int v : {f.size, f.line_height, f.line_skip}) put_var(out, std::uint64_t(v));
        put_var(out, n);
        for (auto w : f.advance) put_var(out, w);
        std::string kerns;
        std::size_t count = 0, last = 0;
        for (std::size_t i = 0; i < f.pair.size(); ++i) {
            const int diff = int(f.pair[i]) - int(f.advance[i / n]);
            if (diff == 0) continue;
            put_var(kerns, i - last);
            put_signed(kerns, diff);
            last = i, ++count;
        }
        put_var(out, count);
        out += kerns;
        put_var(out, f.glyphs.size());
        for (std::size_t s = 0; s < f.glyphs.size(); ++s) {
            for (const baked_glyph& g : f.glyphs[s]) {
                put_signed(out, g.left), put_signed(out, g.top);
                put_var(out, std::uint64_t(g.w)), put_var(out, std::uint64_t(g.h));
            }
            const std::string block = pack_images(f.ink(s));
            put_var(out, block.size());
            out += block;
        }
    }
    return out;
}

bool decode_faces(std::string_view bytes, std::vector<baked_face>& out) {
    out.clear();
    if (bytes.substr(0, magic.size()) != magic) return false;
    byte_reader r{bytes, magic.size()};
    // No face of the game is near these sizes; larger numbers are broken bytes.
    constexpr std::size_t most_faces = 64, most_chars = 1 << 16, most_pixels = 1 << 12;
    const std::size_t faces = r.count(most_faces);
    for (std::size_t i = 0; i < faces && r.ok; ++i) {
        baked_face& f = out.emplace_back();
        f.size = int(r.count(most_pixels)), f.line_height = int(r.count(most_pixels));
        f.line_skip = int(r.count(most_pixels));
        const std::size_t n = r.count(most_chars);
        if (n != std::size_t(baked_chars)) r.ok = false;  // baked for another set of characters
        for (std::size_t c = 0; c < n && r.ok; ++c)
            f.advance.push_back(std::uint16_t(r.count(0xFFFF)));
        f.pair.resize(n * n);
        for (std::size_t c = 0; c < n * n; ++c)
            f.pair[c] = f.advance.empty() ? 0 : f.advance[c / n];
        // Each pair's index lies beyond the one before it (the first may be index 0).
        for (std::size_t k = r.count(n * n), at = 0, j = 0; j < k && r.ok; ++j) {
            const std::size_t step = r.count(n * n);
            if (j > 0 && step == 0) r.ok = false;
            at += step;
            if (at >= f.pair.size()) r.ok = false;
            const long long v = r.ok ? f.pair[at] + r.signed_var() : 0;
            if (v < 0 || v > 0xFFFF) r.ok = false;
            if (r.ok) f.pair[at] = std::uint16_t(v);
        }
        const std::size_t scales = r.count(baked_scales.size());
        if (scales != baked_scales.size()) r.ok = false;
        for (std::size_t s = 0; s < scales && r.ok; ++s) {
            auto& set = f.glyphs.emplace_back(n);
            for (baked_glyph& g : set) {
                g.left = int(r.signed_var()), g.top = int(r.signed_var());
                g.w = int(r.count(most_pixels)), g.h = int(r.count(most_pixels));
            }
            f.packed.emplace_back(r.bytes(r.count(bytes.size())));
        }
    }
    if (!r.ok || r.at != bytes.size()) out.clear();
    return !out.empty();
}

}  // namespace qv
