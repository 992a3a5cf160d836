// The game's six fonts in the web build, from the faces baked out of the desktop build at build
// time (embedded in the program), so every line measures as it does on the desktop. Lines are
// drawn at the baked scale nearest the size they show at. No font engine runs in the browser.
#include <cmath>
#include <string_view>

#include "platform/backend.h"
#include "platform/baked_fonts.h"
#include "platform/font_set.h"
#include "platform/font_table.h"

namespace qv {

extern const unsigned char baked_font_bytes[];
extern const std::size_t baked_font_size;

struct font_set::state {
    std::vector<baked_face> faces;
    const baked_face* face(font_id f) const {
        std::size_t i = std::size_t(f);
        return i < faces.size() ? &faces[i] : nullptr;
    }
};

font_set::font_set(const std::string&) : st_(std::make_unique<state>()) {
    std::string_view bytes(reinterpret_cast<const char*>(baked_font_bytes), baked_font_size);
    if (!decode_faces(bytes, st_->faces) || st_->faces.size() != font_table.size())
        st_->faces.clear();
}

font_set::~font_set() = default;

bool font_set::has_truetype() const {
    return !st_->faces.empty();
}

int font_set::line_width(font_id f, std::string_view line) const {
    const baked_face* face = st_->face(f);
    return face ? face->line_width(line) : 0;
}

int font_set::line_height(font_id f) const {
    const baked_face* face = st_->face(f);
    return face ? face->line_height : row_of(f).size;
}

int font_set::line_skip(font_id f) const {
    const baked_face* face = st_->face(f);
    return face ? face->line_skip : row_of(f).size;
}

// The image is a whole multiple of the line's size: the renderer draws it into the line's box.
image font_set::rasterise(font_id f, std::string_view line, int pixel_size) const {
    const baked_face* face = st_->face(f);
    if (!face) return {};
    double want = pixel_size > 0 ? double(pixel_size) / face->size : 1.0;
    std::size_t best = 0;
    for (std::size_t i = 1; i < baked_scales.size(); ++i)
        if (std::abs(std::log(baked_scales[i] / want)) <
            std::abs(std::log(baked_scales[best] / want)))
            best = i;
    return face->rasterise(line, best);
}

std::string font_dir() {
    return "(baked into the program)";
}

}  // namespace qv
