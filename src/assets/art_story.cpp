// The story and title art: the title emblem with the game's name, the title tower, the studio
// mark, the home menu's backdrop and banner, the end-of-run backdrop and the pictures of the
// last three story scenes (the woods and the burning village).
#include <cmath>
#include <cstdint>

#include "assets/art.h"
#include "assets/art_story_parts.h"
#include "assets/paint.h"
#include "assets/paint_ui.h"

namespace qv {
namespace {

using namespace story_paint;

// ----- the title ---------------------------------------------------------------------------

// The game's name in big letters: gold with a bright top, a dark foot, an ink outline and a
// deep purple drop shadow.
void title_word(image& img, int cx, int y, std::string_view word, int scale) {
    int w = text_width(word) * scale, h = 7 * scale;
    // The layer is larger than the text because drawing starts at 1,1: the spare pixels on each
    // side leave room for the outline that is added once the letters are coloured.
    image layer(w + 6, h + 6);
    draw_text(layer, 1, 1, word, P::gold, scale);
    for (int yy = 1; yy < 1 + h; ++yy)
        for (int xx = 0; xx < layer.w; ++xx) {
            // Only plain gold pixels are recoloured, so empty pixels stay empty and each letter
            // pixel is decided once.
            if (!(layer.get(xx, yy) == P::gold)) continue;
            // A letter is seven font rows tall, each `scale` pixels high. At scale 5 the layer's
            // rows 1 to 5 turn light, 31 to 35 turn dark, and in between a stroke gets a light
            // first row only where the pixel above it is empty.
            if (yy < 1 + scale)
                layer.set(xx, yy, P::gold_light);
            else if (yy >= 1 + h - scale)
                layer.set(xx, yy, P::gold_dark);
            else if ((yy - 1) % scale == 0 && layer.get(xx, yy - 1).a == 0)
                layer.set(xx, yy, P::gold_light);
        }
    outline(layer);
    // The shadow copies the outlined letters, not the bare ones, so it must follow `outline`. Its
    // image is three pixels larger each way, which is exactly the shift of the copy.
    image shadow(layer.w + 3, layer.h + 3);
    for (int yy = 0; yy < layer.h; ++yy)
        for (int xx = 0; xx < layer.w; ++xx)
            if (layer.get(xx, yy).a) shadow.set(xx + 3, yy + 3, P::purple_dark);
    stamp(shadow, layer, 0, 0);
    // The extra 1 cancels the layer's margin, so the letters themselves start at `cx - w / 2` and
    // `y`.
    stamp(img, shadow, cx - w / 2 - 1, y - 1);
}

// The crest: a heater shield bearing a tower, with a quill and a wheat ear crossed behind it,
// painted in the parts below, then outlined.
constexpr int crest_half = 74, crest_straight = 92, crest_point = 170;

// The quill behind the shield, slanting up to the left: a spine with a vane either side.
void crest_quill(image& img, int cx, int top) {
    const double qx0 = cx - 30, qy0 = top + 160, qx1 = cx - 160, qy1 = top - 8;
    const double qlen = std::hypot(qx1 - qx0, qy1 - qy0);
    const double nx = -(qy1 - qy0) / qlen, ny = (qx1 - qx0) / qlen;
    for (int i = 0; i <= 120; ++i) {
        double t = i / 120.0;
        if (t < 0.22) continue;
        double x = qx0 + (qx1 - qx0) * t, y = qy0 + (qy1 - qy0) * t;
        double vane = 17 * std::sin((t - 0.22) / 0.78 * 3.14159) + 1;
        bool nick = (i % 23) == 0;
        thick_line(img, x, y, x + nx * vane, y + ny * vane, 1.0, nick ? P::grey_light : P::white);
        thick_line(img, x, y, x - nx * vane * 0.8, y - ny * vane * 0.8, 1.0, P::grey_light);
    }
    thick_line(img, qx0, qy0, qx1, qy1, 0.9, P::bone_dark);
}

// The wheat ear behind the shield, slanting up to the right.
void crest_wheat(image& img, int cx, int top) {
    const double wx0 = cx + 30, wy0 = top + 160, wx1 = cx + 150, wy1 = top;
    thick_line(img, wx0, wy0, wx1, wy1, 1.2, P::gold_dark);
    for (int k = 0; k < 9; ++k) {
        double t = 0.5 + k * 0.055;
        double x = wx0 + (wx1 - wx0) * t, y = wy0 + (wy1 - wy0) * t;
        fill_ellipse(img, x - 6, y - 1, 5.5, 3, P::gold);
        fill_ellipse(img, x + 3, y - 7, 3, 5.5, P::gold);
    }
    fill_ellipse(img, wx1 + 2, wy1 - 4, 3, 6, P::gold);
    shade(img, P::gold_light, P::gold_dark, P::gold);
}

// The shield: gold rim, blue field.
void crest_shield(image& img, int cx, int top) {
    auto width_at = [&](int y, int inset) {
        int dy = y - top;
        if (dy < inset) return -1;
        if (dy <= crest_straight) return crest_half - inset;
        double t = double(dy - crest_straight) / (crest_point - inset - crest_straight);
        if (t >= 1) return -1;
        return int((crest_half - inset) * std::sqrt(1 - t * t));
    };
    for (int y = top; y <= top + crest_point; ++y) {
        int w0 = width_at(y, 0), w1 = width_at(y, 6);
        for (int x = cx - w0; w0 >= 0 && x <= cx + w0; ++x) {
            bool face = w1 >= 0 && std::abs(x - cx) <= w1;
            rgba c = face ? dither(P::blue, P::blue_dark, double(y - top) / crest_point, x, y)
                          : (x < cx ? P::gold_light : P::gold);
            if (!face && y > top + crest_straight && x > cx) c = P::gold_dark;
            img.set(x, y, c);
        }
    }
}

// The tower on the shield, with a pennant on a pole above it.
void crest_tower(image& img, int cx, int top) {
    const int tx = cx, base = top + 132;
    fill_rect(img, tx - 20, top + 44, tx + 20, base, P::stone_light);
    for (int k = -2; k <= 2; ++k)
        fill_rect(img, tx + k * 9 - 3, top + 36, tx + k * 9 + 3, top + 44, P::stone_light);
    fill_rect(img, tx - 20, top + 44, tx - 18, base, P::white);
    fill_rect(img, tx + 17, top + 44, tx + 20, base, P::stone);
    for (int row = 0; row < 5; ++row)
        for (int x = tx - 20; x <= tx + 20; ++x)
            if ((x + row * 5) % 10 == 0) img.set(x, top + 52 + row * 16, P::stone);
    fill_rect(img, tx - 6, base - 20, tx + 6, base, P::wood_dark);
    fill_circle(img, tx + 0.5, base - 20, 6.5, P::wood_dark);
    fill_rect(img, tx - 4, top + 60, tx + 3, top + 74, P::ink);
    fill_rect(img, tx - 3, top + 61, tx + 2, top + 73, P::gold_light);
    fill_rect(img, tx, top + 14, tx + 1, top + 36, P::wood_dark);
    fill_triangle(img, tx + 2, top + 14, tx + 2, top + 26, tx + 22, top + 20, P::red);
}

// A ribbon across the foot of the crest, for the name (outlined after).
void ribbon(image& img, int x0, int x1, int y0, int y1) {
    for (int side = 0; side < 2; ++side) {
        int ex0 = side ? x1 - 10 : x0 - 26, ex1 = side ? x1 + 26 : x0 + 10;
        for (int y = y0 + 12; y <= y1 + 12; ++y)
            for (int x = ex0; x <= ex1; ++x) {
                int notch = std::abs(y - (y0 + y1) / 2 - 12) / 2;
                bool cut = side ? (x > ex1 - 12 + notch) : (x < ex0 + 12 - notch);
                if (!cut) img.set(x, y, P::red_dark);
            }
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.set(x, y, y < y0 + 3 ? P::red_light : (y > y1 - 3 ? P::red_dark : P::red));
}

// The title picture: the crest, the ribbon across its foot and the game's name on the ribbon.
struct title_painter {
    static constexpr int w = 440, h = 300, cx = w / 2, top = 20, parts = 8;
    image img{w, h};

    void paint(int part) {
        // clang-format off
        switch (part) {
            case 0:  crest_quill(img, cx, top); break;
            case 1:  crest_wheat(img, cx, top); break;
            case 2:  crest_shield(img, cx, top); break;
            case 3:  crest_tower(img, cx, top); break;
            case 4:  outline(img); break;
            case 5:  ribbon(img, 52, w - 53, 192, 250); break;
            case 6:  outline(img); break;
            default: title_word(img, cx, 203, "Quillvale", 5);
        }
        // clang-format on
    }
    sprite_def done() { return centred("spr_title", {std::move(img)}); }
};

// ----- the studio mark ---------------------------------------------------------------------

// A quill nib in a gold ring beside the studio's name.
sprite_def studio_logo() {
    const int w = 220, h = 72;
    image img(w, h);
    fill_circle(img, 36, 36, 31, P::gold);
    // The smaller disc leaves a ring four pixels wide. It is shaded before the nib goes on top.
    fill_circle(img, 36, 36, 27, P::purple_dark);
    shade(img, P::gold_light, P::gold_dark, P::gold);
    // The nib: a pointed shield split by a slit, with the breather hole.
    fill_triangle(img, 22, 22, 50, 22, 36, 58, P::white);
    fill_rect(img, 22, 14, 50, 22, P::white);
    // The nib is shaded while still whole; the hole and the slit are cut afterwards in the
    // background's purple, and the slit stops four pixels short of the tip.
    shade(img, P::white, P::grey_light, P::white);
    fill_circle(img, 36, 30, 3, P::purple_dark);
    fill_rect(img, 36, 33, 36, 54, P::purple_dark);
    outline(img);
    draw_text_outlined(img, 142, 14, "ZANDRIK", P::white, 4);
    draw_text_outlined(img, 142, 50, "GAME WORKS", P::gold_light, 1);
    return centred("spr_zandrik_logo", {img});
}

// ----- the title tower ---------------------------------------------------------------------

image tower_picture() {
    const int w = 150, h = 300;
    image img(w, h);
    const int cx = w / 2, roof_base = 88, base = h - 4;
    // The round body: stone courses, lit on the left, with a door and arrow slits.
    for (int y = roof_base; y <= base; ++y) {
        // The wall widens by one pixel a side for every 24 rows, from a half-width of 40 under the
        // roof to 48 at the foot.
        int half = 40 + (y - roof_base) / 24;
        for (int x = cx - half; x <= cx + half; ++x) {
            double u = double(x - cx) / half;
            rgba c = u < -0.55 ? P::stone_light : (u < 0.45 ? P::stone : P::stone_dark);
            // Courses are 10 rows high, and each shifts its joints by 7, half of the 14 pixel
            // stone, so joints never line up from one course to the next.
            int course = (y - roof_base) / 10;
            if ((y - roof_base) % 10 == 0)
                c = P::stone_dark;
            else if ((x + course * 7) % 14 == 0)
                c = P::stone_dark;
            img.set(x, y, c);
        }
    }
    // Battlements under the roof.
    for (int k = -2; k <= 2; ++k)
        fill_rect(img, cx + k * 17 - 6, roof_base - 8, cx + k * 17 + 6, roof_base, P::stone);
    fill_rect(img, cx - 46, roof_base, cx + 46, roof_base + 6, P::stone_light);
    // A conical roof with a banner pole.
    fill_triangle(img, cx - 52, roof_base - 6, cx + 52, roof_base - 6, cx, 18, P::red);
    // Darkens the right of the roof along a line from the tip that moves out one pixel in three
    // rows. The roof's edge moves out faster, so the dark part widens downward.
    for (int y = 18; y < roof_base - 6; ++y)
        for (int x = cx; x < cx + 60; ++x)
            if (img.get(x, y) == P::red && (x - cx) * 3 > (y - 18)) img.set(x, y, P::red_dark);
    // Rows of tiles, nine pixels apart. They look for plain red and so must follow the darkening,
    // which keeps them on the lit side.
    for (int y = 30; y < roof_base - 6; y += 9)
        for (int x = 0; x < w; ++x)
            if (img.get(x, y) == P::red) img.set(x, y, P::red_light);
    fill_rect(img, cx, 2, cx + 1, 18, P::wood_dark);
    fill_triangle(img, cx + 2, 3, cx + 2, 15, cx + 26, 9, P::gold);
    fill_rect(img, cx - 12, base - 34, cx + 12, base, P::wood_dark);
    fill_circle(img, cx + 0.5, base - 34, 12.5, P::wood_dark);
    fill_rect(img, cx - 1, base - 44, cx, base, P::wood);
    for (int k : {-1, 1}) fill_rect(img, cx + k * 22 - 2, 130, cx + k * 22 + 2, 150, P::ink);
    fill_rect(img, cx - 6, 180, cx + 5, 196, P::ink);
    fill_rect(img, cx - 5, 181, cx + 4, 195, P::gold_light);
    // Ivy climbing the lit side.
    lcg r{7};
    // The seed is fixed, so the ivy grows in the same places each time. Two clumps in three are
    // leaf coloured, the third grass.
    for (int k = 0; k < 40; ++k) {
        int x = cx - 40 + r.next(18), y = 200 + r.next(90);
        fill_circle(img, x, y, 2 + r.next(2), k % 3 ? P::leaf : P::grass);
    }
    outline(img);
    return img;
}

// ----- backdrops ---------------------------------------------------------------------------

// A fir of three tiers, its left half lit; drawn by rows, since the woods hold many of them.
void pine(image& img, int x, int base, int height, rgba c, rgba light) {
    int half = height / 3;
    fill_rect(img, x - 2, base - height / 6, x + 2, base, P::ink);
    fill_rect(img, x - 1, base - height / 6, x + 1, base, P::wood_dark);
    for (int tier = 0; tier < 3; ++tier) {
        // For a height of 60 the tiers end 10, 25 and 40 pixels above the base, are each 30 tall
        // and have half-widths of 20, 15 and 10. The tip thus stands 70 above the base, a sixth
        // more than `height`.
        int tb = base - height / 6 - tier * height / 4, tt = tb - height / 2;
        int hw = half - tier * half / 4;
        // Each tier is inked along its sides and its lower edge, so the tiers stack clearly.
        img.set(x, tt - 1, P::ink);
        // Rows and columns are clamped to the image because the inner loop writes `img.px`
        // directly; callers do place trees partly past the edge. The extra row at `tb + 1` keeps
        // the full width and becomes the inked lower edge.
        for (int y = std::max(tt, 0); y <= std::min(tb + 1, img.h - 1); ++y) {
            int span = hw * (std::min(y, tb) - tt) / std::max(1, tb - tt);
            for (int xx = std::max(x - span - 1, 0); xx <= std::min(x + span + 1, img.w - 1);
                 ++xx) {
                bool edge = y > tb || xx < x - span || xx > x + span;
                img.px[std::size_t(y) * img.w + xx] = edge ? P::ink : (xx < x ? light : c);
            }
        }
    }
}

// The title's and home menu's backdrop: a starry dusk over three lines of hills, furrowed
// fields on the nearest and a few firs on the middle one.
struct home_painter {
    static constexpr int w = 480, h = 800, parts = 6;
    image img{w, h};

    void paint(int part) {
        // clang-format off
        switch (part) {
            case 0:  dither_ramp(img, 0, 0, w - 1, 430, {P::black, P::blue_dark, P::purple_dark, P::purple}); break;
            case 1:  glow_stars_and_moon(); break;
            case 2:  hills(img, 500, 40, 0.011, 0.029, 0.5, P::purple_dark, P::purple); break;
            case 3:  hills(img, 560, 26, 0.017, 0.041, 2.0, P::leaf_dark, P::leaf); break;
            case 4:  hills(img, 640, 22, 0.013, 0.037, 4.0, P::grass_dark, P::grass); break;
            default: fields_and_firs();
        }
        // clang-format on
    }
    sprite_def done() { return sprite("spr_title_menu", {std::move(img)}, 0, 0); }

  private:
    void glow_stars_and_moon() {
        dither_ramp(img, 0, 431, w - 1, 520, {P::purple, P::red_light, P::orange});
        stars(img, 360, 120, 11);
        fill_circle(img, 380, 120, 26, P::bone);
        fill_circle(img, 370, 112, 5, P::bone_dark);
        fill_circle(img, 388, 130, 4, P::bone_dark);
    }
    void fields_and_firs() {
        // Furrowed fields on the nearest slope.
        for (int y = 660; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!(img.get(x, y) == P::grass_dark)) continue;
                if ((y / 6) % 2 == 0 && ((x + y / 2) / 40) % 3 == 0) img.set(x, y, P::soil);
            }
        lcg r{3};
        for (int k = 0; k < 14; ++k)
            pine(img, r.next(w), 560 + r.next(20), 30 + r.next(20), P::leaf_dark, P::leaf);
    }
};

// The end of a run's backdrop: a panel rimmed in dressed stone, dark, with a broken tower and a
// drooping banner low in it.
struct gameover_painter {
    static constexpr int w = 440, h = 560, rim = 12, cx = w / 2, base = h - 30, parts = 5;
    image img{w, h};

