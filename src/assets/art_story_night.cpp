// The night of the fire, the first four story scenes: the bell tower ringing as the village
// burns, the creatures hunting down the street, the burning gate the knight cuts his way out
// of, and the hill he looks back from. Each leaves the middle of the screen, where the story's
// text box stands, to plain sky or wall, and keeps the ground the walkers cross dark.
#include "assets/art_story_parts.h"

namespace qv {
namespace {

using namespace story_paint;

constexpr int screen_w = 480, screen_h = 800;
constexpr int walk_ground = 646;  // where the knight and the skeletons set their feet

// A round cloud of smoke, thinned by the dither pattern: `density` 0 to 16 of every 16 pixels.
void smoke(image& img, double cx, double cy, double rad, int density, rgba c) {
    for (int y = int(cy - rad); y <= int(cy + rad); ++y)
        for (int x = int(cx - rad); x <= int(cx + rad); ++x) {
            double dx = (x - cx) / rad, dy = (y - cy) / rad;
            if (dx * dx + dy * dy < 1 && bayer4(x, y) < density) img.set(x, y, c);
        }
}

// A column of smoke that rises from a fire, widening, thinning and leaning with the wind.
void smoke_column(image& img, double x, double y, int puffs, double lean, rgba c) {
    for (int k = 0; k < puffs; ++k)
        smoke(img, x + k * k * lean, y - k * 44, 14 + k * 6, std::max(2, 10 - k), c);
}

void embers(image& img, int y0, int y1, int count, lcg& r) {
    for (int k = 0; k < count; ++k)
        img.set(r.next(img.w), y0 + r.next(y1 - y0), k % 3 ? P::orange : P::gold_light);
}

// Two glowing eyes in the dark, a bright spark at the heart of each.
void eyes(image& img, int x, int y) {
    for (int side : {-4, 4}) {
        fill_rect(img, x + side - 2, y - 1, x + side + 1, y + 1, P::red);
        img.set(x + side, y, P::gold_light);
    }
}

// A horned shape of the Dark One's host looming out of the smoke.
void lurker(image& img, int x, int y, int size) {
    fill_ellipse(img, x, y + size, size, size * 1.3, P::black);
    fill_triangle(img, x - size * 0.8, y, x - size * 0.3, y + size * 0.2, x - size * 1.1,
                  y - size * 0.9, P::black);
    fill_triangle(img, x + size * 0.8, y, x + size * 0.3, y + size * 0.2, x + size * 1.1,
                  y - size * 0.9, P::black);
    eyes(img, x, y + size / 2);
}

// Stone courses over a rectangle: mortar lines and staggered joints.
void stonework(image& img, int x0, int y0, int x1, int y1, rgba face, rgba joint) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int course = (y - y0) / 12;
            bool mortar = (y - y0) % 12 == 0 || (x - x0 + course * 11) % 22 == 0;
            img.set(x, y, mortar ? joint : face);
        }
}

