// The game's drawing on an SDL renderer, shared by the window and the off-screen surface:
// sprites from cached frame textures, four-corner gradients and text through
// SDL_RenderGeometry, lines, circles; PNG screenshots of the surface. No input, no window.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/shapes.h"

namespace qv {
namespace {

SDL_Color to_sdl(rgba c, double alpha) {
    return {c.r, c.g, c.b, alpha_byte(alpha, c.a)};
}

// Frames, glyphs and the off-screen surface all share ARGB8888: SDL's software renderer has
// fast blitters (tinted, faded, scaled) and a fast blended fill for that format, where other
// formats fall back to its slow general-purpose ones.
constexpr Uint32 canvas_format = SDL_PIXELFORMAT_ARGB8888;

constexpr rgba unpack(std::uint32_t v) {
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), std::uint8_t(v >> 24)};
}

SDL_Vertex vert(double x, double y, SDL_Color c, double u = 0, double v = 0) {
    return {{float(within_reach(x)), float(within_reach(y))}, c, {float(u), float(v)}};
}

// A rectangle by its corner and size, its corners held within reach: what falls on the canvas
// is the same.
SDL_FRect frect(double x, double y, double w, double h) {
    const double x1 = within_reach(x), y1 = within_reach(y);
    return {float(x1), float(y1), float(within_reach(x + w) - x1), float(within_reach(y + h) - y1)};
}

struct frame_texture {
    SDL_Texture* tex = nullptr;
    const rgba* data = nullptr;  // the frame's pixels when the texture was made
    int w = 0, h = 0;
};

struct turned_texture {
    SDL_Texture* tex = nullptr;
    double ox = 0, oy = 0;
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;  // each pixel's opacity, row by row, for shading by table
};

// What SDL's software blit of a picture tinted black at one opacity makes of every pixel
// under it: for each opacity of the picture's pixel and each value of the pixel below, the
// colour channels' value and the opacity's after the blit. Read from SDL's own blits.
struct shade_table {
    std::uint8_t amod = 0;
    bool good = false;  // SDL's blit read as such a table; otherwise SDL blits the shadows
    std::uint8_t colour[256][256];
    std::uint8_t opacity[256][256];
};

constexpr std::size_t shade_limit = 4;

struct turned_key {
    const image* img;
    const rgba* data;
    int deg, qx, qy;  // whole degrees, scales in 64ths
    bool operator==(const turned_key&) const = default;
};

struct turned_key_hash {
    std::size_t operator()(const turned_key& k) const {
        std::size_t h = std::hash<const void*>()(k.img) ^ (std::hash<const void*>()(k.data) << 1);
        return h ^ (std::size_t(k.deg) * 73856093u) ^ (std::size_t(k.qx + 4096) * 19349663u) ^
               (std::size_t(k.qy + 4096) * 83492791u);
    }
};

constexpr std::size_t turned_cache_limit = 8192;

struct text_texture {
    std::string key;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

constexpr std::size_t text_cache_limit = 384;

// A plate by its corners within its first pixel and its five colours (corners, centre).
struct plate_key {
    double x1, y1, x2, y2;
    std::uint32_t c[5];
    bool operator==(const plate_key&) const = default;
};

struct plate_key_hash {
    std::size_t operator()(const plate_key& k) const {
        std::size_t h = std::hash<double>()(k.x2) ^ (std::hash<double>()(k.y2) << 1) ^
                        (std::hash<double>()(k.x1) << 2) ^ (std::hash<double>()(k.y1) << 3);
        for (std::uint32_t c : k.c) h = h * 1000003u ^ c;
        return h;
    }
};

struct plate_texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

constexpr std::size_t plate_cache_limit = 512;

struct kept {
    SDL_Texture* tex = nullptr;
    renderer::picture_key key;
    bool drawn = false;
};

constexpr std::size_t kept_limit = 3;

class sdl_canvas final : public renderer {
  public:
    sdl_canvas(SDL_Renderer* r, std::shared_ptr<font_set> fonts, int w, int h, bool letterboxed,
               Uint32 texture_format, SDL_Surface* frame)
        : r_(r),
          fonts_(std::move(fonts)),
          w_(w),
          h_(h),
          letterboxed_(letterboxed),
          texture_format_(texture_format),
          frame_(frame) {}

    ~sdl_canvas() override {
        drop_plates();
        for (kept& k : kept_) SDL_DestroyTexture(k.tex);
        if (strip_r_) SDL_DestroyRenderer(strip_r_);
        if (strip_) SDL_FreeSurface(strip_);
        if (layer_) SDL_DestroyTexture(layer_);
        for (auto& [_, ft] : frames_) SDL_DestroyTexture(ft.tex);
        for (auto& tt : texts_) SDL_DestroyTexture(tt.tex);
        for (auto& [_, t] : turned_) SDL_DestroyTexture(t.tex);
    }

    void begin_frame(rgba clear) override {
        tints_.clear();
        SDL_RenderSetScale(r_, 1, 1);
        SDL_RenderSetViewport(r_, nullptr);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        if (letterboxed_) {
            // The canvas keeps its shape in any window: scaled to fit, centred, and the bars
            // around it stay black.
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(r_, &ow, &oh);
            letterbox lb = fit_canvas(ow, oh, w_, h_);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
            SDL_RenderClear(r_);
            SDL_Rect view{int(std::lround(lb.off_x)), int(std::lround(lb.off_y)),
                          int(std::lround(w_ * lb.scale)), int(std::lround(h_ * lb.scale))};
            SDL_RenderSetViewport(r_, &view);
            SDL_RenderSetScale(r_, float(lb.scale), float(lb.scale));
            out_scale_ = lb.scale;
            view_x_ = view.x;
            view_y_ = view.y;
            use_smooth(lb.smooth);
        }
        SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, clear.a);
        SDL_FRect all{0, 0, float(w_), float(h_)};
        SDL_RenderFillRectF(r_, &all);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }

    void end_frame() override {
        tint_now();
        SDL_RenderFlush(r_);
    }

