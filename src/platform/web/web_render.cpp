// The game's drawing in the browser through WebGL 2: every primitive becomes coloured,
// textured triangles in one batch, drawn when the texture changes or the frame ends. Sprite
// frames are textures of their own (nearest pixel, so the art stays crisp); each line of text
// is rasterised once from the baked fonts at the scale it shows at and kept while in use.
// Screenshots to PNG are the desktop's: the surface renderer here draws nothing.
#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <numbers>
#include <string>
#include <unordered_map>

#include "platform/backend.h"
#include "platform/shapes.h"
#include "platform/web/web_canvas.h"

namespace qv {
namespace {

// The constructor's attribute pointers rely on this layout: x, y at byte 0, u, v at byte 8, the
// colour bytes at byte 16, 20 bytes in all. A field added or moved here has to be matched there.
struct vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

// The texture coordinates may be left out for plain shapes: they use the one-pixel white texture,
// which reads the same everywhere.
vertex vert(double x, double y, rgba c, double alpha, double u = 0, double v = 0) {
    return {float(within_reach(x)), float(within_reach(y)), float(u), float(v), c.r, c.g, c.b,
            alpha_byte(alpha, c.a)};
}

// Canvas coordinates run down from the top left, clip space up from the centre, hence the flipped
// y. With view at 2/480 and 2/800, the point (0, 0) goes to (-1, 1) and (480, 800) to (1, -1).
// GLSL ES wants the version line first, so it follows the opening bracket directly.
constexpr const char* vertex_src = R"(#version 300 es
in vec2 pos; in vec2 uv; in vec4 col;
uniform vec2 view;
out vec2 t; out vec4 c;
void main() { t = uv; c = col; gl_Position = vec4(pos.x * view.x - 1.0, 1.0 - pos.y * view.y, 0, 1); }
)";
// The texel is multiplied by the vertex colour, so a white texel gives the plain colour and a
// sprite is tinted.
constexpr const char* fragment_src = R"(#version 300 es
precision mediump float;
in vec2 t; in vec4 c; uniform sampler2D tex; out vec4 o;
void main() { o = texture(tex, t) * c; }
)";

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// The key is held here as well as in the index, so that dropping the oldest entry can find its
// index entry.
struct text_texture {
    std::string key;
    GLuint tex = 0;
};
// Counted in lines of text, not bytes; the same line at another size or in another font is another
// entry.
constexpr std::size_t text_cache_limit = 384;

