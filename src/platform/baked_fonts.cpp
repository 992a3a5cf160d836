#include "platform/baked_fonts.h"

#include <algorithm>

#include "platform/font_table.h"

namespace qv {
namespace {

constexpr std::string_view magic = "QVF1";

// Pen positions in 64ths run on with each pair's advance; ink lands at the whole pixel below
// the pen. The line is as wide as its ink reaches, or its pen if that is further, from the
// leftmost ink or the start, whichever is further left. `pens` gets each pen in pixels.
int layout(const baked_face& f, const std::vector<int>& chars, std::vector<int>* pens) {
    const std::vector<baked_glyph>& ink = f.glyphs.front();
    int pen = 0, minx = 0, maxx = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::size_t c = std::size_t(chars[i]);
        int px = (pen >> 6) + ink[c].left;
        if (pens) pens->push_back(pen);
        minx = std::min(minx, px);
        maxx = std::max(maxx, px + ink[c].w);
        pen += i + 1 < chars.size() ? f.pair[c * baked_chars + std::size_t(chars[i + 1])]
                                    : f.advance[c];
    }
    return std::max(maxx, pen >> 6) - minx;
}

// Byte runs: a count byte below 128 repeats the next byte count + 1 times; 128 and above
// copies the next count - 127 bytes as they are. Glyph images are mostly long runs.
void pack(const std::vector<std::uint8_t>& in, std::string& out) {
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t run = 1;
        while (i + run < in.size() && in[i + run] == in[i] && run < 128) ++run;
        if (run >= 3) {
            out += char(run - 1);
            out += char(in[i]);
            i += run;
            continue;
        }
        std::size_t lit = 0;
        while (i + lit < in.size() && lit < 128) {
            std::size_t r = 1;
            while (i + lit + r < in.size() && in[i + lit + r] == in[i + lit] && r < 3) ++r;
            if (r >= 3) break;
            ++lit;
        }
        out += char(127 + lit);
        out.append(reinterpret_cast<const char*>(&in[i]), lit);
        i += lit;
    }
}

struct reader {
    std::string_view b;
    std::size_t at = 0;
    bool ok = true;
    int u16() {
        if (at + 2 > b.size()) return ok = false, 0;
        int v = std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8);
        at += 2;
        return v;
    }
    bool unpack(std::size_t n, std::vector<std::uint8_t>& out) {
        out.clear();
        while (ok && out.size() < n) {
            if (at >= b.size()) return ok = false;
            int c = std::uint8_t(b[at++]);
            std::size_t len = c < 128 ? std::size_t(c) + 1 : std::size_t(c) - 127;
            std::size_t need = c < 128 ? 1 : len;
            if (at + need > b.size() || out.size() + len > n) return ok = false;
            if (c < 128)
                out.insert(out.end(), len, std::uint8_t(b[at]));
            else
                out.insert(out.end(), b.begin() + at, b.begin() + at + len);
            at += need;
        }
        return ok;
    }
};

void put16(std::string& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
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
        const baked_glyph& g = glyphs[scale_index][std::size_t(chars[i])];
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

std::string encode_faces(const std::vector<baked_face>& faces) {
    std::string out(magic);
    put16(out, int(faces.size()));
    for (const baked_face& f : faces) {
        put16(out, f.size), put16(out, f.line_height), put16(out, f.line_skip);
        for (auto w : f.advance) put16(out, w);
        for (auto w : f.pair) put16(out, w);
        for (const auto& set : f.glyphs)
            for (const baked_glyph& g : set) {
                put16(out, g.left + 32768), put16(out, g.top + 32768), put16(out, g.w),
                    put16(out, g.h);
                pack(g.alpha, out);
            }
    }
    return out;
}

bool decode_faces(std::string_view bytes, std::vector<baked_face>& out) {
    out.clear();
    if (bytes.substr(0, magic.size()) != magic) return false;
    reader r{bytes, magic.size()};
    int n = r.u16();
    for (int i = 0; i < n && r.ok; ++i) {
        baked_face& f = out.emplace_back();
        f.size = r.u16(), f.line_height = r.u16(), f.line_skip = r.u16();
        for (int c = 0; c < baked_chars; ++c) f.advance.push_back(std::uint16_t(r.u16()));
        for (int c = 0; c < baked_chars * baked_chars; ++c)
            f.pair.push_back(std::uint16_t(r.u16()));
        for (std::size_t s = 0; s < baked_scales.size() && r.ok; ++s) {
            auto& set = f.glyphs.emplace_back(std::size_t(baked_chars));
            for (baked_glyph& g : set) {
                g.left = r.u16() - 32768, g.top = r.u16() - 32768, g.w = r.u16(), g.h = r.u16();
                if (!r.unpack(std::size_t(g.w) * g.h, g.alpha)) break;
            }
        }
    }
    if (!r.ok || r.at != bytes.size()) out.clear();
    return !out.empty();
}

}  // namespace qv
