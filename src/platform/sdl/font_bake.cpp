// Bakes a face for the web build with the engine the desktop build measures with: FreeType
// for the glyphs and HarfBuzz for the advances and kerning, set up as SDL_ttf sets them up, so
// the web lays every line out to the pixel as the desktop does. Desktop tools only.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include "platform/baked_fonts.h"
#include "platform/font_table.h"

namespace qv {
namespace {

struct face_handle {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    ~face_handle() {
        if (hb) hb_font_destroy(hb);
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
    bool open(const std::string& path, int px) {
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) return false;
        if (FT_Set_Char_Size(face, 0, px * 64, 72, 72)) return false;
        hb = hb_ft_font_create_referenced(face);
        hb_ft_font_set_load_flags(hb, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        return true;
    }
    // The first glyph of `text` and its advance in 64ths when followed by the rest.
    std::pair<unsigned, int> first_glyph(const std::string& text) const {
        hb_buffer_t* b = hb_buffer_create();
        hb_buffer_add_utf8(b, text.c_str(), -1, 0, -1);
        hb_buffer_set_direction(b, HB_DIRECTION_LTR);
        hb_buffer_set_script(b, HB_SCRIPT_LATIN);
        hb_buffer_set_language(b, hb_language_from_string("en", -1));
        hb_shape(hb, b, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &n);
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
        std::pair<unsigned, int> first{n > 0 ? info[0].codepoint : 0, n > 0 ? pos[0].x_advance : 0};
        hb_buffer_destroy(b);
        return first;
    }
    baked_glyph ink(unsigned glyph) const {
        baked_glyph g;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            return g;
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int ascent = int((FT_MulFix(face->ascender, face->size->metrics.y_scale) + 63) >> 6);
        g.left = face->glyph->bitmap_left;
        g.top = ascent - face->glyph->bitmap_top;
        g.w = int(bm.width), g.h = int(bm.rows);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) g.alpha.push_back(bm.buffer[y * bm.pitch + x]);
        return g;
    }
};

}  // namespace

baked_face bake_face(const font_set& fonts, font_id f) {
    baked_face out;
    const std::string path = font_dir() + "/" + row_of(f).file;
    out.size = fonts.point_size(f);
    out.line_height = fonts.line_height(f);
    out.line_skip = fonts.line_skip(f);
    for (int k : baked_scales) {
        face_handle h;
        if (!h.open(path, out.size * k)) return {};
        if (k == 1) {
            for (int a = 0; a < baked_chars; ++a) {
                out.advance.push_back(std::uint16_t(h.first_glyph(baked_text(a)).second));
                for (int b = 0; b < baked_chars; ++b)
                    out.pair.push_back(
                        std::uint16_t(h.first_glyph(baked_text(a) + baked_text(b)).second));
            }
        }
        std::vector<baked_glyph>& set = out.glyphs.emplace_back();
        for (int a = 0; a < baked_chars; ++a)
            set.push_back(h.ink(h.first_glyph(baked_text(a)).first));
    }
    return out;
}

}  // namespace qv
