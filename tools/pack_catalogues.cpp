// Packs the translations, as msgfmt compiled and checked them, into the C++ source both the
// desktop and the web build compile in: `pack_catalogues OUT.cpp LANG.mo...`. Each language
// is named by its file (de.mo is "de") and in its own words by its header's X-Language-Name.
// Fails on a catalogue it cannot read whole or that does not fit the packing, so a broken
// translation stops the build rather than reaching the game.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "byte_table.h"
#include "platform/catalogue_pack.h"

namespace {

struct mo_entry {
    std::string id;     // with the English plural after a NUL, as the file keeps it
    std::string forms;  // the translation's forms, NUL between them
};

// The entries of a .mo file in either byte order, or false when it is not one whole.
bool read_mo(const std::string& bytes, std::vector<mo_entry>& out) {
    auto word = [&](std::size_t at, bool swapped, bool& ok) -> std::uint32_t {
        if (at + 4 > bytes.size()) return ok = false, 0;
        std::uint32_t w;
        std::memcpy(&w, bytes.data() + at, 4);
        if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24);
        return w;
    };
    bool ok = true;
    const std::uint32_t magic = word(0, false, ok);
    const bool swapped = magic == 0xde120495u;
    if (!ok || (!swapped && magic != 0x950412deu)) return false;
    const std::uint32_t count = word(8, swapped, ok);
    const std::uint32_t ids = word(12, swapped, ok), strs = word(16, swapped, ok);
    auto string_at = [&](std::size_t table, std::uint32_t i) {
        const std::uint32_t len = word(table + std::size_t(8) * i, swapped, ok);
        const std::uint32_t off = word(table + std::size_t(8) * i + 4, swapped, ok);
        if (off > bytes.size() || len > bytes.size() - off) return ok = false, std::string{};
        return bytes.substr(off, len);
    };
    for (std::uint32_t i = 0; i < count && ok; ++i) {
        std::string id = string_at(ids, i);
        out.push_back({std::move(id), string_at(strs, i)});
    }
    return ok;
}

// A field of the header ("Plural-Forms", "X-Language-Name"), empty when it has none.
std::string header_field(const std::string& header, const std::string& name) {
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return {};
}

std::vector<std::string> split_forms(const std::string& forms) {
    std::vector<std::string> out(1);
    for (const char c : forms) {
        if (c == '\0')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The text as a C++ string literal.
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

struct language_file {
    std::string code, name;
    std::size_t plurals = 2;
    std::map<std::string, std::vector<std::string>> forms;  // by id
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: pack_catalogues OUT.cpp LANG.mo...\n";
        return 2;
    }
    std::vector<language_file> files;
    std::map<std::string, std::string> plurals_of;  // every id any language translates
    for (int a = 2; a < argc; ++a) {
        const std::filesystem::path path = argv[a];
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<mo_entry> entries;
        if (!in || !read_mo(bytes.str(), entries)) {
            std::cerr << "pack_catalogues: " << path.string() << " is no whole .mo file\n";
            return 1;
        }
        language_file& f = files.emplace_back();
        f.code = path.stem().string();
        for (const mo_entry& e : entries) {
            const auto nul = e.id.find('\0');
            const std::string id = e.id.substr(0, nul);
            if (id.empty()) {  // the header
                f.name = header_field(e.forms, "X-Language-Name");
                const std::string rule = header_field(e.forms, "Plural-Forms");
                const auto n = rule.find("nplurals=");
                if (n != std::string::npos) f.plurals = std::stoul(rule.substr(n + 9));
                if (f.plurals < 1 || f.plurals > 255) {
                    std::cerr << "pack_catalogues: " << f.code << ": no count of plural forms\n";
                    return 1;
                }
                continue;
            }
            const std::string plural = nul == std::string::npos ? "" : e.id.substr(nul + 1);
            const auto [known, fresh] = plurals_of.emplace(id, plural);
            std::vector<std::string> forms = split_forms(e.forms);
            const std::size_t want = plural.empty() ? 1 : f.plurals;
            if (known->second != plural || forms.size() != want || forms.front().empty()) {
                std::cerr << "pack_catalogues: " << f.code << ": \"" << id
                          << "\" has another plural or count of forms than expected\n";
                return 1;
            }
            f.forms.emplace(id, std::move(forms));
        }
        if (f.name.empty()) f.name = f.code;
    }

    qv::catalogue_source source;
    for (const auto& [id, plural] : plurals_of) source.texts.push_back({id, plural});
    for (const language_file& f : files) {
        auto& l = source.languages.emplace_back();
        l.code = f.code, l.plurals = f.plurals;
        for (const auto& t : source.texts) {
            const auto it = f.forms.find(t.id);
            l.forms.push_back(it == f.forms.end() ? std::vector<std::string>{} : it->second);
        }
    }
    const std::string table = qv::pack_catalogues(source);
    // Every language read back from the table as the game will read it, before it goes in.
    const std::string english = qv::unpack_english(table);
    for (const language_file& f : files) {
        qv::unpacked_language back;
        bool same = qv::unpack_language(table, english, f.code, back) &&
                    back.by_id.size() == f.forms.size();
        for (const auto& [id, forms] : f.forms) {
            const auto it = back.by_id.find(id);
            std::string joined;
            for (std::size_t i = 0; i < forms.size(); ++i)
                joined += (i > 0 ? std::string(1, '\0') : std::string()) + forms[i];
            same = same && it != back.by_id.end() && it->second == joined;
        }
        if (!same) {
            std::cerr << "pack_catalogues: " << f.code << " does not read back as packed\n";
            return 1;
        }
    }

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Packed by tools/pack_catalogues.cpp from po/*.po. Do not edit.\n"
           "#include \"platform/language.h\"\n\nnamespace qv {\n\n"
           "const compiled_catalogue compiled_catalogues[] = {\n";
    for (const language_file& f : files)
        out << "    {" << literal(f.code) << ", " << literal(f.name) << "},\n";
    if (files.empty()) out << "    {\"\", \"\"},\n";
    out << "};\nconst std::size_t compiled_catalogue_count = " << files.size()
        << ";\n\nconst std::size_t packed_catalogues_size = " << table.size()
        << ";\nconst unsigned char packed_catalogues[] = {";
    qv::write_byte_table(out, table);
    out << "};\n\n}  // namespace qv\n";
    if (!out.flush()) {
        std::cerr << "pack_catalogues: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << "pack_catalogues: " << table.size() << " bytes for " << files.size()
              << " languages and " << source.texts.size() << " texts\n";
    return 0;
}