// Draw calls only append triangles to batch_, and bound_ names the texture they are to be drawn
// with. Program, buffer, vertex layout and blending are set once in the constructor and relied on
// from then on, so code that changes any of them must put it back. Triangles are painted in the
// order of the calls.
class web_canvas final : public renderer {
  public:
    // Needs a current WebGL context, and fonts that are not null, since text and metrics
    // dereference them.
    explicit web_canvas(std::shared_ptr<font_set> fonts) : fonts_(std::move(fonts)) {
        GLuint p = glCreateProgram();
        glAttachShader(p, compile(GL_VERTEX_SHADER, vertex_src));
        glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment_src));
        // Attribute locations take effect at the next link, so they are bound before it; the
        // numbers match the pointers set below.
        glBindAttribLocation(p, 0, "pos");
        glBindAttribLocation(p, 1, "uv");
        glBindAttribLocation(p, 2, "col");
        glLinkProgram(p);
        // The browser links the program beside the page meanwhile: asking of it at once
        // would hold the page until it has.
        yield_to_host();
        glUseProgram(p);
        view_ = glGetUniformLocation(p, "view");
        // A uniform is set on the program in use, so this has to follow glUseProgram.
        glUniform2f(view_, 2.0f / canvas_w, 2.0f / canvas_h);
        glGenBuffers(1, &vbo_);
        // The attribute pointers below take hold of the buffer bound now. It stays bound, and
        // flush refills it.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(vertex), (void*)8);
        // GL_TRUE turns the bytes 0 to 255 into 0 to 1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(vertex), (void*)16);
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one so that an opaque target stays opaque: drawing at
        // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        image one(1, 1);
        one.set(0, 0, {255, 255, 255, 255});
        white_ = make_texture(one, GL_NEAREST);
    }

    // The choice to skip is made once here and tested by each drawing method, so a frame is drawn
    // whole or not at all.
    void begin_frame(rgba clear) override {
        // A step with another due in the same display frame is never seen: draw nothing.
        skip_ = web_clock().more_due();
        if (skip_) return;
        int w = 0, h = 0;
        emscripten_get_canvas_element_size("#canvas", &w, &h);
        // Taken from the width alone: 720 device pixels across a 480 canvas give 1.5. The floor
        // keeps it above zero for a canvas with no width, as text divides by it.
        out_scale_ = std::max(0.25, double(w) / canvas_w);
        glViewport(0, 0, w, h);
        glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void end_frame() override {
        if (!skip_) flush();
    }

    void sprite(const sprite_def& spr, const sprite_draw& d) override {
        if (skip_) return;
        // Written as not greater than zero so that a NaN alpha is turned away too.
        if (spr.frames.empty() || !(d.alpha > 0) || d.xscale == 0 || d.yscale == 0) return;
        if (!drawable({d.x, d.y, d.xscale, d.yscale, d.angle})) return;
        int n = int(spr.frames.size());
        // The second remainder wraps negative frames: with 4 frames, -1 gives -1 + 4 = 3, the last
        // one, and 5 gives 1.
        const image& img = spr.frames[std::size_t(((d.frame % n) + n) % n)];
        GLuint tex = frame_tex(img);
        if (!tex) return;
        // Corners about the origin, scaled (a negative scale mirrors about the origin), then
        // turned counter-clockwise on the y-down screen.
        double rad = d.angle * std::numbers::pi / 180, ca = std::cos(rad), sa = std::sin(rad);
        // At 90 degrees a corner 10 to the right of the origin lands 10 above it: px = 10 and py =
        // 0 give (d.x, d.y - 10). Mirroring reverses the winding, which does no harm as face
        // culling is off by default in GL and is not turned on here.
        auto corner = [&](double u, double v) {
            double px = (u * img.w - spr.xorig) * d.xscale, py = (v * img.h - spr.yorig) * d.yscale;
            return vert(d.x + px * ca + py * sa, d.y - px * sa + py * ca, d.tint, d.alpha, u, v);
        };
        quad(tex, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }

    void rect(double x1, double y1, double x2, double y2, const gradient& g, double alpha,
              bool outline) override {
        if (skip_) return;
        if (!(alpha > 0) || !drawable({x1, y1, x2, y2})) return;
        rect_parts(x1, y1, x2, y2, g, outline,
                   [&](double a, double b, double c, double d, const gradient& part) {
                       fill_quad(a, b, c, d, part, alpha);
                   });
    }

    void line(double x1, double y1, double x2, double y2, rgba c, double alpha,
              double width) override {
        if (skip_) return;
        if (!(alpha > 0) || !drawable({x1, y1, x2, y2, width})) return;
        if (!clip_to_reach(x1, y1, x2, y2)) return;
        const std::array<double, 8> q = line_corners(x1, y1, x2, y2, width);
        quad(white_, vert(q[0], q[1], c, alpha), vert(q[2], q[3], c, alpha),
             vert(q[4], q[5], c, alpha), vert(q[6], q[7], c, alpha));
    }

    void circle(double x, double y, double r, rgba c, double alpha, bool outline) override {
        if (skip_) return;
        if (!(alpha > 0) || !(r > 0) || !drawable({x, y, r})) return;
        const circle_cover cover = circle_on_canvas(x, y, r, outline);
        if (cover == circle_cover::none) return;
        // Every canvas pixel lies inside, so one rectangle does the work of the whole ring of
        // segments.
        if (cover == circle_cover::all) {
            fill_quad(0, 0, canvas_w, canvas_h, gradient::solid(c), alpha);
            return;
        }
        // The texture is chosen once for the whole circle, as its vertices go straight into the
        // batch below. Nothing in the loop may change the texture or flush.
        use(white_);
        const int n = circle_segments(r);
        // At i equal to n the angle is a full turn, which closes the last segment onto the first
        // point.
        auto ring = [&](int i, double rr) {
            double a = 2 * std::numbers::pi * i / n;
            return vert(x + std::cos(a) * rr, y + std::sin(a) * rr, c, alpha);
        };
        for (int i = 0; i < n; ++i) {
            if (!outline) {
                batch_.insert(batch_.end(), {vert(x, y, c, alpha), ring(i, r), ring(i + 1, r)});
                continue;
            }
            // The outline is a band one canvas pixel wide centred on the radius: 10 gives 9.5 to
            // 10.5. Below a radius of 0.5 the inner edge stops at the centre.
            double in = std::max(r - 0.5, 0.0), out = r + 0.5;
            vertex a = ring(i, in), b = ring(i, out), d = ring(i + 1, in), e = ring(i + 1, out);
            batch_.insert(batch_.end(), {a, b, e, e, d, a});
        }
    }

    void text(double x, double y, std::string_view s, const text_style& st) override {
        if (skip_) return;
        if (s.empty() || !(st.alpha > 0) || st.xscale == 0 || st.yscale == 0) return;
        if (!drawable({x, y, st.xscale, st.yscale, st.angle})) return;
        const font_set& fs = *fonts_;
        std::vector<std::string_view> lines = split_lines(s);
        // Laid out for the whole string, so that alignment and the colour blend span all its
        // lines.
        const text_block block(st, fs.text_width(st.font, s), fs.text_height(st.font, s));
        bool plain = st.angle == 0 && st.xscale == 1 && st.yscale == 1;
        // A text blown up past 32 times its size is baked at that and stretched.
        const int point = fs.point_size(st.font);
        // The size is in device pixels, following the larger of the two stretches: a 20 point font
        // at scale 2 on a 1.5 times canvas asks for 60.
        const int size = bounded_int(
            std::round(point * out_scale_ * std::max(std::abs(st.xscale), std::abs(st.yscale))), 1,
            point * 32);
        double rad = st.angle * std::numbers::pi / 180, ca = std::cos(rad), sa = std::sin(rad);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            GLuint tex = text_tex(st.font, lines[i], size);
            if (!tex) continue;
            // The box comes from the font's own measures, not from the texture, so the baked size
            // changes the sharpness and never the layout.
            double lw = fs.line_width(st.font, lines[i]), lh = fs.line_height(st.font);
            double lx = block.line_x(st, lw);
            double ly = block.oy + double(i) * fs.line_skip(st.font);
            // Only for text neither scaled nor turned: the rounding is done before those are
            // applied, and would not land on whole pixels after them.
            if (plain) {
                // Whole device pixels keep the glyphs as sharp as they were baked.
                lx = std::round((x + lx) * out_scale_) / out_scale_ - x;
                // At 1.5 device pixels a top of 10.3 is 15.45, rounded to 15, which is 10 on the
                // canvas. y is taken off again because the corners add it.
                ly = std::round((y + ly) * out_scale_) / out_scale_ - y;
            }
            // Corners, then the centre, each coloured from where it sits in the block.
            double cx[5] = {lx, lx + lw, lx + lw, lx, lx + lw / 2};
            double cy[5] = {ly, ly, ly + lh, ly + lh, ly + lh / 2};
            double uu[5] = {0, 1, 1, 0, 0.5}, vv[5] = {0, 0, 1, 1, 0.5};
            vertex v[5];
            for (int k = 0; k < 5; ++k) {
                // The colour is looked up before scaling and turning, so the blend moves with the
                // letters.
                rgba c = block.colour_at(st, cx[k], cy[k]);
                double px = cx[k] * st.xscale, py = cy[k] * st.yscale;
                v[k] =
                    vert(x + px * ca + py * sa, y - px * sa + py * ca, c, st.alpha, uu[k], vv[k]);
            }
            fan(tex, v);
        }
    }

    const font_metrics& metrics() const override { return *fonts_; }

  private:
    // The flush comes before bound_ changes, since it draws with the old texture. The size is
    // checked before the caller adds its vertices, so a batch may end somewhat above 60000.
    void use(GLuint tex) {
        if (tex != bound_) flush();
        bound_ = tex;
        if (batch_.size() > 60000) flush();
    }

    // The GL texture binding is set here and not in use, so bound_ may differ from what GL has
    // bound until something is drawn.
    void flush() {
        if (batch_.empty()) return;
        glBindTexture(GL_TEXTURE_2D, bound_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(vertex)), batch_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch_.size()));
        batch_.clear();
    }

    // The corners must go round the outline in order: the two triangles share the edge from the
    // first to the third.
    void quad(GLuint tex, vertex a, vertex b, vertex c, vertex d) {
        use(tex);
        batch_.insert(batch_.end(), {a, b, c, c, d, a});
    }

    // Four corners and a centre as four triangles: a four-colour blend with no diagonal seam.
    void fan(GLuint tex, const vertex (&v)[5]) {
        use(tex);
        for (int k = 0; k < 4; ++k) batch_.insert(batch_.end(), {v[k], v[(k + 1) % 4], v[4]});
    }

    void fill_quad(double x1, double y1, double x2, double y2, const gradient& g, double alpha) {
        // The centre is the mean of the four corners: reds of 200, 100, 0 and 100 give 100.
        rgba mid = mix(mix(g.tl, g.br, 0.5), mix(g.tr, g.bl, 0.5), 0.5);
        vertex v[5] = {vert(x1, y1, g.tl, alpha), vert(x2, y1, g.tr, alpha),
                       vert(x2, y2, g.br, alpha), vert(x1, y2, g.bl, alpha),
                       vert((x1 + x2) / 2, (y1 + y2) / 2, mid, alpha)};
        fan(white_, v);
    }

    // Gives 0 for an empty image, which callers take as nothing to draw. Waiting triangles are
    // flushed first because bound_ is cleared at the end, and they would lose their texture.
    GLuint make_texture(const image& img, GLint filter) {
        if (img.w <= 0 || img.h <= 0) return 0;
        flush();
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.px.data());
        // The default minifying filter wants mipmaps, and without them the texture would read as
        // black; both filters passed in do without.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Clamping keeps linear filtering from blending in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        bound_ = 0;
        return tex;
    }

    GLuint frame_tex(const image& img) {
        // The upload reads w times h pixels, so an image holding fewer is refused.
        if (img.w <= 0 || img.h <= 0 || img.px.size() < std::size_t(img.w) * img.h) return 0;
        // Found by the image's address, with its pixel pointer as a second check. Pixels rewritten
        // in place in the same buffer are not noticed.
        auto [it, fresh] = frames_.try_emplace(&img);
        auto& [tex, data] = it->second;
        // An image at a reused address (a sprite replaced in the bank) gets a new texture.
        if (!fresh && data == img.px.data()) return tex;
        if (tex) glDeleteTextures(1, &tex);
        tex = make_texture(img, GL_NEAREST);
        data = img.px.data();
        return tex;
    }

    GLuint text_tex(font_id f, std::string_view line, int size) {
        // Font and size come first, each closed by a slash, so a slash in the line itself cannot
        // make two keys alike.
        std::string key = std::to_string(int(f)) + "/" + std::to_string(size) + "/";
        key.append(line);
        if (auto it = text_index_.find(key); it != text_index_.end()) {
            // Moves the entry to the front; splice keeps list iterators valid, so the index needs
            // no change.
            texts_.splice(texts_.begin(), texts_, it->second);
            return it->second->tex;
        }
        GLuint tex = make_texture(fonts_->rasterise(f, line, size), GL_LINEAR);
        // A failure is not kept, so the line is tried again the next time it is drawn.
        if (!tex) return 0;
        if (texts_.size() >= text_cache_limit) {
            flush();
            glDeleteTextures(1, &texts_.back().tex);
            // The index entry goes before the list node, which owns the key used to find it.
            text_index_.erase(texts_.back().key);
            texts_.pop_back();
        }
        // The list gets a copy of the key; only then is the key moved into the index.
        texts_.push_front({key, tex});
        text_index_[std::move(key)] = texts_.begin();
        return tex;
    }

    std::shared_ptr<font_set> fonts_;
    GLint view_ = -1;
    // bound_ is the texture the batch is waiting for, 0 for none.
    GLuint vbo_ = 0, white_ = 0, bound_ = 0;
    double out_scale_ = 1;  // device pixels per canvas pixel, this frame
    bool skip_ = false;     // this frame is not shown
    std::vector<vertex> batch_;
    std::unordered_map<const image*, std::pair<GLuint, const rgba*>> frames_;
    std::list<text_texture> texts_;  // most recently drawn first
    std::unordered_map<std::string, std::list<text_texture>::iterator> text_index_;
};

