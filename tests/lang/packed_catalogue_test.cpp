// The packed translations against the .mo files msgfmt compiled: every language gives every
// text, plural form and name exactly as the .mo reader the game used before gave them, and a
// broken table gives a language whole or not at all (English), never out of bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/catalogue_pack.h"
#include "platform/language.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reference: the game's reader of .mo bytes as it was, a text's msgid (the singular for a
// text with a plural) to its msgstr, the forms one after another, each ended by a NUL byte.
struct mo_reference {
    std::string bytes;
    std::unordered_map<std::string_view, std::string_view> texts;
    std::vector<std::pair<std::string, std::string>> ids;  // each with its plural, if any

    std::uint32_t word(std::size_t at, bool swapped) const {
        if (at + 4 > bytes.size()) return 0;
        std::uint32_t w;
        std::memcpy(&w, bytes.data() + at, 4);
        if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24);
        return w;
    }
    std::string_view entry(std::size_t table, std::uint32_t i, bool swapped) const {
        const std::uint32_t len = word(table + std::size_t(8) * i, swapped);
        const std::uint32_t off = word(table + std::size_t(8) * i + 4, swapped);
        if (off > bytes.size() || len > bytes.size() - off) return {};
        return std::string_view(bytes).substr(off, len);
    }
    explicit mo_reference(const fs::path& mo) : bytes(read_all(mo)) {
        const std::uint32_t magic = word(0, false);
        const bool swapped = magic == 0xde120495u;
        if (!swapped && magic != 0x950412deu) return;
        const std::uint32_t count = word(8, swapped);
        const std::uint32_t id_table = word(12, swapped), str_table = word(16, swapped);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string_view whole = entry(id_table, i, swapped);
            const std::string_view str = entry(str_table, i, swapped);
            const std::string_view id = whole.substr(0, whole.find('\0'));
            if (id.empty() || str.empty()) continue;
            texts.emplace(id, str);
            const std::size_t nul = whole.find('\0');
            ids.emplace_back(id, nul == std::string_view::npos ? "" : whole.substr(nul + 1));
        }
    }
    std::string tr(const std::string& id) const {
        const auto it = texts.find(id);
        return it == texts.end() ? id : std::string(it->second.data());  // up to its first NUL
    }
    std::string trn(const std::string& code, const std::string& one, const std::string& many,
                    double n) const {
        const unsigned long long whole =
            n >= 0 && n < 1e18 ? static_cast<unsigned long long>(n) : 2;
        const auto it = texts.find(one);
        if (it == texts.end()) return whole == 1 ? one : many;
        std::string_view forms = it->second;
        for (int form = plural_form(code, whole); form > 0; --form) {
            const auto end = forms.find('\0');
            if (end == std::string_view::npos) return whole == 1 ? one : many;
            forms.remove_prefix(end + 1);
        }
        return std::string(forms.data());
    }
};

std::vector<fs::path> mo_files() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(QV_MO_DIR))
        if (e.path().extension() == ".mo") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string_view table() {
    return {reinterpret_cast<const char*>(packed_catalogues), packed_catalogues_size};
}

TEST(PackedCatalogues, EveryLanguageSpeaksExactlyAsItsMoFile) {
    const auto files = mo_files();
    ASSERT_EQ(files.size(), compiled_catalogue_count);
    // Every text any language translates, with its plural, and some no language has.
    std::map<std::string, std::string> every{{"no such text in any catalogue", "no such texts"},
                                             {"", ""}};
    std::vector<mo_reference> refs;
    for (const fs::path& mo : files) {
        refs.emplace_back(mo);
        ASSERT_GT(refs.back().texts.size(), 300u) << mo.filename();
        for (const auto& [id, plural] : refs.back().ids) every.emplace(id, plural);
    }
    const double counts[] = {0,   1,   2,   3,    4,    5,    7,   10,  11,  12,   13,  14,
                             15,  20,  21,  22,   24,   25,   100, 101, 102, 104,  105, 111,
                             112, 122, 125, 1000, 1001, 1002, 1e6, 1.5, -3,  1e19, 0.5};
    for (std::size_t l = 0; l < files.size(); ++l) {
        const std::string code = files[l].stem().string();
        const mo_reference& ref = refs[l];
        ASSERT_TRUE(set_language(code));
        ASSERT_EQ(current_language(), code);
        for (const auto& [id, plural] : every) {
            EXPECT_EQ(tr(id.c_str()), ref.tr(id)) << code << ": " << id;
            EXPECT_EQ(tr(std::string_view(id)), ref.tr(id)) << code << ": " << id;
            if (plural.empty()) continue;
            for (const double n : counts)
                EXPECT_EQ(trn(id.c_str(), plural.c_str(), n), ref.trn(code, id, plural, n))
                    << code << ": " << id << " for " << n;
        }
    }
    ASSERT_TRUE(set_language("en"));
}