    void paint(int part) {
        // clang-format off
        switch (part) {
            case 0:  stone_rim(); break;
            case 1:  fill_rect(img, 12, 12, w - 13, h - 13, P::ink); break;
            case 2:  dither_ramp(img, 13, 13, w - 14, h - 14, {P::grey_dark, P::purple_dark, P::black}); break;
            case 3:  broken_tower(); break;
            default: outline(img);
        }
        // clang-format on
    }
    sprite_def done() { return centred("spr_gameover_backdrop", {std::move(img)}); }

  private:
    // A rim of dressed stone blocks, each lit on its upper-left edges.
    void stone_rim() {
        const int bw = 24, bh = 12;
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                if (x >= rim && y >= rim && x < w - rim && y < h - rim) continue;
                int row = (y - 1) / bh, bx = (x - 1 + (row % 2) * bw / 2) % bw, by = (y - 1) % bh;
                rgba c = P::stone;
                if (bx == 0 || by == 0)
                    c = P::stone_light;
                else if (bx == bw - 1 || by == bh - 1)
                    c = P::stone_dark;
                else if (bayer4(x, y) == 0)
                    c = P::stone_dark;
                img.set(x, y, c);
            }
    }
    // The broken tower and the banner, faint.
    void broken_tower() {
        for (int y = base - 150; y <= base; ++y)
            for (int x = cx - 34; x <= cx + 34; ++x) {
                int jag = int(10 * std::abs(std::sin(x * 0.35))) + (x > cx ? 24 : 0);
                if (y > base - 150 + jag)
                    img.set(x, y, ((x + y / 10 * 6) % 12) ? P::grey_dark : P::stone_dark);
            }
        for (int x = 13; x < w - 13; ++x)
            for (int y = base; y < h - 13; ++y) img.set(x, y, P::stone_dark);
        fill_polygon(img,
                     {{cx + 40, base - 120},
                      {cx + 74, base - 112},
                      {cx + 60, base - 80},
                      {cx + 44, base - 90}},
                     P::red_dark);
        fill_rect(img, cx + 38, base - 126, cx + 39, base, P::wood_dark);
    }
};

// The menus' banner: a long cloth hung from a rod, swallow-tailed, trimmed in gold.
struct banner_painter {
    static constexpr int w = 320, h = 660, parts = 3;
    image img{w, h};