// Dark earth below the walkers' feet, darkening toward the foot of the screen.
void ground(image& img, int top, rgba near, rgba far) {
    for (int y = top; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.set(x, y, dither(near, far, double(y - top) / (img.h - top), x, y));
}

// ----- scene 0: the bells ring as the village burns ----------------------------------------

void bell_tower(image& img, int cx, int top, int base) {
    const int half = 40;
    stonework(img, cx - half, top + 70, cx + half, base, P::grey_dark, P::stone_dark);
    fill_rect(img, cx + half - 6, top + 70, cx + half, base, P::red_dark);  // the fire's glow
    // The belfry: an arch open to the burning sky, the bell swinging in it.
    fill_rect(img, cx - 24, top + 96, cx + 24, top + 170, P::orange);
    fill_circle(img, cx, top + 96, 24, P::orange);
    fill_rect(img, cx - 20, top + 150, cx + 20, top + 170, P::red_dark);
    thick_line(img, cx - 26, top + 92, cx + 26, top + 92, 2, P::wood_dark);
    fill_ellipse(img, cx + 3, top + 118, 13, 15, P::gold);
    fill_triangle(img, cx - 16, top + 140, cx + 22, top + 140, cx + 3, top + 112, P::gold);
    fill_rect(img, cx - 16, top + 136, cx + 22, top + 142, P::gold_dark);
    fill_circle(img, cx + 3, top + 146, 4, P::gold_dark);
    fill_rect(img, cx - 10, top + 110, cx - 6, top + 128, P::gold_light);
    // Rings of sound either side of the belfry.
    for (int k = 0; k < 3; ++k) {
        int d = 34 + k * 10;
        for (int side : {-1, 1})
            thick_line(img, cx + side * d, top + 100 + k * 4, cx + side * (d + 4), top + 126, 1.2,
                       P::gold_light);
    }
    // The roof, already alight.
    fill_triangle(img, cx - half - 10, top + 72, cx + half + 10, top + 72, cx, top, P::red_dark);
    fill_triangle(img, cx, top, cx + half + 10, top + 72, cx, top + 72, P::black);
    lcg r{41};
    big_flame(img, cx - 14, top + 64, 60, r);
    big_flame(img, cx + 22, top + 70, 44, r);
    // Arched windows lower down, lit from inside.
    for (int y : {530, 610}) {
        fill_rect(img, cx - 8, y, cx + 8, y + 30, P::orange);
        fill_circle(img, cx, y, 8, P::orange);
        fill_rect(img, cx - 4, y + 4, cx + 4, y + 30, P::gold_light);
    }
}

// The second tower, already breaking and leaning over as it falls.
void falling_tower(image& img, int bx, int base) {
    const double tx = bx + 110, ty = 150;  // its broken top, far off its foot
    fill_polygon(img, {{bx - 36, base}, {bx + 36, base}, {tx + 36, ty + 10}, {tx - 30, ty - 14}},
                 P::grey_dark);
    for (int k = 1; k < 14; ++k) {
        double t = k / 14.0;
        thick_line(img, bx - 36 + (tx - 30 - (bx - 36)) * t, base + (ty - 14 - base) * t,
                   bx + 36 + (tx + 36 - (bx + 36)) * t, base + (ty + 10 - base) * t, 0.8,
                   P::stone_dark);
    }
    // Its shaded side, its edges, and a lit window slit halfway up.
    fill_polygon(img, {{bx + 22, base}, {bx + 36, base}, {tx + 36, ty + 10}, {tx + 22, ty + 4}},
                 P::stone_dark);
    thick_line(img, bx - 36, base, tx - 30, ty - 14, 0.7, P::ink);
    thick_line(img, bx + 36, base, tx + 36, ty + 10, 0.7, P::ink);
    const double wx = bx + (tx - bx) * 0.45, wy = base + (ty - base) * 0.45;
    thick_line(img, wx - 2, wy + 10, wx + 3, wy - 10, 2.5, P::orange);
    // Jagged break at the top, and stones tumbling from it.
    fill_triangle(img, tx - 30, ty - 14, tx + 2, ty - 2, tx - 12, ty - 30, P::grey_dark);
    for (int k = 0; k < 6; ++k) {
        double sx = tx + 20 + k * 11, sy = ty - 20 + k * 24;
        fill_rect(img, int(sx), int(sy), int(sx) + 6 + k % 3, int(sy) + 5, P::stone_dark);
    }
    lcg r{43};
    big_flame(img, int(tx) - 6, int(ty) - 6, 56, r);
}

image story_bells() {
    image img(screen_w, screen_h);
    dither_ramp(img, 0, 0, screen_w - 1, 620,
                {P::black, P::purple_dark, P::red_dark, P::orange, P::gold});
    lcg r{31};
    smoke_column(img, 140, 200, 5, 1.6, P::grey_dark);
    smoke_column(img, 330, 130, 4, 2.4, P::grey_dark);
    embers(img, 40, 620, 90, r);
    hills(img, 610, 10, 0.02, 0.05, 2.0, P::purple_dark, P::red_dark);
    falling_tower(img, 110, 700);
    bell_tower(img, 330, 40, 700);
    // Roofs of the village in front, black against the glow, some of them burning too.
    const struct {
        int x, hw, wall;
        bool alight;
    } roofs[] = {{40, 44, 54, true},
                 {150, 40, 48, false},
                 {250, 46, 60, true},
                 {370, 42, 50, false},
                 {460, 40, 58, true}};
    for (auto& h : roofs) house(img, h.x, 780, h.hw, h.wall, P::black);
    for (auto& h : roofs)
        if (h.alight) big_flame(img, h.x, 780 - h.wall - 4, 50, r);
    ground(img, 780, P::soil_dark, P::black);
    outline(img);
    return img;
}

// ----- scene 1: the creatures hunt from door to door ----------------------------------------

// A tall town house in the smoke: its gable above, its door and windows at street level.
void street_house(image& img, int x0, int x1, int gable, int index) {
    const int eaves = gable + (x1 - x0) / 2;
    fill_triangle(img, x0 - 4, eaves, x1 + 4, eaves, (x0 + x1) / 2.0, gable,
                  index % 2 ? P::red_dark : P::wood_dark);
    for (int y = eaves; y < walk_ground; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool beam = x - x0 < 3 || x1 - x < 3 || (y - eaves) % 58 < 3 ||
                        (index % 2 == 0 && (x - x0 + y) % 60 < 3 && y > 520);
            rgba wall = index % 3 ? P::grey_dark : P::stone_dark;
            img.set(x, y,
                    beam ? P::wood_dark : dither(wall, P::ink, double(y - eaves) / 900, x, y));
        }
    const int mid = (x0 + x1) / 2;
    // A gable window, dark or lit.
    fill_rect(img, mid - 7, eaves - 22, mid + 7, eaves - 6, index % 2 ? P::gold_light : P::black);
    // Street-level window: most are dark, shutters hanging.
    fill_rect(img, x0 + 10, 530, x0 + 30, 556, index == 2 ? P::orange : P::black);
    fill_rect(img, x0 + 6, 530, x0 + 9, 556, P::wood);
    // The door: broken open on some houses, with the firelight spilling out.
    const bool open = index % 2 == 1;
    fill_rect(img, mid + 4, walk_ground - 50, x1 - 8, walk_ground, open ? P::orange : P::wood);
    if (open) {
        fill_rect(img, mid + 8, walk_ground - 44, x1 - 12, walk_ground, P::gold_light);
        fill_polygon(img,
                     {{double(x1 - 8), double(walk_ground - 50)},
                      {double(x1 + 2), double(walk_ground - 56)},
                      {double(x1 + 2), double(walk_ground + 2)},
                      {double(x1 - 8), double(walk_ground)}},
                     P::wood_dark);
    } else {
        for (int y = walk_ground - 46; y < walk_ground; y += 8)
            fill_rect(img, mid + 4, y, x1 - 8, y, P::wood_dark);
    }
}

image story_hunt() {
    image img(screen_w, screen_h);
    dither_ramp(img, 0, 0, screen_w - 1, walk_ground, {P::black, P::purple_dark, P::grey_dark});
    lcg r{51};
    // The smoke rolls over the roofs; the host comes out of it.
    for (int k = 0; k < 16; ++k)
        smoke(img, r.next(screen_w), 40 + r.next(220), 40 + r.next(40), 5 + r.next(6),
              k % 3 ? P::grey_dark : P::grey);
    const int bounds[] = {0, 100, 196, 290, 384, 480};
    const int gables[] = {150, 190, 130, 180, 160};
    for (int i = 0; i < 5; ++i) street_house(img, bounds[i] + 2, bounds[i + 1] - 2, gables[i], i);
    lurker(img, 60, 60, 22);
    lurker(img, 400, 40, 28);
    lurker(img, 250, 24, 16);
    for (int k = 0; k < 12; ++k) eyes(img, 20 + r.next(440), 20 + r.next(110));
    // A haze of smoke drifting down the street, thin enough to see the doors through.
    for (int k = 0; k < 8; ++k) smoke(img, r.next(screen_w), 500 + r.next(60), 36, 2, P::grey);
    // Cobbles of the street, the rows widening toward the viewer and darkening into the night.
    for (int y = walk_ground, row = 0, height = 6; y < screen_h; y += height, ++row, ++height) {
        const int shift = r.next(20), width = 14 + height;
        for (int yy = y; yy < std::min(y + height, screen_h); ++yy)
            for (int x = 0; x < screen_w; ++x) {
                bool joint = yy == y || (x + shift) % width == 0;
                double t = double(yy - walk_ground) / (screen_h - walk_ground);
                img.set(x, yy, joint ? P::black : dither(P::stone_dark, P::ink, t * 1.3, x, yy));
            }
    }
    embers(img, 300, 640, 30, r);
    outline(img);
    return img;
}

// ----- scene 2: out of the burning gate ----------------------------------------------------

void gate_tower(image& img, int x0, int x1, int top) {
    stonework(img, x0, top, x1, walk_ground, P::stone_dark, P::grey_dark);
    fill_rect(img, x0, top, x0 + 4, walk_ground, P::orange);  // lit by the fire inside
    for (int x = x0 - 4; x <= x1 + 4; x += 20)
        fill_rect(img, x, top - 16, std::min(x + 11, x1 + 4), top, P::stone_dark);
    fill_rect(img, x0 - 4, top - 4, x1 + 4, top, P::grey_dark);
    const int mid = (x0 + x1) / 2;
    for (int y : {top + 40, 540}) fill_rect(img, mid - 3, y, mid + 3, y + 24, P::orange);
}

image story_gate() {
    image img(screen_w, screen_h);
    dither_ramp(img, 0, 0, screen_w - 1, 640, {P::black, P::red_dark, P::orange, P::gold});
    lcg r{61};
    smoke_column(img, 70, 220, 5, 1.8, P::grey_dark);
    smoke_column(img, 250, 150, 4, 2.6, P::grey_dark);
    smoke_column(img, 420, 230, 5, 1.2, P::grey_dark);
    embers(img, 20, 230, 60, r);
    // The curtain wall, and the town burning behind it.
    for (int x = 0; x < screen_w; x += 44) big_flame(img, x + 20, 240, 80 + r.next(50), r);
    stonework(img, 0, 236, screen_w - 1, walk_ground, P::grey_dark, P::black);
    for (int x = 0; x < screen_w; x += 22) fill_rect(img, x, 224, x + 12, 236, P::grey_dark);
    // The gate between two towers: its arch full of fire, the portcullis wrenched up.
    const int gx0 = 176, gx1 = 304, arch = 470;
    fill_rect(img, gx0, arch, gx1, walk_ground, P::orange);
    fill_circle(img, (gx0 + gx1) / 2.0, arch, (gx1 - gx0) / 2.0, P::orange);
    for (int y = arch - 40; y < walk_ground; ++y)
        for (int x = gx0 + 12; x <= gx1 - 12; ++x)
            if (img.get(x, y) == P::orange && bayer4(x, y) < 6) img.set(x, y, P::gold_light);
    big_flame(img, 210, walk_ground, 90, r);
    big_flame(img, 276, walk_ground, 70, r);
    for (int x = gx0 + 6; x < gx1 - 4; x += 14)
        fill_triangle(img, x, 500, x + 8, 500, x + 4, 522, P::black);
    fill_rect(img, gx0, 496, gx1, 502, P::black);
    gate_tower(img, 70, gx0, 130);
    gate_tower(img, gx1, 410, 150);
    big_flame(img, 118, 118, 70, r);
    big_flame(img, 360, 138, 60, r);
    // The road out of the gate, trodden pale where it leaves the arch.
    ground(img, walk_ground, P::soil_dark, P::black);
    for (int y = walk_ground; y < screen_h; ++y) {
        int spread = (y - walk_ground) / 2;
        for (int x = gx0 + 10 - spread; x <= gx1 - 10 + spread; ++x)
            if (bayer4(x, y) < 10) img.set(x, y, P::soil);
    }
    outline(img);
    return img;
}

// ----- scene 3: from the hill, the last roofs fall in --------------------------------------

image story_hill() {
    image img(screen_w, screen_h);
    dither_ramp(img, 0, 0, screen_w - 1, 600,
                {P::black, P::blue_dark, P::purple_dark, P::red_dark});
    stars(img, 280, 70, 17);
    fill_circle(img, 392, 96, 22, P::bone);
    fill_circle(img, 384, 90, 4, P::bone_dark);
    fill_circle(img, 400, 106, 3, P::bone_dark);
    // Far off across the plain, what is left of the village smoulders under its smoke.
    smoke_column(img, 150, 540, 11, 0.9, P::grey_dark);
    hills(img, 566, 8, 0.015, 0.04, 0.5, P::blue_dark, P::purple);
    lcg r{71};
    smoke(img, 150, 560, 90, 3, P::red_dark);
    smoke(img, 150, 566, 60, 4, P::orange);
    for (int k = 0; k < 8; ++k) {
        int x = 72 + k * 22 + r.next(6), h = 10 + r.next(10), base = 568;
        fill_rect(img, x - 8, base - h, x + 8, base, P::black);
        if (k % 3 == 1)  // this roof has fallen in
            fill_triangle(img, x - 10, base - h, x + 4, base - h, x + 10, base - h - 6, P::black);
        else
            fill_triangle(img, x - 10, base - h, x + 10, base - h, x, base - h - 12, P::black);
        fill_rect(img, x - 3, base - h + 4, x + 1, base - h + 8, P::orange);
        if (k % 2 == 0) big_flame(img, x, base - h - 2, 22, r);
    }
    // The hill he stands on, its crest where he walks, a dead tree at its brow.
    for (int x = 0; x < screen_w; ++x) {
        int crest = walk_ground - int(14 * std::sin(x * 0.006 + 0.4));
        for (int y = crest; y < screen_h; ++y)
            img.set(x, y,
                    y < crest + 3 ? P::leaf_dark
                                  : dither(P::ink, P::black, double(y - crest) / 150, x, y));
    }
    const int tx = 430, tb = walk_ground - 10;
    thick_line(img, tx, tb, tx - 6, 520, 5, P::ink);
    thick_line(img, tx - 4, 560, tx - 40, 520, 2.5, P::ink);
    thick_line(img, tx - 30, 530, tx - 52, 526, 1.5, P::ink);
    thick_line(img, tx - 5, 540, tx + 30, 508, 2.5, P::ink);
    thick_line(img, tx + 20, 516, tx + 36, 520, 1.5, P::ink);
    for (int k = 0; k < 24; ++k) {
        int x = r.next(screen_w), y = walk_ground + 10 + r.next(140);
        for (int blade : {-1, 0, 1}) line(img, x, y, x + blade, y - 4 - (blade == 0), P::leaf_dark);
    }
    outline(img);
    return img;
}

}  // namespace

void add_story_night(sprite_bank& bank) {
    bank.add(sprite("spr_story_bells", {story_bells()}, 0, 0));
    bank.add(sprite("spr_story_hunt", {story_hunt()}, 0, 0));
    bank.add(sprite("spr_story_gate", {story_gate()}, 0, 0));
    bank.add(sprite("spr_story_hill", {story_hill()}, 0, 0));
}

}  // namespace qv