    void draw_plainly(bool plain) { plain_ = plain; }
    // Puts on the tints still waiting, for reading the frame's pixels before it ends.
    void settle() { tint_now(); }

    void sprite(const sprite_def& spr, const sprite_draw& d) override {
        tint_now();
        if (spr.frames.empty() || !(d.alpha > 0) || d.xscale == 0 || d.yscale == 0) return;
        if (!drawable({d.x, d.y, d.xscale, d.yscale, d.angle})) return;
        int n = int(spr.frames.size());
        const image& img = spr.frames[std::size_t(((d.frame % n) + n) % n)];
        SDL_Texture* tex = frame_tex(img);
        if (!tex) return;
        double sx = std::abs(d.xscale), sy = std::abs(d.yscale);
        // Mirroring flips the picture about its origin, so the origin stays on (x, y).
        double ox = (d.xscale < 0 ? img.w - spr.xorig : spr.xorig) * sx;
        double oy = (d.yscale < 0 ? img.h - spr.yorig : spr.yorig) * sy;
        // Anything wholly off the canvas is dropped before it is turned or scaled: its reach
        // from the origin, turned any way, is at most the farthest corner's distance.
        const double reach =
            std::hypot(std::max(ox, img.w * sx - ox), std::max(oy, img.h * sy - oy));
        if (d.x + reach < 0 || d.y + reach < 0 || d.x - reach > w_ || d.y - reach > h_) return;
        SDL_FRect dst = frect(d.x - ox, d.y - oy, img.w * sx, img.h * sy);
        SDL_FPoint centre{float(within_reach(ox)), float(within_reach(oy))};
        int flip =
            (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        if (!letterboxed_ && (flip || std::fmod(d.angle, 360.0) != 0)) {
            // The software renderer turns and mirrors a picture slowly, afresh at every call:
            // off screen, turned frames are made once and kept.
            if (const turned_texture* t = turned_tex(spr, img, d)) {
                const Uint8 amod = to_sdl(d.tint, d.alpha).a;
                SDL_FRect at = frect(d.x - t->ox, d.y - t->oy, t->w, t->h);
                if (d.tint.r == 0 && d.tint.g == 0 && d.tint.b == 0 && shade(*t, at, amod)) return;
                SDL_SetTextureColorMod(t->tex, d.tint.r, d.tint.g, d.tint.b);
                SDL_SetTextureAlphaMod(t->tex, amod);
                SDL_RenderCopyF(r_, t->tex, nullptr, &at);
                return;
            }
        }
        SDL_SetTextureColorMod(tex, d.tint.r, d.tint.g, d.tint.b);
        SDL_SetTextureAlphaMod(tex, to_sdl(d.tint, d.alpha).a);
        // Our angles turn counter-clockwise on screen; SDL's turn clockwise.
        SDL_RenderCopyExF(r_, tex, nullptr, &dst, -d.angle, &centre, SDL_RendererFlip(flip));
    }

    void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
              bool outline) override {
        if (!(alpha > 0) || !drawable({x1, y1, x2, y2})) return;
        if (!outline && tint_later(x1, y1, x2, y2, g, alpha)) return;
        tint_now();
        rect_parts(x1, y1, x2, y2, g, outline,
                   [&](double a, double b, double c, double d, const gradient& part) {
                       fill_quad(a, b, c, d, part, alpha);
                   });
    }