    void paint(int part) {
        // clang-format off
        switch (part) {
            case 0:  cloth(); break;
            case 1:  shade(img, P::gold_light, P::gold_dark, P::gold); break;
            default: rod_and_star(); outline(img);
        }
        // clang-format on
    }
    sprite_def done() { return centred("spr_menu_banner", {std::move(img)}); }

  private:
    void cloth() {
        const int x0 = 24, x1 = w - 25, top = 16, tail = h - 70;
        for (int y = top; y < h - 4; ++y)
            for (int x = x0; x <= x1; ++x) {
                int notch = y > tail ? (y - tail) * (x1 - x0) / 2 / 66 : 0;
                int mid = (x0 + x1) / 2;
                if (y > tail && std::abs(x - mid) < notch) continue;
                if (y > tail && (x - x0) < (y - tail) / 8) continue;
                bool trim = x < x0 + 6 || x > x1 - 6;
                rgba c = trim ? P::gold : dither(P::purple_dark, P::blue_dark, double(y) / h, x, y);
                if (!trim && (x == x0 + 12 || x == x1 - 12)) c = P::gold_dark;
                img.set(x, y, c);
            }
    }
    void rod_and_star() {
        fill_rect(img, 4, 6, w - 5, 16, P::wood);
        fill_rect(img, 4, 6, w - 5, 7, P::wood_light);
        fill_circle(img, 6, 11, 7, P::gold);
        fill_circle(img, w - 7, 11, 7, P::gold);
        fill_star(img, w / 2.0, h - 120.0, 26, 11, P::gold_dark);
    }
};

// ----- the story pictures ------------------------------------------------------------------

image story_woods() {
    const int w = 480, h = 800;
    image img(w, h);
    // Dawn through the trees: a cool sky warming toward the horizon.
    dither_ramp(img, 0, 0, w - 1, 480, {P::blue_dark, P::blue, P::teal, P::sand});
    stars(img, 160, 30, 5);
    lcg r{21};
    struct layer_row {
        int base, count, min_h, spread;
        rgba c, light, ground;
    };
    const layer_row layers[] = {
        {480, 26, 70, 50, P::teal, P::cyan, P::teal},
        {560, 13, 120, 50, P::leaf, P::grass, P::leaf},
        {650, 7, 190, 60, P::leaf_dark, P::leaf, P::grass_dark},
    };
    // The rows must run from farthest to nearest, as each one paints over the foot of the one
    // before.
    for (const layer_row& l : layers) {
        for (int k = 0; k < l.count; ++k) {
            // Trees are spread evenly over a width 60 pixels larger than the picture, starting 30
            // to the left of it, then nudged at random, so the row runs past both edges without a
            // gap.
            int x = (k * (w + 60)) / l.count - 30 + r.next(24);
            pine(img, x, l.base + r.next(16), l.min_h + r.next(l.spread), l.c, l.light);
        }
        // The ground reaches down to the foot of the screen and starts 10 below the row's base, so
        // it buries the feet of the trees that were placed lowest.
        for (int y = l.base + 10; y < h; ++y)
            for (int x = 0; x < w; ++x) img.set(x, y, l.ground);
    }
    // Two great trunks frame the clearing.
    for (int side = 0; side < 2; ++side) {
        int x0 = side ? w - 52 : 0, x1 = side ? w - 1 : 51;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Both trunks are lit on the eight columns that face the clearing.
                bool lit = side ? x < x0 + 8 : x > x1 - 8;
                // One column in 13 is bark line, and the lines step two columns to the left every
                // nine rows, which makes the grain wander.
                bool bark = (x * 7 + y / 9) % 13 == 0;
                bool rim = side ? x == x0 : x == x1;
                img.set(x, y, bark || rim ? P::ink : (lit ? P::wood : P::wood_dark));
            }
    }
    // The knight's hideout: a small tent and a campfire in a clearing.
    const int gy = 700;
    for (int y = gy - 10; y < h; ++y)
        for (int x = 52; x < 428; ++x) {
            // The clearing is an ellipse of 180 by 60 around 240, 700, but the loop starts only 10
            // rows above its centre, so its far edge is nearly flat.
            double u = (x - 240) / 180.0, v = (y - gy) / 60.0;
            if (u * u + v * v < 1) img.set(x, y, dither(P::grass, P::grass_dark, v + 0.3, x, y));
        }
    // The tent and the fire are each drawn on an image of their own, so that `outline` inks just
    // their shapes before they are stamped on the scene.
    image tent(120, 80);
    fill_triangle(tent, 4, 76, 116, 76, 60, 4, P::sand);
    fill_triangle(tent, 60, 4, 116, 76, 60, 76, P::soil_light);
    fill_triangle(tent, 48, 76, 72, 76, 60, 40, P::soil_dark);
    outline(tent);
    stamp(img, tent, 100, gy - 70);
    image fire(40, 44);
    fill_ellipse(fire, 20, 30, 10, 9, P::orange);
    fill_triangle(fire, 10, 28, 30, 28, 22, 2, P::orange);
    fill_ellipse(fire, 20, 32, 5, 6, P::gold_light);
    fill_triangle(fire, 15, 31, 25, 31, 19, 14, P::gold_light);
    // The crossed logs come after the flames so that they lie in front of them.
    thick_line(fire, 6, 40, 34, 36, 2, P::wood);
    thick_line(fire, 6, 36, 34, 40, 2, P::wood_dark);
    outline(fire);
    stamp(img, fire, 290, gy - 40);
    // The firelight on the grass, centred on the stamped fire at x = 310.
    recolour_ellipse(img, 310, gy - 10, 70, 40, P::grass, P::grass_light);
    return img;
}

