#include "platform/catalogue_pack.h"

#include <algorithm>
#include <array>

#include "platform/packed_bytes.h"
#include "platform/range_coder.h"

namespace qv {
namespace {

constexpr std::string_view magic = "QVT1";
// The game's translations are a few tens of kilobytes; a larger size is a broken table.
constexpr std::size_t most_bytes = 1 << 20;

// Each byte of text is coded bit by bit, high bit first. Five guesses at each bit, each from
// the bits seen before in the same situation: the bits of this byte so far alone, and with the
// one, two or three bytes before it, or with the word it is in; the guesses are weighed against
// each other by how well each has guessed so far (in the stretched, logarithmic odds), and the
// coder takes the blend. A few thousand bytes a language are too few for any single one of them
// to learn from. Whole numbers only, so that every build unpacks the same bytes.

// 1 / (1 + e^-d/256) in 12 bits, for d in [-2047, 2047], from 33 points and a straight line
// between them.
int squash(int d) {
    // clang-format off
    static constexpr int points[33] = {
        1,    2,    3,    6,    10,   16,   27,   45,   73,   120,  194,
        310,  488,  747,  1101, 1546, 2047, 2549, 2994, 3348, 3607, 3785,
        3901, 3975, 4022, 4050, 4068, 4079, 4085, 4089, 4092, 4093, 4094};
    // clang-format on
    if (d > 2047) return 4095;
    if (d < -2047) return 1;
    const int w = d & 127;
    d = (d >> 7) + 16;
    return (points[d] * (128 - w) + points[d + 1] * w + 64) >> 7;
}

struct text_tables {
    std::array<int, 4096> stretch;  // squash's inverse
    std::array<int, 256> step;      // 1/(n + 1.5) in 16 bits: a guess seen n times moves so much
    text_tables() {
        int p = 0;
        for (int x = -2047; x <= 2047; ++x)
            for (const int v = squash(x); p <= v; ++p) stretch[std::size_t(p)] = x;
        for (; p < 4096; ++p) stretch[std::size_t(p)] = 2047;
        for (int n = 0; n < 256; ++n) step[std::size_t(n)] = 2 * 65536 / (2 * n + 3);
    }
};
const text_tables& tables() {
    static const text_tables t;
    return t;
}

// The odds of a 1 in 16 bits and how often they were seen, up to a limit past which they
// follow new bits at a steady pace.
struct guess {
    std::uint16_t one = 32768;
    std::uint8_t seen = 0;
    void learn(int bit, const std::array<int, 256>& step) {
        constexpr int most_seen = 30, margin = 32;
        const int target = bit << 16;
        const int moved = int(one) + int((std::int64_t(target - int(one)) * step[seen]) >> 16);
        one = std::uint16_t(std::clamp(moved, margin, 65535 - margin));
        if (seen < most_seen) ++seen;
    }
};

class text_model {
  public:
    template <class Coder>
    std::uint8_t byte(Coder&& coder, std::uint8_t value) {
        const std::uint32_t two = (history_ & 0xFFFF) * 2654435761u;
        const std::uint32_t three = ((history_ & 0xFFFFFF) + 0x1000000u) * 2246822519u;
        const std::uint32_t in_word = (word_ + 0x3C6EF372u) * 0x165667B1u;
        const std::uint32_t one = history_ & 0xFF;
        int node = 1;  // the bits of the byte so far, after a leading 1
        for (int bit = 7; bit >= 0; --bit) {
            guess* g[guesses] = {&alone_[std::size_t(node)], &after_one_[one << 8 | node],
                                 &after_two_[slot(two, node)], &after_three_[slot(three, node)],
                                 &in_word_[slot(in_word, node)]};
            std::array<int, guesses + 1> st{};
            for (int i = 0; i < guesses; ++i) st[std::size_t(i)] = t_.stretch[g[i]->one >> 4];
            st[guesses] = 256;  // a steady lean, weighed like the rest
            int* w = &weights_[std::size_t(node) * (guesses + 1)];
            long long dot = 0;
            for (int i = 0; i <= guesses; ++i) dot += (long long)w[i] * st[std::size_t(i)];
            const int p_one = std::clamp(squash(int(dot >> 16)), 1, 4095);
            // The coder takes the odds of a 0 in 11 bits.
            const auto odds = std::uint16_t(std::clamp((4096 - p_one) >> 1, 1, odds_one - 1));
            const int b = coder(odds, value >> bit & 1);
            const int error = ((b << 12) - p_one) * weight_pace;
            // Bounded, so that broken bytes cannot run a weight past what an int holds.
            for (int i = 0; i <= guesses; ++i)
                w[i] = std::clamp(w[i] + ((st[std::size_t(i)] * error) >> 10), -most_weight,
                                  most_weight);
            for (guess* each : g) each->learn(b, t_.step);
            node = node << 1 | b;
        }
        const std::uint8_t c = std::uint8_t(node);
        history_ = history_ << 8 | c;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        word_ = letter ? (word_ + c) * 0x2F0B3C4Du : 0;
        return c;
    }