    void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
              double width) override {
        if (!(alpha > 0) || !drawable({x1, y1, x2, y2, width})) return;
        tint_now();
        if (!clip_to_reach(x1, y1, x2, y2)) return;
        const std::array<double, 8> q = line_corners(x1, y1, x2, y2, width);
        SDL_Color col = to_sdl(c, alpha);
        SDL_Vertex v[4] = {vert(q[0], q[1], col), vert(q[2], q[3], col), vert(q[4], q[5], col),
                           vert(q[6], q[7], col)};
        static const int idx[6] = {0, 1, 2, 2, 3, 0};
        SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
    }

    void circle(double x, double y, double r, rgba c, double alpha, bool outline) override {
        if (!(alpha > 0) || !(r > 0) || !drawable({x, y, r})) return;
        tint_now();
        const circle_cover cover = circle_on_canvas(x, y, r, outline);
        if (cover == circle_cover::none) return;
        if (cover == circle_cover::all) {
            fill_quad(0, 0, canvas_w, canvas_h, gradient::solid(c), alpha);
            return;
        }
        const int n = circle_segments(r);
        SDL_Color col = to_sdl(c, alpha);
        verts_.clear();
        idx_.clear();
        auto ring_point = [&](int i, double rr) {
            double a = 2 * std::numbers::pi * i / n;
            return vert(x + std::cos(a) * rr, y + std::sin(a) * rr, col);
        };
        if (!outline) {
            verts_.push_back(vert(x, y, col));
            for (int i = 0; i < n; ++i) verts_.push_back(ring_point(i, r));
            for (int i = 0; i < n; ++i) idx_.insert(idx_.end(), {0, 1 + i, 1 + (i + 1) % n});
        } else {
            double in = std::max(r - 0.5, 0.0), out = r + 0.5;
            for (int i = 0; i < n; ++i) {
                verts_.push_back(ring_point(i, in));
                verts_.push_back(ring_point(i, out));
            }
            for (int i = 0; i < n; ++i) {
                int a = 2 * i, b = 2 * ((i + 1) % n);
                idx_.insert(idx_.end(), {a, a + 1, b + 1, b + 1, b, a});
            }
        }
        SDL_RenderGeometry(r_, nullptr, verts_.data(), int(verts_.size()), idx_.data(),
                           int(idx_.size()));
    }

    void text(double x, double y, std::string_view s, const text_style& st) override {
        if (s.empty() || !(st.alpha > 0) || st.xscale == 0 || st.yscale == 0) return;
        if (!drawable({x, y, st.xscale, st.yscale, st.angle})) return;
        tint_now();
        const font_set& fs = *fonts_;
        std::vector<std::string_view> lines = split_lines(s);
        const text_block block(st, fs.text_width(st.font, s), fs.text_height(st.font, s));
        bool plain = st.angle == 0 && st.xscale == 1 && st.yscale == 1;
        // In a scaled window the glyphs are drawn at the size they show at, so they stay sharp.
        int base = fs.point_size(st.font), size = base;
        if (fs.has_truetype() && std::abs(out_scale_ - 1) > 0.04)
            size = bounded_int(std::round(base * out_scale_), 4, base * 8);
        double texels = double(size) / base;  // texture pixels per canvas pixel
        const gradient& g = st.colors;
        bool one_way = (g.tl == g.tr && g.bl == g.br) || (g.tl == g.bl && g.tr == g.br);
        double rad = st.angle * std::numbers::pi / 180, ca = std::cos(rad), sa = std::sin(rad);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const text_texture* tt = text_tex(st.font, lines[i], size);
            if (!tt) continue;
            double tw = tt->w / texels, th = tt->h / texels;
            double lw = fs.line_width(st.font, lines[i]);
            double lx = block.line_x(st, lw);
            double ly = block.oy + double(i) * fs.line_skip(st.font);
            if (plain) {
                // Whole pixels of the output keep glyphs exactly as the font drew them.
                lx = (std::round(view_x_ + (x + lx) * out_scale_) - view_x_) / out_scale_ - x;
                ly = (std::round(view_y_ + (y + ly) * out_scale_) - view_y_) / out_scale_ - y;
            }
            if (plain && !letterboxed_ && lines.size() == 1 && g.tl == g.tr && g.bl == g.br &&
                !(g.tl == g.bl)) {
                // Off screen, a top-to-bottom shade is baked into the glyphs once and copied,
                // instead of drawn through triangles at every call.
                if (const text_texture* shaded = text_tex(st.font, lines[i], size, &g)) {
                    SDL_SetTextureAlphaMod(shaded->tex, to_sdl({255, 255, 255, 255}, st.alpha).a);
                    SDL_FRect at = frect(x + lx, y + ly, tw, th);
                    SDL_RenderCopyF(r_, shaded->tex, nullptr, &at);
                    continue;
                }
            }
            if (plain && g.tl == g.tr && g.tl == g.br && g.tl == g.bl) {
                // One colour and no turn: a plain copy of the glyphs, tinted.
                SDL_Color c = to_sdl(g.tl, st.alpha);
                SDL_SetTextureColorMod(tt->tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(tt->tex, c.a);
                SDL_FRect at = frect(x + lx, y + ly, tw, th);
                SDL_RenderCopyF(r_, tt->tex, nullptr, &at);
                SDL_SetTextureColorMod(tt->tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tt->tex, 255);
                continue;
            }
            // Corners, then the centre, each coloured from where it sits in the block.
            double cx[5] = {lx, lx + tw, lx + tw, lx, lx + tw / 2};
            double cy[5] = {ly, ly, ly + th, ly + th, ly + th / 2};
            double uu[5] = {0, 1, 1, 0, 0.5}, vv[5] = {0, 0, 1, 1, 0.5};
            SDL_Vertex v[5];
            for (int k = 0; k < 5; ++k) {
                rgba c = block.colour_at(st, cx[k], cy[k]);
                // Scale, then turn counter-clockwise on a y-down screen, about (x, y).
                double px = cx[k] * st.xscale, py = cy[k] * st.yscale;
                double rx = px * ca + py * sa, ry = -px * sa + py * ca;
                v[k] = vert(x + rx, y + ry, to_sdl(c, st.alpha), uu[k], vv[k]);
            }
            // Two triangles blend a one-way gradient exactly and sample the glyphs cleanly
            // in the software renderer; only a true four-colour blend needs the centre.
            static const int two[6] = {0, 1, 2, 2, 3, 0};
            static const int four[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
            if (one_way)
                SDL_RenderGeometry(r_, tt->tex, v, 4, two, 6);
            else
                SDL_RenderGeometry(r_, tt->tex, v, 5, four, 12);
        }
    }

    const font_metrics& metrics() const override { return *fonts_; }

    // Off screen only: in a window the canvas is scaled, and a layer drawn at the canvas's
    // size would not be the picture drawn straight at the window's.
    std::vector<long long>* layer_contents() override {
        if (letterboxed_) return nullptr;
        if (!layer_) {
            layer_ = SDL_CreateTexture(r_, texture_format_, SDL_TEXTUREACCESS_TARGET, w_, h_);
            if (!layer_) return nullptr;
            SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
            layer_held_.clear();
        }
        return &layer_held_;
    }

    void begin_layer(bool afresh) override {
        tint_now();
        if (!layer_) return;
        in_layer_ = true;
        SDL_SetRenderTarget(r_, layer_);
        if (afresh) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        }
    }

    void end_layer() override {
        in_layer_ = false;
        if (layer_) SDL_SetRenderTarget(r_, nullptr);
    }

    void draw_layer() override {
        tint_now();
        if (!layer_) return;
        SDL_RenderCopy(r_, layer_, nullptr, nullptr);
    }

    // Off screen, the picture is drawn once into a texture of the canvas's size (so every
    // vertex lands exactly where it would in the frame) and its area copied into each frame.
    // The software renderer blends each triangle of a shape through a picture of its own
    // copied over the frame, so the kept copy blends the same pixels the same way.
    void kept_picture(const picture_key& key, double x1, double y1, double x2, double y2,
                      const std::function<void(renderer&)>& draw) override {
        if (letterboxed_ || plain_ || keeping_ || !drawable({x1, y1, x2, y2})) return draw(*this);
        tint_now();
        SDL_Rect area{int(std::floor(std::max(x1, 0.0))), int(std::floor(std::max(y1, 0.0))), 0, 0};
        area.w = int(std::ceil(std::min(x2, double(w_)))) + 1 - area.x;
        area.h = int(std::ceil(std::min(y2, double(h_)))) + 1 - area.y;
        area.w = std::min(area.w, w_ - area.x);
        area.h = std::min(area.h, h_ - area.y);
        if (area.w <= 0 || area.h <= 0) return;
        kept* k = kept_of(key);
        if (!k) return draw(*this);
        if (!(k->key == key) || !k->drawn) {
            SDL_Texture* was = SDL_GetRenderTarget(r_);
            SDL_SetRenderTarget(r_, k->tex);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            keeping_ = true;
            draw(*this);
            keeping_ = false;
            SDL_SetRenderTarget(r_, was);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            k->key = key;
            k->drawn = true;
        }
        SDL_RenderCopy(r_, k->tex, &area, &area);
    }

  private:
    // A quad with a centre vertex: four triangles blend the corners evenly, with no seam
    // along a diagonal.
    void fill_quad(double x1, double y1, double x2, double y2, const gradient& g, double alpha) {
        if (g.tl == g.tr && g.tl == g.br && g.tl == g.bl) {
            // One colour: a plain fill, much quicker than triangles on the software renderer.
            SDL_Color c = to_sdl(g.tl, alpha);
            SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
            SDL_FRect area = frect(x1, y1, x2 - x1, y2 - y1);
            SDL_RenderFillRectF(r_, &area);
            return;
        }
        rgba mid = mix(mix(g.tl, g.br, 0.5), mix(g.tr, g.bl, 0.5), 0.5);
        const SDL_Color cs[5] = {to_sdl(g.tl, alpha), to_sdl(g.tr, alpha), to_sdl(g.br, alpha),
                                 to_sdl(g.bl, alpha), to_sdl(mid, alpha)};
        if (!keeping_ && plate(x1, y1, x2, y2, cs)) return;
        quad_geometry(x1, y1, x2, y2, cs, 0, 0);
    }

    void quad_geometry(double x1, double y1, double x2, double y2, const SDL_Color (&cs)[5], int ox,
                       int oy) {
        SDL_Vertex v[5] = {vert(x1 - ox, y1 - oy, cs[0]), vert(x2 - ox, y1 - oy, cs[1]),
                           vert(x2 - ox, y2 - oy, cs[2]), vert(x1 - ox, y2 - oy, cs[3]),
                           vert((x1 + x2) / 2 - ox, (y1 + y2) / 2 - oy, cs[4])};
        static const int idx[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
        SDL_RenderGeometry(r_, nullptr, v, 5, idx, 12);
    }

    // A button's plate: its gradient drawn once, at its size, into a picture of its own that
    // each frame copies. Only where moving it by whole pixels keeps every corner exactly where
    // it was within its pixel (corners on the canvas, on 1/128ths of a pixel), so the picture
    // copied is the very one the triangles draw.
    bool plate(double x1, double y1, double x2, double y2, const SDL_Color (&cs)[5]) {
        if (letterboxed_ || plain_) return false;
        auto fine = [](double v) { return v >= 0 && v <= 2048 && v * 128 == std::floor(v * 128); };
        if (!fine(x1) || !fine(y1) || !fine(x2) || !fine(y2) || x2 - x1 > 1024 || y2 - y1 > 1024)
            return false;
        const int ox = int(std::floor(x1)), oy = int(std::floor(y1));
        plate_key key{x1 - ox, y1 - oy, x2 - ox, y2 - oy, {}};
        for (int i = 0; i < 5; ++i)
            key.c[i] = std::uint32_t(cs[i].r) << 24 | std::uint32_t(cs[i].g) << 16 |
                       std::uint32_t(cs[i].b) << 8 | cs[i].a;
        auto it = plates_.find(key);
        if (it == plates_.end()) {
            if (plates_.size() >= plate_cache_limit) drop_plates();
            const int tw = int(std::ceil(key.x2)) + 1, th = int(std::ceil(key.y2)) + 1;
            SDL_Texture* tex =
                SDL_CreateTexture(r_, texture_format_, SDL_TEXTUREACCESS_TARGET, tw, th);
            if (!tex) return false;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_Texture* was = SDL_GetRenderTarget(r_);
            SDL_SetRenderTarget(r_, tex);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            quad_geometry(x1, y1, x2, y2, cs, ox, oy);
            SDL_SetRenderTarget(r_, was);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            it = plates_.emplace(key, plate_texture{tex, tw, th}).first;
        }
        SDL_Rect at{ox, oy, it->second.w, it->second.h};
        SDL_RenderCopy(r_, it->second.tex, nullptr, &at);
        return true;
    }

    void drop_plates() {
        for (auto& [_, p] : plates_) SDL_DestroyTexture(p.tex);
        plates_.clear();
    }

    kept* kept_of(const picture_key& key) {
        for (kept& k : kept_)
            if (k.key == key && k.drawn) return &k;
        if (kept_.size() < kept_limit) {
            SDL_Texture* tex =
                SDL_CreateTexture(r_, texture_format_, SDL_TEXTUREACCESS_TARGET, w_, h_);
            if (!tex) return nullptr;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            kept_.push_back({tex, key, false});
            return &kept_.back();
        }
        // The oldest is drawn anew: the list is kept most recent last.
        std::rotate(kept_.begin(), kept_.begin() + 1, kept_.end());
        kept_.back().drawn = false;
        return &kept_.back();
    }

    // Tints of the whole frame (dusk, night, the pause veil) wait until something else is
    // drawn, then go on together in one pass over the frame's pixels. Each blended fill maps
    // every channel of a pixel on its own, so the fills in turn make one table a channel;
    // the tables are read from the same fills drawn by SDL on a strip holding every value.
    bool tint_later(double x1, double y1, double x2, double y2, const gradient& g, double alpha) {
        if (!frame_ || letterboxed_ || plain_ || keeping_ || in_layer_) return false;
        if (!(g.tl == g.tr && g.tl == g.br && g.tl == g.bl)) return false;
        if (std::min(x1, x2) > 0 || std::min(y1, y2) > 0 || std::max(x1, x2) < w_ ||
            std::max(y1, y2) < h_)
            return false;
        if (frame_->w < w_ || frame_->h < h_ || frame_->format->BytesPerPixel != 4) return false;
        tints_.push_back(to_sdl(g.tl, alpha));
        return true;
    }

    void tint_now() {
        if (tints_.empty()) return;
        if (!tint_tables()) {
            // No strip to read the tables from: the fills as they came.
            std::vector<SDL_Color> t;
            t.swap(tints_);
            for (SDL_Color c : t) {
                SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
                SDL_FRect all{0, 0, float(w_), float(h_)};
                SDL_RenderFillRectF(r_, &all);
            }
            return;
        }
        tints_.clear();
        SDL_RenderFlush(r_);
        if (SDL_MUSTLOCK(frame_)) SDL_LockSurface(frame_);
        for (int y = 0; y < h_; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(frame_->pixels) + std::ptrdiff_t(y) * frame_->pitch);
            for (int x = 0; x < w_; ++x) {
                const std::uint32_t p = row[x];
                row[x] = table_[0][p & 255] | table_[1][(p >> 8) & 255] |
                         table_[2][(p >> 16) & 255] | table_[3][p >> 24];
            }
        }
        if (SDL_MUSTLOCK(frame_)) SDL_UnlockSurface(frame_);
    }

    bool tint_tables() {
        auto same = [](const SDL_Color& a, const SDL_Color& b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        if (tints_.size() == tabled_.size() &&
            std::equal(tints_.begin(), tints_.end(), tabled_.begin(), same))
            return true;
        if (!strip_) {
            strip_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, frame_->format->format);
            if (strip_) strip_r_ = SDL_CreateSoftwareRenderer(strip_);
        }
        if (!strip_r_) return false;
        auto* px = static_cast<std::uint32_t*>(strip_->pixels);
        for (std::uint32_t i = 0; i < 256; ++i) px[i] = i * 0x01010101u;
        SDL_SetRenderDrawBlendMode(strip_r_, SDL_BLENDMODE_BLEND);
        for (SDL_Color c : tints_) {
            SDL_SetRenderDrawColor(strip_r_, c.r, c.g, c.b, c.a);
            SDL_FRect all{0, 0, 256, 1};
            SDL_RenderFillRectF(strip_r_, &all);
        }
        SDL_RenderFlush(strip_r_);
        for (int b = 0; b < 4; ++b)
            for (std::uint32_t i = 0; i < 256; ++i) table_[b][i] = px[i] & (0xffu << (8 * b));
        tabled_ = tints_;
        return true;
    }

    // Shadows (a turned frame tinted black, faint) are the most of a crowded field's frame.
    // SDL blends a tinted picture through its slowest blitter; a black one changes each
    // channel of a pixel below by the picture's opacity there alone, so the blit goes as two
    // table lookups a pixel, the tables read from SDL's own blit of every opacity over every
    // value. Only where SDL would copy the picture one to one, straight onto the frame.
    bool shade(const turned_texture& t, const SDL_FRect& at, Uint8 amod) {
        if (!frame_ || letterboxed_ || plain_ || keeping_ || in_layer_) return false;
        if (frame_->format->format != canvas_format || texture_format_ != canvas_format ||
            SDL_RenderIsClipEnabled(r_) || SDL_GetRenderTarget(r_))
            return false;
        // Where SDL's copy lands: its rectangle's corner and size cut to whole pixels.
        const int dx = int(at.x), dy = int(at.y);
        if (int(at.w) != t.w || int(at.h) != t.h || t.alpha.size() != std::size_t(t.w) * t.h)
            return false;
        const shade_table* table = shade_table_of(amod);
        if (!table) return false;
        const int x0 = std::max(0, -dx), x1 = std::min(t.w, frame_->w - dx);
        const int y0 = std::max(0, -dy), y1 = std::min(t.h, frame_->h - dy);
        if (x0 >= x1 || y0 >= y1) return true;
        SDL_RenderFlush(r_);
        if (SDL_MUSTLOCK(frame_)) SDL_LockSurface(frame_);
        for (int y = y0; y < y1; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame_->pixels) +
                                                 std::ptrdiff_t(dy + y) * frame_->pitch) +
                dx;
            const std::uint8_t* a = t.alpha.data() + std::size_t(y) * t.w;
            for (int x = x0; x < x1; ++x) {
                if (a[x] == 0) continue;  // the tables leave a pixel under a clear one as it is
                const std::uint8_t(&c)[256] = table->colour[a[x]];
                const std::uint32_t p = row[x];
                row[x] = std::uint32_t(table->opacity[a[x]][p >> 24]) << 24 |
                         std::uint32_t(c[(p >> 16) & 255]) << 16 |
                         std::uint32_t(c[(p >> 8) & 255]) << 8 | c[p & 255];
            }
        }
        if (SDL_MUSTLOCK(frame_)) SDL_UnlockSurface(frame_);
        return true;
    }

    const shade_table* shade_table_of(Uint8 amod) {
        for (const auto& t : shades_)
            if (t->amod == amod) return t->good ? t.get() : nullptr;
        if (shades_.size() >= shade_limit) shades_.erase(shades_.begin());
        auto t = std::make_unique<shade_table>();
        t->amod = amod;
        t->good = read_shade_table(*t);
        shades_.push_back(std::move(t));
        return shades_.back()->good ? shades_.back().get() : nullptr;
    }

    // A picture whose row is the opacity (in two colours, to show its colour is given no say)
    // blitted as the game's shadows are, over a frame whose column is the value of every
    // channel below. Each channel must come out alike and a clear pixel must leave the one
    // below as it was, or the table is not taken.
    static bool read_shade_table(shade_table& t) {
        bool ok = true;
        for (std::uint32_t colour : {0x00ffffffu, 0x00000000u}) {
            SDL_Surface* under = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, canvas_format);
            SDL_Renderer* sr = under ? SDL_CreateSoftwareRenderer(under) : nullptr;
            SDL_Texture* pic =
                sr ? SDL_CreateTexture(sr, canvas_format, SDL_TEXTUREACCESS_STATIC, 256, 256)
                   : nullptr;
            if (!pic) {
                if (sr) SDL_DestroyRenderer(sr);
                if (under) SDL_FreeSurface(under);
                return false;
            }
            std::vector<std::uint32_t> px(256 * 256);
            for (std::uint32_t y = 0; y < 256; ++y)
                for (std::uint32_t x = 0; x < 256; ++x) px[y * 256 + x] = y << 24 | colour;
            SDL_UpdateTexture(pic, nullptr, px.data(), 256 * 4);
            for (int y = 0; y < 256; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(
                    static_cast<std::uint8_t*>(under->pixels) + std::ptrdiff_t(y) * under->pitch);
                for (std::uint32_t x = 0; x < 256; ++x) row[x] = x * 0x01010101u;
            }
            SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(pic, 0, 0, 0);
            SDL_SetTextureAlphaMod(pic, t.amod);
            SDL_RenderCopy(sr, pic, nullptr, nullptr);
            SDL_RenderFlush(sr);
            for (int y = 0; y < 256 && ok; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(under->pixels) +
                    std::ptrdiff_t(y) * under->pitch);
                for (int x = 0; x < 256; ++x) {
                    const std::uint32_t p = row[x];
                    const std::uint8_t r = std::uint8_t(p >> 16), a = std::uint8_t(p >> 24);
                    const bool first = colour == 0x00ffffffu;
                    ok &= r == std::uint8_t(p >> 8) && r == std::uint8_t(p) &&
                          (first || (t.colour[y][x] == r && t.opacity[y][x] == a)) &&
                          (y != 0 || (r == x && a == x));
                    t.colour[y][x] = r;
                    t.opacity[y][x] = a;
                }
            }
            SDL_DestroyTexture(pic);
            SDL_DestroyRenderer(sr);
            SDL_FreeSurface(under);
        }
        return ok;
    }

    // Pixel art at a whole-number scale keeps its square pixels; at any other scale it is
    // filtered, or its pixels come out unevenly wide and shimmer as things move.
    void use_smooth(bool smooth) {
        if (smooth == smooth_) return;
        smooth_ = smooth;
        for (auto& [_, ft] : frames_) SDL_SetTextureScaleMode(ft.tex, frame_scale_mode());
    }

    SDL_ScaleMode frame_scale_mode() const {
        return smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    }

    SDL_Texture* frame_tex(const image& img) {
        if (img.w <= 0 || img.h <= 0 || img.px.size() < std::size_t(img.w) * img.h) return nullptr;
        auto [it, fresh] = frames_.try_emplace(&img);
        frame_texture& ft = it->second;
        // An image at a reused address (a sprite replaced in the bank) gets a new texture.
        if (!fresh && ft.data == img.px.data() && ft.w == img.w && ft.h == img.h) return ft.tex;
        if (ft.tex) SDL_DestroyTexture(ft.tex);
        ft = {make_texture(img, frame_scale_mode()), img.px.data(), img.w, img.h};
        return ft.tex;
    }

    // A frame scaled, mirrored and turned about its origin, nearest pixel, as a texture of its
    // own; `ox`, `oy` is where the origin lands in it.
    const turned_texture* turned_tex(const sprite_def& spr, const image& img,
                                     const sprite_draw& d) {
        const int deg =
            bounded_int(std::round(std::fmod(std::fmod(d.angle, 360.0) + 360.0, 360.0)), 0, 360) %
            360;
        const int qx = bounded_int(std::round(d.xscale * 64), -4096, 4096),
                  qy = bounded_int(std::round(d.yscale * 64), -4096, 4096);
        if (qx == 0 || qy == 0 || std::abs(qx) > 64 * 8 || std::abs(qy) > 64 * 8) return nullptr;
        turned_key key{&img, img.px.data(), deg, qx, qy};
        if (auto it = turned_.find(key); it != turned_.end()) return &it->second;
        if (turned_.size() >= turned_cache_limit) {
            for (auto& [_, t] : turned_) SDL_DestroyTexture(t.tex);
            turned_.clear();
        }
        const double sx = qx / 64.0, sy = qy / 64.0;
        const double rad = deg * std::numbers::pi / 180.0, c = std::cos(rad), sn = std::sin(rad);
        // Where a point of the frame, relative to the origin, lands on screen.
        auto to_screen = [&](double u, double v) {
            double dx = u * sx, dy = v * sy;
            return std::pair{dx * c + dy * sn, -dx * sn + dy * c};
        };
        double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
        for (double u : {-double(spr.xorig), double(img.w - spr.xorig)})
            for (double v : {-double(spr.yorig), double(img.h - spr.yorig)}) {
                auto [X, Y] = to_screen(u, v);
                minx = std::min(minx, X), maxx = std::max(maxx, X);
                miny = std::min(miny, Y), maxy = std::max(maxy, Y);
            }
        const int x0 = int(std::floor(minx)), y0 = int(std::floor(miny));
        const int tw = std::max(1, int(std::ceil(maxx)) - x0),
                  th = std::max(1, int(std::ceil(maxy)) - y0);
        image out(tw, th);
        for (int py = 0; py < th; ++py)
            for (int px = 0; px < tw; ++px) {
                // Back from the screen into the frame: turn back, then undo the scale.
                double X = x0 + px + 0.5, Y = y0 + py + 0.5;
                double dx = X * c - Y * sn, dy = X * sn + Y * c;
                int u = int(std::floor(dx / sx + spr.xorig)),
                    v = int(std::floor(dy / sy + spr.yorig));
                out.set(px, py, img.get(u, v));
            }
        turned_texture t{
            make_texture(out, SDL_ScaleModeNearest), double(-x0), double(-y0), tw, th, {}};
        if (!t.tex) return nullptr;
        t.alpha.resize(out.px.size());
        for (std::size_t i = 0; i < out.px.size(); ++i) t.alpha[i] = out.px[i].a;
        return &turned_.emplace(key, std::move(t)).first->second;
    }

    const text_texture* text_tex(font_id f, std::string_view line, int size,
                                 const gradient* shade = nullptr) {
        std::string key = std::to_string(int(f)) + "/" + std::to_string(size) + "/";
        if (shade)
            for (rgba c : {shade->tl, shade->bl})
                key += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                       "," + std::to_string(c.a) + "/";
        key.append(line);
        if (auto it = text_index_.find(key); it != text_index_.end()) {
            texts_.splice(texts_.begin(), texts_, it->second);
            return &*it->second;
        }
        image img = fonts_->rasterise(f, line, size);
        if (shade) {
            for (int y = 0; y < img.h; ++y) {
                rgba c = mix(shade->tl, shade->bl, (y + 0.5) / img.h);
                for (int x = 0; x < img.w; ++x) {
                    rgba& p = img.px[std::size_t(y) * img.w + x];
                    p = {c.r, c.g, c.b, std::uint8_t(p.a * c.a / 255)};
                }
            }
        }
        SDL_Texture* tex = make_texture(img, SDL_ScaleModeLinear);
        if (!tex) return nullptr;
        if (texts_.size() >= text_cache_limit) {
            SDL_DestroyTexture(texts_.back().tex);
            text_index_.erase(texts_.back().key);
            texts_.pop_back();
        }
        texts_.push_front({key, tex, img.w, img.h});
        text_index_[std::move(key)] = texts_.begin();
        return &texts_.front();
    }

    SDL_Texture* make_texture(const image& img, SDL_ScaleMode mode) {
        if (img.w <= 0 || img.h <= 0) return nullptr;
        SDL_Texture* tex =
            SDL_CreateTexture(r_, texture_format_, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
        if (!tex) return nullptr;
        packed_.resize(img.px.size());
        SDL_ConvertPixels(img.w, img.h, SDL_PIXELFORMAT_RGBA32, img.px.data(), img.w * 4,
                          texture_format_, packed_.data(), img.w * 4);
        SDL_UpdateTexture(tex, nullptr, packed_.data(), img.w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, mode);
        return tex;
    }

    SDL_Renderer* r_;
    std::shared_ptr<font_set> fonts_;
    int w_, h_;
    bool letterboxed_;
    Uint32 texture_format_;
    std::unordered_map<turned_key, turned_texture, turned_key_hash> turned_;
    double out_scale_ = 1;  // output pixels per canvas pixel, this frame
    int view_x_ = 0, view_y_ = 0;
    bool smooth_ = false;  // frames are filtered (the scale is not a whole number)
    std::unordered_map<const image*, frame_texture> frames_;
    std::list<text_texture> texts_;  // most recently drawn first
    std::unordered_map<std::string, std::list<text_texture>::iterator> text_index_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    std::vector<std::uint32_t> packed_;  // a frame's pixels in the canvas format, for upload
    SDL_Texture* layer_ = nullptr;       // the kept ground layer, made when first drawn into
    std::vector<long long> layer_held_;  // the drawer's note of what it holds
    SDL_Surface* frame_;                 // the pixels drawn into, when the canvas may touch them
    bool plain_ = false;                 // every shape afresh: no plates, kept pictures or tints
    bool keeping_ = false;               // drawing into a kept picture
    bool in_layer_ = false;
    std::unordered_map<plate_key, plate_texture, plate_key_hash> plates_;
    std::vector<kept> kept_;  // least recently drawn first
    std::vector<SDL_Color> tints_, tabled_;
    std::uint32_t table_[4][256] = {};
    std::vector<std::unique_ptr<shade_table>> shades_;  // least recently made first
    SDL_Surface* strip_ = nullptr;  // every value of a channel, for reading the tint tables
    SDL_Renderer* strip_r_ = nullptr;
};