image story_burningvillage() {
    const int w = 480, h = 800;
    image img(w, h);
    dither_ramp(img, 0, 0, w - 1, 560, {P::black, P::purple_dark, P::red_dark, P::orange});
    lcg r{9};
    // Smoke rising from the roofs and leaning with the wind.
    for (int k = 0; k < 4; ++k) {
        double sx = 60 + k * 115 + r.next(20), sy = 560;
        for (int puff = 0; puff < 9; ++puff) {
            // From the roof upward the puffs grow from radius 16 to 64, climb 48 pixels each and
            // drift right by the square of their number, the last by about 141 pixels. Meanwhile
            // `density` falls from 9 to 1 pixel in 16.
            double rad = 16 + puff * 6, cx = sx + puff * puff * 2.2, cy = sy - puff * 48;
            int density = 9 - puff;
            for (int y = int(cy - rad); y <= int(cy + rad); ++y)
                for (int x = int(cx - rad); x <= int(cx + rad); ++x) {
                    double dx = (x - cx) / rad, dy = (y - cy) / rad;
                    if (dx * dx + dy * dy < 1 && bayer4(x, y) < density)
                        img.set(x, y, P::grey_dark);
                }
        }
    }
    hills(img, 590, 14, 0.02, 0.05, 1.0, P::black, P::purple_dark);
    const int base = 640;
    const struct {
        int x, hw, wall;
        rgba roof;
    } houses[] = {{60, 40, 60, P::red_dark},
                  {170, 46, 70, P::wood},
                  {290, 38, 56, P::red_dark},
                  {400, 50, 74, P::wood}};
    for (auto& hs : houses) house(img, hs.x, base, hs.hw, hs.wall, hs.roof);
    // A second loop, so that no house is painted over a neighbour's flames. Each fire starts six
    // pixels above the top of the wall.
    for (auto& hs : houses) big_flame(img, hs.x, base - hs.wall - 6, 70 + r.next(40), r);
    for (int y = base; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, dither(P::soil_dark, P::black, double(y - base) / (h - base), x, y));
    // Sparks fall between rows 200 and 639, so none lands on the ground, which starts at 640.
    for (int k = 0; k < 60; ++k)
        img.set(r.next(w), 200 + r.next(440), k % 2 ? P::gold_light : P::orange);
    outline(img);
    return img;
}

}  // namespace