// Screenshots and the gallery are desktop commands; in the browser they draw nothing.
class no_surface final : public surface_renderer {
  public:
    explicit no_surface(std::shared_ptr<font_set> fonts) : fonts_(std::move(fonts)) {}
    void begin_frame(rgba) override {}
    void end_frame() override {}
    void sprite(const sprite_def&, const sprite_draw&) override {}
    void rect(double, double, double, double, const gradient&, double, bool) override {}
    void line(double, double, double, double, rgba, double, double) override {}
    void circle(double, double, double, rgba, double, bool) override {}
    void text(double, double, std::string_view, const text_style&) override {}
    // Measuring still works here, so layout done against this renderer gets real widths.
    const font_metrics& metrics() const override { return *fonts_; }
    bool save_png(const std::string&) override { return false; }
    rgba pixel(int, int) const override { return {}; }

  private:
    std::shared_ptr<font_set> fonts_;
};

}  // namespace

std::unique_ptr<renderer> make_web_canvas(std::shared_ptr<font_set> fonts) {
    EmscriptenWebGLContextAttributes attrs;
    // Fills in the defaults, so it has to come before the fields set below.
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.alpha = false;
    attrs.antialias = false;
    attrs.depth = false;
    attrs.stencil = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
    // A handle of zero or less is an error. The context must be current before web_canvas is
    // built, since its constructor calls GL at once.
    if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS)
        return nullptr;
    yield_to_host();  // the context is made; the page may draw before the program is
    return std::make_unique<web_canvas>(std::move(fonts));
}

std::unique_ptr<surface_renderer> make_surface_renderer(const sprite_bank&,
                                                        std::shared_ptr<font_set> fonts, int, int) {
    // metrics dereferences the fonts, so a caller that has none gets a set loaded here.
    if (!fonts) fonts = load_fonts();
    return std::make_unique<no_surface>(std::move(fonts));
}

}  // namespace qv