// For a window whose renderer is SDL's software one: the canvas is drawn once at its own size
// off screen (with the turned frames and the ground layer that only an off-screen canvas
// keeps), then scaled into the window in one copy, instead of every sprite, glyph and fill
// being scaled, and turned afresh, at the window's size.
class scaled_canvas final : public renderer {
  public:
    scaled_canvas(SDL_Renderer* out, std::shared_ptr<font_set> fonts, int w, int h)
        : out_(out), fonts_(fonts), w_(w), h_(h) {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, canvas_format);
        if (frame_) soft_ = SDL_CreateSoftwareRenderer(frame_);
        if (soft_)
            inner_ = std::make_unique<sdl_canvas>(soft_, std::move(fonts), w, h, false,
                                                  canvas_format, frame_);
        tex_ = SDL_CreateTexture(out_, canvas_format, SDL_TEXTUREACCESS_STREAMING, w, h);
    }
    ~scaled_canvas() override {
        inner_.reset();
        if (tex_) SDL_DestroyTexture(tex_);
        if (soft_) SDL_DestroyRenderer(soft_);
        if (frame_) SDL_FreeSurface(frame_);
    }
    bool ok() const { return inner_ && tex_; }

    void begin_frame(rgba clear) override { inner_->begin_frame(clear); }
    void end_frame() override {
        inner_->end_frame();
        SDL_RenderFlush(soft_);
        SDL_UpdateTexture(tex_, nullptr, frame_->pixels, frame_->pitch);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(out_, &ow, &oh);
        const letterbox lb = fit_canvas(ow, oh, w_, h_);
        SDL_RenderSetViewport(out_, nullptr);
        SDL_RenderSetScale(out_, 1, 1);
        SDL_SetRenderDrawBlendMode(out_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(out_, 0, 0, 0, 255);
        SDL_RenderClear(out_);
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(tex_, lb.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_Rect view{int(std::lround(lb.off_x)), int(std::lround(lb.off_y)),
                      int(std::lround(w_ * lb.scale)), int(std::lround(h_ * lb.scale))};
        SDL_RenderCopy(out_, tex_, nullptr, &view);
        SDL_RenderFlush(out_);
    }
    void sprite(const sprite_def& spr, const sprite_draw& d) override { inner_->sprite(spr, d); }
    void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
              bool outline) override {
        inner_->rect(x1, y1, x2, y2, g, alpha, outline);
    }
    void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
              double width) override {
        inner_->line(x1, y1, x2, y2, c, alpha, width);
    }
    void circle(double x, double y, double r, rgba c, double alpha, bool outline) override {
        inner_->circle(x, y, r, c, alpha, outline);
    }
    void text(double x, double y, std::string_view s, const text_style& st) override {
        inner_->text(x, y, s, st);
    }
    const font_metrics& metrics() const override { return *fonts_; }
    std::vector<long long>* layer_contents() override { return inner_->layer_contents(); }
    void begin_layer(bool afresh) override { inner_->begin_layer(afresh); }
    void end_layer() override { inner_->end_layer(); }
    void draw_layer() override { inner_->draw_layer(); }
    void kept_picture(const picture_key& key, double x1, double y1, double x2, double y2,
                      const std::function<void(renderer&)>& draw) override {
        inner_->kept_picture(key, x1, y1, x2, y2, draw);
    }

  private:
    SDL_Renderer* out_;
    std::shared_ptr<font_set> fonts_;
    int w_, h_;
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* soft_ = nullptr;
    SDL_Texture* tex_ = nullptr;
    std::unique_ptr<renderer> inner_;
};