  private:
    static constexpr int guesses = 5, weight_pace = 2, slot_bits = 16, most_weight = 1 << 22;
    // Where a longer context's guess is kept: a hash of it and the bits so far.
    static std::size_t slot(std::uint32_t context, int node) {
        std::uint32_t x = context ^ (std::uint32_t(node) * 0x9E3779B1u);
        x ^= x >> 16;
        x *= 0x85EBCA6Bu;
        x ^= x >> 13;
        return x >> (32 - slot_bits);
    }
    std::vector<guess> alone_ = std::vector<guess>(256), after_one_ = std::vector<guess>(1 << 16);
    std::vector<guess> after_two_ = std::vector<guess>(1 << slot_bits),
                       after_three_ = std::vector<guess>(1 << slot_bits),
                       in_word_ = std::vector<guess>(1 << slot_bits);
    std::vector<int> weights_ = std::vector<int>(std::size_t(256) * (guesses + 1), (1 << 16) / 4);
    std::uint32_t history_ = 0, word_ = 0;
    const text_tables& t_ = tables();
};

std::string pack_text(std::string_view text) {
    range_encoder enc;
    text_model model;
    for (const char c : text)
        model.byte([&](std::uint16_t odds, int b) { return enc.bit_at(odds, b), b; },
                   std::uint8_t(c));
    return enc.finish();
}

std::string unpack_text(std::string_view packed, std::size_t size) {
    range_decoder dec(packed);
    text_model model;
    std::string out(size, '\0');
    for (char& c : out)
        c = char(model.byte([&](std::uint16_t odds, int) { return dec.bit_at(odds); }, 0));
    return out;
}

// Whether a block unpacked whole: FNV-1a of its bytes, kept beside them.
std::uint32_t checksum(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

// A coded block: its size unpacked, its checksum, its packed bytes; empty when broken.
std::string read_block(byte_reader& r) {
    const std::size_t size = r.count(most_bytes);
    const std::uint32_t sum = std::uint32_t(r.count(0xFFFFFFFFu));
    const std::string_view packed = r.bytes(r.count(r.b.size()));
    if (!r.ok) return {};
    std::string text = unpack_text(packed, size);
    if (checksum(text) != sum) r.ok = false;
    return r.ok ? text : std::string{};
}

// Passes over a block without unpacking it.
void skip_block(byte_reader& r) {
    r.count(most_bytes), r.count(0xFFFFFFFFu);
    r.bytes(r.count(r.b.size()));
}

void put_block(std::string& out, std::string_view text) {
    const std::string packed = pack_text(text);
    put_var(out, text.size());
    put_var(out, checksum(text));
    put_var(out, packed.size());
    out += packed;
}

// The next NUL-ended string of `s` from `at`, or false when none is left.
bool next_string(std::string_view s, std::size_t& at, std::string_view& out) {
    const std::size_t end = s.find('\0', at);
    if (end == std::string_view::npos) return false;
    out = s.substr(at, end - at);
    at = end + 1;
    return true;
}

}  // namespace

// The bytes: "QVT1", the English block (each id and plural NUL-ended), the count of languages,
// then each language's code and its block: its count of plural forms in one byte, then per
// text its forms NUL-ended, or one NUL alone where it is untranslated. A block is its size,
// the checksum of its bytes and their length and coded bytes.
std::string pack_catalogues(const catalogue_source& source) {
    std::string out(magic);
    std::string english;
    for (const auto& t : source.texts) english += t.id + '\0' + t.plural + '\0';
    put_block(out, english);
    put_var(out, source.languages.size());
    for (const auto& l : source.languages) {
        put_var(out, l.code.size());
        out += l.code;
        std::string text(1, char(l.plurals));
        for (std::size_t i = 0; i < source.texts.size(); ++i) {
            const auto* forms = i < l.forms.size() ? &l.forms[i] : nullptr;
            if (!forms || forms->empty()) text += '\0';
            for (std::size_t f = 0; forms && f < forms->size(); ++f) text += (*forms)[f] + '\0';
        }
        put_block(out, text);
    }
    return out;
}

std::string unpack_english(std::string_view table) {
    if (table.substr(0, magic.size()) != magic) return {};
    byte_reader r{table, magic.size()};
    return read_block(r);
}

namespace {

// Each English id's forms in the language's block, walking both side by side; false unless
// the two end together.
bool index_forms(std::string_view english, unpacked_language& out) {
    const std::string_view forms = out.forms;
    if (forms.empty()) return false;
    const std::size_t plurals = std::uint8_t(forms[0]);
    std::size_t at_id = 0, at = 1;
    for (std::string_view id, plural; at_id < english.size();) {
        std::string_view form;
        if (!next_string(english, at_id, id) || !next_string(english, at_id, plural) ||
            !next_string(forms, at, form))
            return false;
        if (form.empty()) continue;
        const std::size_t start = std::size_t(form.data() - forms.data());
        for (std::size_t f = 1; !plural.empty() && f < plurals; ++f)
            if (!next_string(forms, at, form)) return false;
        const std::size_t end = std::size_t(form.data() - forms.data()) + form.size();
        out.by_id.emplace(id, forms.substr(start, end - start));
    }
    return at == forms.size();
}

}  // namespace

bool unpack_language(std::string_view table, std::string_view english, std::string_view code,
                     unpacked_language& out) {
    out.forms.clear(), out.by_id.clear();
    if (table.substr(0, magic.size()) != magic || english.empty()) return false;
    byte_reader r{table, magic.size()};
    skip_block(r);
    const std::size_t languages = r.count(most_bytes);
    for (std::size_t l = 0; l < languages && r.ok; ++l) {
        const std::string_view this_code = r.bytes(r.count(most_bytes));
        if (this_code != code) {
            skip_block(r);
            continue;
        }
        out.forms = read_block(r);
        if (r.ok && index_forms(english, out)) return true;
        break;
    }
    out.forms.clear(), out.by_id.clear();
    return false;
}

}  // namespace qv