void add_title_picture(sprite_bank& bank) {
    picture_in_parts<title_painter>::paint_at_once(bank);
}
std::unique_ptr<painting_in_steps> start_title_picture() {
    return std::make_unique<picture_in_parts<title_painter>>();
}
void add_studio_logo(sprite_bank& bank) {
    bank.add(studio_logo());
}
void add_title_tower(sprite_bank& bank) {
    bank.add(sprite("spr_title_tower", {tower_picture()}, 75, 299));
}

void add_title_art(sprite_bank& bank) {
    add_title_picture(bank);
    add_studio_logo(bank);
    add_title_tower(bank);
}

void add_home_backdrop(sprite_bank& bank) {
    picture_in_parts<home_painter>::paint_at_once(bank);
}
std::unique_ptr<painting_in_steps> start_home_backdrop() {
    return std::make_unique<picture_in_parts<home_painter>>();
}

void add_menu_banner(sprite_bank& bank) {
    picture_in_parts<banner_painter>::paint_at_once(bank);
}
std::unique_ptr<painting_in_steps> start_menu_banner() {
    return std::make_unique<picture_in_parts<banner_painter>>();
}
void add_gameover_backdrop(sprite_bank& bank) {
    picture_in_parts<gameover_painter>::paint_at_once(bank);
}
std::unique_ptr<painting_in_steps> start_gameover_backdrop() {
    return std::make_unique<picture_in_parts<gameover_painter>>();
}

void add_menu_backdrops(sprite_bank& bank) {
    add_menu_banner(bank);
    add_gameover_backdrop(bank);
}

void add_story_scenes(sprite_bank& bank) {
    bank.add(sprite("spr_story_woods", {story_woods()}, 0, 0));
    bank.add(sprite("spr_story_burningvillage", {story_burningvillage()}, 0, 0));
}

void add_story_art(sprite_bank& bank) {
    add_title_art(bank);
    add_home_backdrop(bank);
    add_menu_backdrops(bank);
    add_story_scenes(bank);
    add_story_night(bank);
    add_story_figures(bank);
    add_first_run_hints(bank);
}

}  // namespace qv