class sdl_surface_renderer final : public surface_renderer {
  public:
    // A surface of w x h pixels; `as_window`: the canvas is drawn into it as into a window of
    // that size on SDL's software renderer.
    sdl_surface_renderer(std::shared_ptr<font_set> fonts, int w, int h, bool as_window = false) {
        surf_ =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, canvas_format);
        if (surf_) soft_ = SDL_CreateSoftwareRenderer(surf_);
        fonts_ = fonts;
        if (!soft_) return;
        if (as_window) {
            canvas_ = make_window_canvas(soft_, std::move(fonts), canvas_w, canvas_h);
        } else {
            auto c = std::make_unique<sdl_canvas>(soft_, std::move(fonts), surf_->w, surf_->h,
                                                  false, canvas_format, surf_);
            plain_switch_ = c.get();
            canvas_ = std::move(c);
        }
    }

    ~sdl_surface_renderer() override {
        canvas_.reset();
        if (soft_) SDL_DestroyRenderer(soft_);
        if (surf_) SDL_FreeSurface(surf_);
    }

    void begin_frame(rgba clear) override {
        if (canvas_) canvas_->begin_frame(clear);
    }
    void end_frame() override {
        if (canvas_) canvas_->end_frame();
    }
    void sprite(const sprite_def& spr, const sprite_draw& d) override {
        if (canvas_) canvas_->sprite(spr, d);
    }
    void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
              bool outline) override {
        if (canvas_) canvas_->rect(x1, y1, x2, y2, g, alpha, outline);
    }
    void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
              double width) override {
        if (canvas_) canvas_->line(x1, y1, x2, y2, c, alpha, width);
    }
    void circle(double x, double y, double r, rgba c, double alpha, bool outline) override {
        if (canvas_) canvas_->circle(x, y, r, c, alpha, outline);
    }
    void text(double x, double y, std::string_view s, const text_style& st) override {
        if (canvas_) canvas_->text(x, y, s, st);
    }
    const font_metrics& metrics() const override { return *fonts_; }
    std::vector<long long>* layer_contents() override {
        return canvas_ ? canvas_->layer_contents() : nullptr;
    }
    void begin_layer(bool afresh) override {
        if (canvas_) canvas_->begin_layer(afresh);
    }
    void end_layer() override {
        if (canvas_) canvas_->end_layer();
    }
    void draw_layer() override {
        if (canvas_) canvas_->draw_layer();
    }
    void kept_picture(const picture_key& key, double x1, double y1, double x2, double y2,
                      const std::function<void(renderer&)>& draw) override {
        if (canvas_) canvas_->kept_picture(key, x1, y1, x2, y2, draw);
    }
    void draw_plainly(bool plain) override {
        if (plain_switch_) plain_switch_->draw_plainly(plain);
    }

    bool save_png(const std::string& path) override {
        if (!surf_) return false;
        if (plain_switch_) plain_switch_->settle();
        if (soft_) SDL_RenderFlush(soft_);
        return IMG_SavePNG(surf_, path.c_str()) == 0;
    }

    rgba pixel(int x, int y) const override {
        if (!surf_ || x < 0 || y < 0 || x >= surf_->w || y >= surf_->h) return {};
        if (plain_switch_) plain_switch_->settle();
        if (soft_) SDL_RenderFlush(soft_);
        std::uint32_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(surf_->pixels) + y * surf_->pitch + x * 4,
                    4);
        return unpack(v);
    }

  private:
    SDL_Surface* surf_ = nullptr;
    SDL_Renderer* soft_ = nullptr;
    std::unique_ptr<renderer> canvas_;
    sdl_canvas* plain_switch_ = nullptr;  // the canvas itself, when it is not a window's
    std::shared_ptr<font_set> fonts_;
};

}  // namespace