// Each language's own name, as its po file's header gives it.
TEST(PackedCatalogues, EachLanguageHasTheNameItsHeaderGives) {
    for (const fs::path& mo : mo_files()) {
        const std::string po = read_all(fs::path(QV_SOURCE_DIR) / "po" / mo.stem().concat(".po"));
        const auto at = po.find("\"X-Language-Name: ");
        ASSERT_NE(at, std::string::npos) << mo.filename();
        const auto start = at + 18;
        const std::string name = po.substr(start, po.find("\\n\"", start) - start);
        const auto& rows = languages();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const language_row& r) {
            return r.code == mo.stem().string();
        });
        ASSERT_NE(row, rows.end()) << mo.filename();
        EXPECT_EQ(row->name, name);
    }
}

std::map<std::string, std::string> contents(const unpacked_language& u) {
    std::map<std::string, std::string> out;
    for (const auto& [id, forms] : u.by_id) {
        // Each text is followed by a NUL inside the unpacked bytes: tr() hands it out as is.
        EXPECT_GE(forms.data(), u.forms.data());
        EXPECT_LT(forms.data() + forms.size(), u.forms.data() + u.forms.size());
        EXPECT_EQ(forms.data()[forms.size()], '\0');
        out.emplace(id, forms);
    }
    return out;
}

TEST(PackedCatalogues, BrokenBytesGiveALanguageWholeOrNotAtAll) {
    const std::string english = unpack_english(table());
    ASSERT_FALSE(english.empty());
    std::vector<std::string> codes;
    std::map<std::string, std::map<std::string, std::string>> whole;
    for (std::size_t i = 0; i < compiled_catalogue_count; ++i) {
        const std::string code = compiled_catalogues[i].code;
        unpacked_language u;
        ASSERT_TRUE(unpack_language(table(), english, code, u)) << code;
        codes.push_back(code);
        whole[code] = contents(u);
    }
    // A table that gives a language gives it exactly; otherwise it gives nothing.
    auto check = [&](std::string_view broken, const std::string& code, const std::string& how) {
        const std::string e = unpack_english(broken);
        EXPECT_TRUE(e.empty() || e == english) << how;
        unpacked_language u;
        if (unpack_language(broken, e, code, u))
            EXPECT_EQ(contents(u), whole[code]) << how << ", " << code;
        else
            EXPECT_TRUE(u.by_id.empty() && u.forms.empty()) << how << ", " << code;
    };
    std::mt19937 rng(35);
    for (std::size_t cut = 0; cut < table().size(); cut += 1 + rng() % 500)
        check(table().substr(0, cut), codes[cut % codes.size()], "cut at " + std::to_string(cut));
    for (int n = 0; n < 100; ++n) {
        std::string broken(table());
        const std::size_t at = rng() % broken.size();
        broken[at] = char(broken[at] ^ (1 << rng() % 8));
        check(broken, codes[std::size_t(n) % codes.size()], "bit flipped at " + std::to_string(at));
    }
    for (int n = 0; n < 20; ++n) {
        std::string noise = "QVT1";
        for (int i = int(rng() % 4000); i > 0; --i) noise += char(rng());
        check(noise, codes[std::size_t(n) % codes.size()], "noise");
    }
    // A language against English texts that are not the table's own.
    unpacked_language u;
    EXPECT_FALSE(unpack_language(table(), english.substr(0, english.size() / 2), codes[0], u));
    EXPECT_FALSE(unpack_language(table(), "", codes[0], u));
    EXPECT_FALSE(unpack_language(table(), english, "xx", u));
}

}  // namespace
}  // namespace qv
