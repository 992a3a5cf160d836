#include "ui/wrap_text.h"

namespace qv {

namespace {

// One line of the text (no '\n' in it), broken at blanks.
void wrap_line(const font_metrics& m, font_id f, std::string_view line, double width,
               std::string& out) {
    std::string cur;
    std::size_t i = 0;
    while (i <= line.size()) {
        std::size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        const std::string_view word = line.substr(i, j - i);
        std::string trial = cur.empty() ? std::string(word) : cur + " " + std::string(word);
        // A single word wider than the line stays whole on its own line.
        if (!cur.empty() && m.text_width(f, trial) > width) {
            out += cur + "\n";
            cur = std::string(word);
        } else {
            cur = std::move(trial);
        }
        i = j + 1;
    }
    out += cur;
}

}  // namespace

std::string wrap_to_width(const font_metrics& m, font_id f, std::string_view text, double width) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        wrap_line(m, f, text.substr(start, nl == std::string_view::npos ? nl : nl - start), width,
                  out);
        if (nl == std::string_view::npos) break;
        out += "\n";
        start = nl + 1;
    }
    return out;
}

}  // namespace qv