std::unique_ptr<renderer> make_sdl_canvas(void* sdl_renderer, std::shared_ptr<font_set> fonts,
                                          int w, int h, bool letterboxed,
                                          std::uint32_t texture_format) {
    if (!fonts) fonts = load_fonts();
    return std::make_unique<sdl_canvas>(static_cast<SDL_Renderer*>(sdl_renderer), std::move(fonts),
                                        w, h, letterboxed,
                                        texture_format ? texture_format : canvas_format, nullptr);
}

std::unique_ptr<renderer> make_window_canvas(void* sdl_renderer, std::shared_ptr<font_set> fonts,
                                             int w, int h) {
    if (!fonts) fonts = load_fonts();
    auto* r = static_cast<SDL_Renderer*>(sdl_renderer);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        auto scaled = std::make_unique<scaled_canvas>(r, fonts, w, h);
        if (scaled->ok()) return scaled;
    }
    return make_sdl_canvas(r, std::move(fonts), w, h, true);
}

std::unique_ptr<surface_renderer> make_software_window_surface(std::shared_ptr<font_set> fonts,
                                                               int w, int h) {
    if (!fonts) fonts = load_fonts();
    return std::make_unique<sdl_surface_renderer>(std::move(fonts), w, h, true);
}

std::unique_ptr<surface_renderer> make_surface_renderer(const sprite_bank& sprites,

                                                        std::shared_ptr<font_set> fonts, int w,
                                                        int h) {
    if (!fonts) fonts = load_fonts();
    return std::make_unique<sdl_surface_renderer>(std::move(fonts), w, h);
}

}  // namespace qv
