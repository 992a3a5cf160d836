// Bakes the game's six fonts, as the desktop build measures and draws them, into a C++ source
// file for the web build: `bake_fonts OUT.cpp`. Fails when the TrueType fonts are missing,
// since the web build would otherwise lay text out in a face the desktop never uses.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "byte_table.h"
#include "platform/backend.h"
#include "platform/baked_fonts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bake_fonts OUT.cpp\n";
        return 2;
    }
    auto fonts = qv::load_fonts();
    if (!fonts->has_truetype()) {
        std::cerr << "bake_fonts: the fonts cannot be opened in " << qv::font_dir() << '\n';
        return 1;
    }
    std::vector<qv::baked_face> faces;
    for (int f = 0; f < int(qv::font_id::count); ++f) {
        faces.push_back(qv::bake_face(*fonts, qv::font_id(f)));
        if (faces.back().glyphs.empty()) {
            std::cerr << "bake_fonts: cannot open " << qv::font_name(qv::font_id(f)) << "\n";
            return 1;
        }
    }
    std::string bytes = qv::encode_faces(faces);
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Baked by tools/bake_fonts.cpp from the desktop build's fonts. Do not edit.\n"
           "#include <cstddef>\nnamespace qv {\nextern const unsigned char baked_font_bytes[];\n"
           "extern const std::size_t baked_font_size;\nconst std::size_t baked_font_size = "
        << bytes.size() << ";\nconst unsigned char baked_font_bytes[] = {";
    qv::write_byte_table(out, bytes);
    out << "};\n}  // namespace qv\n";
    if (!out.flush()) {
        std::cerr << "bake_fonts: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << "bake_fonts: " << bytes.size() << " bytes for " << faces.size() << " faces\n";
    return 0;
}
