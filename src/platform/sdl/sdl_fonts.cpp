// The game's six fonts through SDL_ttf: sizes, measuring and rasterising lines to white
// pixels. Needs no display. Without the font files it measures with fixed estimates and
// draws the built-in pixel face; it never fails.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/backend.h"
#include "platform/font_set.h"
#include "platform/font_table.h"
#include "platform/pixel_face.h"

namespace qv {
namespace {

// The pixel face's scale for a font size: whole pixels, so it stays crisp.
int pixel_scale(int size) {
    return std::max(1, int(std::lround(size / 9.0)));
}

}  // namespace

struct font_set::state {
    bool ttf_up = false;
    std::array<TTF_Font*, font_table.size()> fonts{};
    // Line widths are asked for many times a frame by layout code; TTF_SizeUTF8 shapes the
    // whole line each time, so remember recent answers.
    mutable std::array<std::unordered_map<std::string, int>, font_table.size()> widths;
    // The same faces at other pixel sizes, for windows that show the canvas enlarged or
    // reduced: text is drawn at the size it appears, not stretched. Keyed by id and size.
    std::string dir;
    mutable std::unordered_map<int, TTF_Font*> sized;

    TTF_Font* font(font_id f) const { return fonts[std::size_t(f) % fonts.size()]; }
    TTF_Font* font_at(font_id f, int px) const {
        if (px == row_of(f).size) return font(f);
        int key = int(f) * 4096 + px;
        if (sized.size() >= 24 && !sized.contains(key)) {
            // Dragging a window's edge passes through many sizes; keep only recent ones.
            for (auto& [_, face] : sized)
                if (face) TTF_CloseFont(face);
            sized.clear();
        }
        auto [it, fresh] = sized.try_emplace(key, nullptr);
        if (fresh) it->second = TTF_OpenFont((dir + "/" + row_of(f).file).c_str(), px);
        return it->second;
    }
};

font_set::font_set(const std::string& dir) : st_(std::make_unique<state>()) {
    st_->dir = dir;
    if (TTF_Init() != 0) return;
    st_->ttf_up = true;
    for (const font_row& row : font_table) {
        std::string path = dir + "/" + row.file;
        TTF_Font* f = TTF_OpenFont(path.c_str(), row.size);
        if (!f) {
            // A half-loaded set would lay out in two different faces: all or nothing.
            for (TTF_Font*& g : st_->fonts)
                if (g) TTF_CloseFont(g), g = nullptr;
            return;
        }
        st_->fonts[std::size_t(row.id)] = f;
    }
}

font_set::~font_set() {
    for (auto& [_, f] : st_->sized)
        if (f) TTF_CloseFont(f);
    for (TTF_Font* f : st_->fonts)
        if (f) TTF_CloseFont(f);
    if (st_->ttf_up) TTF_Quit();
}

bool font_set::has_truetype() const {
    return st_->fonts[0] != nullptr;
}
int font_set::line_width(font_id f, std::string_view line) const {
    if (line.empty()) return 0;
    if (!has_truetype()) {
        int n = 0;
        for (std::size_t i = 0; i < line.size(); next_code_point(line, i)) ++n;
        return n * (pixel_glyph_w + 1) * pixel_scale(point_size(f));
    }
    auto& cache = st_->widths[std::size_t(f) % font_table.size()];
    std::string key(line);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(st_->font(f), key.c_str(), &w, &h) != 0) w = 0;
    if (cache.size() > 4096) cache.clear();
    cache.emplace(std::move(key), w);
    return w;
}

int font_set::line_height(font_id f) const {
    if (!has_truetype()) return (pixel_glyph_h + 2) * pixel_scale(point_size(f));
    return TTF_FontHeight(st_->font(f));
}

int font_set::line_skip(font_id f) const {
    if (!has_truetype()) return (pixel_glyph_h + 3) * pixel_scale(point_size(f));
    return TTF_FontLineSkip(st_->font(f));
}

image font_set::rasterise(font_id f, std::string_view line, int pixel_size) const {
    if (line.empty()) return {};
    if (!has_truetype()) {
        int sc = pixel_scale(point_size(f));
        image img(line_width(f, line), line_height(f));
        int x0 = 0;
        for (std::size_t i = 0; i < line.size();) {
            char32_t cp = next_code_point(line, i);
            for (int r = 0; r < pixel_glyph_h; ++r) {
                std::uint8_t bits = pixel_glyph_row(cp, r);
                for (int c = 0; c < pixel_glyph_w; ++c) {
                    if (!(bits & (1 << (4 - c)))) continue;
                    for (int dy = 0; dy < sc; ++dy)
                        for (int dx = 0; dx < sc; ++dx)
                            img.set(x0 + c * sc + dx, sc + r * sc + dy, {255, 255, 255, 255});
                }
            }
            x0 += (pixel_glyph_w + 1) * sc;
        }
        return img;
    }
    TTF_Font* face = pixel_size > 0 ? st_->font_at(f, pixel_size) : st_->font(f);
    if (!face) face = st_->font(f);
    std::string text(line);
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, text.c_str(), {255, 255, 255, 255});
    if (!s) return {};
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return {};
    image img(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
        for (int x = 0; x < conv->w; ++x)
            img.px[std::size_t(y) * img.w + x] = {255, 255, 255, row[x * 4 + 3]};
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

std::string font_dir() {
    if (const char* d = std::getenv("QUILLVALE_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/comfortaa";
}

}  // namespace qv
