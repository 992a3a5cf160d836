// What every backend's font set shares: lines of a text, the block size of a text from its
// lines, UTF-8 decoding and the font names. Measuring one line is the backend's own.
#include <algorithm>

#include "platform/backend.h"
#include "platform/font_set.h"
#include "platform/font_table.h"

namespace qv {

char32_t next_code_point(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::vector<std::string_view> split_lines(std::string_view s) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = s.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back(s.substr(start));
            return lines;
        }
        lines.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
}

double font_set::text_width(font_id f, std::string_view s) const {
    int w = 0;
    for (std::string_view line : split_lines(s)) w = std::max(w, line_width(f, line));
    return w;
}

double font_set::text_height(font_id f, std::string_view s) const {
    std::size_t lines = split_lines(s).size();
    return double(line_height(f)) + double(lines - 1) * line_skip(f);
}

int font_set::point_size(font_id f) const {
    return row_of(f).size;
}

const char* font_name(font_id f) {
    return row_of(f).name;
}

std::shared_ptr<font_set> load_fonts() {
    return std::make_shared<font_set>(font_dir());
}

const font_metrics& metrics_of(const font_set& f) {
    return f;
}

}  // namespace qv
