// The field: the grass ground, the plots and their crops, grass tufts, trees, the obstacles
// arrows break on, the player's tower in its three states, and the soft ground shadow.
#include "assets/art.h"
#include "assets/paint_world.h"

namespace qv {

namespace {

using namespace world;

// ---------------------------------------------------------------- ground

// One picture of the whole 480x800 field: grass with darker and lighter drifts and a scatter
// of short blades and tiny flowers, calm enough that the tufts and plots stand out on it.
image field_ground() {
    constexpr int w = 480, h = 800;
    image img(w, h);
    // All scatter in this function is drawn in turn from this one generator, so adding, removing
    // or reordering a draw shifts everything painted after it.
    noise n(7);
    // Two lattices of random values, smoothly interpolated and summed, give soft drifts
    // without the blocky look of one coarse grid.
    struct lattice {
        // Node spacing in pixels, and the number of nodes per row of v, which is stored row by
        // row.
        int cell, gw;
        std::vector<double> v;
        // Finds the cell that holds the pixel and blends its four corner values. The 3t²-2t³
        // easing flattens the blend at the nodes so that cell borders don't show as creases: with
        // cell 64, x = 80 gives fx = 1.25, and tx goes from 0.25 to about 0.16.
        double at(int x, int y) const {
            double fx = double(x) / cell, fy = double(y) / cell;
            int ix = int(fx), iy = int(fy);
            double tx = fx - ix, ty = fy - iy;
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            auto g = [&](int i, int j) { return v[std::size_t(j) * gw + i]; };
            double a = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * tx;
            double b = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * tx;
            return a + (b - a) * ty;
        }
    };
    auto make = [&](int cell) {
        // at() also reads the node to the right and below, hence the two extra nodes. With cell
        // 64, 480 / 64 is 7 and there are 9 columns: x = 479 falls in column 7 and reads column 8,
        // the last one.
        lattice l{cell, w / cell + 2, {}};
        l.v.resize(std::size_t(l.gw) * (h / cell + 2));
        for (auto& x : l.v) x = n.real();
        return l;
    };
    const lattice coarse = make(64), fine = make(23);
    // The weights add up to 1, so the sum keeps the range of the lattice values and the thresholds
    // below stay meaningful.
    auto drift = [&](int x, int y) { return coarse.at(x, y) * 0.65 + fine.at(x, y) * 0.35; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double d = drift(x, y);
            // Drawn for each pixel, even where d lies in the middle band and plain grass is
            // certain.
            double r = n.real();
            rgba c = pal::grass;
            // The further d goes past the threshold, the denser the speckle, so drifts fade in
            // rather than having an edge. At d = 0.28 the limit for r is 0.10 * 1.6 = 0.16; on the
            // light side d = 0.72 gives 0.12.
            if (d < 0.38 && r < (0.38 - d) * 1.6)
                c = pal::grass_dark;
            else if (d > 0.62 && r < (d - 0.62) * 1.2)
                c = pal::grass_light;
            img.set(x, y, c);
        }
    // Short blades: a dark stem with a lit tip, and now and then a flower.
    for (int i = 0; i < 2600; ++i) {
        // y starts at 2 because the tip goes one pixel above the stem.
        int x = n.range(0, w - 1), y = n.range(2, h - 1);
        // Blades take their tone from the same drift as the ground, so they deepen the dark and
        // light areas instead of blurring them.
        bool dark = drift(x, y) < 0.5;
        img.set(x, y, dark ? pal::grass_dark : pal::leaf);
        img.set(x, y - 1, dark ? pal::grass : pal::grass_light);
    }
    constexpr rgba petals[] = {pal::white, pal::gold_light, pal::pink, pal::blue_light};
    for (int i = 0; i < 90; ++i) {
        // The one pixel margin leaves room for the four petals around the centre.
        int x = n.range(1, w - 2), y = n.range(1, h - 2);
        // The range covers the four entries of petals; a new colour needs the upper bound raised
        // as well.
        rgba c = petals[n.range(0, 3)];
        img.set(x - 1, y, c);
        img.set(x + 1, y, c);
        img.set(x, y - 1, c);
        img.set(x, y + 1, c);
        img.set(x, y, pal::gold);
    }
    return img;
}

// ---------------------------------------------------------------- plots and crops

// A tilled plot, 32x24 with its origin at the middle; three slightly different furrow layouts.
void dirt_patch(image& img, int f) {
    // A bed of dug earth with a ragged rim, covered in small clods lit from the upper left;
    // the three layouts differ in the rim and the scatter of clods and pebbles.
    noise n(31 + f);
    // The threshold varies per pixel. Below 0.78 it is soil, and from there to 1 it depends on the
    // draw, which frays the rim. At x = 29, y = 12, dx is about 0.93 and its cube 0.81, so that
    // pixel is soil on most draws but not on all.
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            double dx = (x + 0.5 - 16) / 14.5, dy = (y + 0.5 - 12) / 10;
            double d = std::pow(std::abs(dx), 3) + std::pow(std::abs(dy), 3);  // squarish oval
            if (d < 0.78 + n.real() * 0.22) img.set(x, y, pal::soil);
        }
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            // Clods sit 4 pixels apart, with odd rows moved 2 pixels right like brickwork, and the
            // jitter breaks up the grid.
            int x = 4 + col * 4 + (row % 2) * 2 + n.range(-1, 0);
            int y = 4 + row * 4 + n.range(-1, 0);
            // Probes just above and below the clod must both hit earth, otherwise the clod is
            // dropped. This keeps clods off the ragged rim, and it needs the bed to be painted
            // first.
            if (img.get(x + 1, y + 2).a == 0 || img.get(x, y - 1).a == 0) continue;
            // Three light pixels at the upper left, one of plain soil, then dark ones below and to
            // the right make each clod look raised.
            img.set(x, y, pal::soil_light);
            img.set(x + 1, y, pal::soil_light);
            img.set(x, y + 1, pal::soil_light);
            img.set(x + 1, y + 1, pal::soil);
            img.set(x, y + 2, pal::soil_dark);
            img.set(x + 1, y + 2, pal::soil_dark);
            img.set(x + 2, y + 1, pal::soil_dark);
        }
    // Makes 3, 5 or 7 attempts for layouts 0, 1 and 2. An attempt that lands on a clod's light or
    // dark pixel is dropped, so these are upper limits.
    for (int i = 0; i < 3 + f * 2; ++i) {
        int x = n.range(5, 26), y = n.range(4, 19);
        if (img.get(x, y) == pal::soil) img.set(x, y, f == 2 ? pal::stone : pal::soil_dark);
    }
    finish(img);
}

// Crop strip: the plant stands on the plot centre (origin 16, 24 of a 32x36 frame).
constexpr double crop_ground = 27;

// Fans count leaves over the upper half circle around cx, cy, from left to right, each on its own
// stalk. The half step keeps the outer leaves off the horizontal, and the 0.7 flattens the fan.
// With count 5 and spread 9, the first leaf sits at 18 degrees, about 8.6 left and 1.9 up, and the
// middle one is 6.3 straight up.
void leaves(image& img, double cx, double cy, int count, double spread, rgba c) {
    for (int i = 0; i < count; ++i) {
        double a = (i + 0.5) / count * 3.14159;
        double x = cx - std::cos(a) * spread, y = cy - std::sin(a) * spread * 0.7;
        stroke(img, cx, cy, x, y, 0.6, c);
        oval(img, x, y, 2.4, 1.6, c);
    }
}

void crop_bare(image& img) {
    // A little heap of freshly turned earth with a planting hole: ready for a seed.
    oval(img, 16, 25, 9, 4, pal::soil);
    // The lit side goes on before the hole, because the two ovals overlap and the hole has to stay
    // whole.
    oval(img, 14, 23, 5, 2, pal::soil_light);
    oval(img, 17, 25, 2.5, 1.2, pal::soil_dark);
    disc(img, 7, 27, 1.5, pal::soil);
    disc(img, 25, 26, 1.5, pal::soil);
    img.set(11, 26, pal::stone);
    finish(img);
}

void crop_weeds(image& img) {
    noise n(77);
    // Stems start about 2.5 pixels apart and lean up to 3 pixels either way. Stem colours
    // alternate by two and tip colours by three, so a pairing comes back only after six weeds.
    for (int i = 0; i < 9; ++i) {
        double x = 6 + i * 2.5 + n.range(-1, 1);
        double top = 12 + n.range(0, 8);
        double lean = n.range(-3, 3);
        stroke(img, x, crop_ground, x + lean, top, 0.4, i % 2 ? pal::leaf : pal::grass_dark);
        oval(img, x + lean, top, 1.5, 1.2, i % 3 ? pal::grass : pal::leaf);
    }
    oval(img, 9, 24, 4, 3, pal::leaf);
    oval(img, 23, 25, 4, 2.5, pal::grass_dark);
    disc(img, 12, 14, 1.5, pal::gold);  // a dandelion among the weeds
    disc(img, 21, 16, 1.2, pal::white);
    finish(img);
}

void crop_sprout(image& img) {
    oval(img, 16, crop_ground, 5, 1.8, pal::soil_light);
    stroke(img, 16, crop_ground, 16, 17, 0.5, pal::green);
    oval(img, 12.5, 16, 3.5, 2, pal::green_light);
    oval(img, 19.5, 15, 3.5, 2, pal::green);
    finish(img);
}

// Dots a fruit with specks two pixels apart, rows divisible by 4 being moved one pixel right to
// stagger them. For the berry at 9, 25 this gives rows 22, 24 and 26, with x at 7 and 9, then 8
// and 10, then 7 and 9. The alpha test only asks whether the pixel is painted, not whether it
// belongs to the fruit, so draw the fruit first.
void seed_dots(image& img, double cx, double cy, double rx, double ry, rgba c) {
    for (int y = int(cy - ry) + 1; y < cy + ry - 1; y += 2)
        for (int x = int(cx - rx) + 1 + (y % 4 == 0); x < cx + rx - 1; x += 2)
            if (img.get(x, y).a) img.set(x, y, c);
}

void crop_strawberry(image& img) {
    leaves(img, 16, 24, 5, 9, pal::leaf);
    leaves(img, 16, 25, 4, 6, pal::green);
    // Centres of the berries; the tip, seeds and green cap of each are placed relative to them.
    const double berries[][2] = {{9, 25}, {16, 23}, {23, 26}};
    for (auto& b : berries) {
        oval(img, b[0], b[1], 3.2, 3.6, pal::red);
        // A single pixel at the bottom draws the oval out into a point.
        img.set(int(b[0]), int(b[1] + 3.5), pal::red);
        seed_dots(img, b[0], b[1], 3, 3.4, pal::gold_light);
        rect(img, int(b[0]) - 2, int(b[1] - 4), int(b[0]) + 2, int(b[1] - 4), pal::green);
    }
    finish(img);
}

void crop_watermelon(image& img) {
    leaves(img, 16, 22, 6, 10, pal::leaf);
    oval(img, 16, 24, 11, 7, pal::green_dark);
    // Stripes recolour only rind pixels, which keeps them off the leaves and makes them follow the
    // melon's curve. Each stripe steps one pixel sideways every three rows: at x in rows 18 to 20,
    // at x + 1 in rows 21 to 23.
    for (int x = 6; x <= 26; x += 4)
        for (int y = 17; y <= 31; ++y)
            if (img.get(x, y) == pal::green_dark) {
                img.set(x + ((y / 3) % 2), y, pal::green);
            }
    oval(img, 12, 21, 3, 1.5, pal::green_light);
    stroke(img, 16, 17, 18, 14, 0.4, pal::wood);
    finish(img);
}

void crop_carrot(image& img) {
    // Three feathery fronds above an orange shoulder peeking out of the soil.
    for (int i = -1; i <= 1; ++i) {
        // Frond tips land at 9, 9 then 16, 5 then 23, 9, so the middle one stands tallest.
        double tx = 16 + i * 7, ty = 5 + std::abs(i) * 4;
        stroke(img, 16, 20, tx, ty, 0.4, pal::green_dark);
        for (int k = 1; k <= 3; ++k) {
            // Places a leaflet pair along the stem. Dividing by 3.5 rather than 3 leaves the tip
            // bare: the last pair sits at 0.86 of the way. For the right frond, k = 2 gives about
            // 20, 13.7.
            double t = k / 3.5, x = 16 + (tx - 16) * t, y = 20 + (ty - 20) * t;
            oval(img, x - 2, y, 2, 1.2, i == 0 ? pal::green : pal::leaf);
            oval(img, x + 2, y, 2, 1.2, pal::green);
        }
    }
    paint::fill_polygon(img, {{10, 19}, {22, 19}, {17, 31}, {15, 31}}, pal::orange);
    for (int y = 21; y < 27; y += 3) img.set(14 + (y % 2), y, pal::red);
    oval(img, 16, 28, 8, 2, pal::soil);  // the root sits half in the ground
    rect(img, 9, 28, 23, 29, pal::soil);
    finish(img);
}

void crop_broccoli(image& img) {
    rect(img, 14, 18, 18, 29, pal::green_light);
    leaves(img, 16, 27, 3, 8, pal::leaf);
    const double florets[][3] = {{10, 14, 5}, {22, 14, 5}, {16, 10, 6}, {12, 19, 4}, {20, 19, 4}};
    // All dark discs go down before any highlight. In a single pass, a later floret would cover
    // the lit part of a neighbour it overlaps.
    for (auto& fl : florets) disc(img, fl[0], fl[1], fl[2], pal::green_dark);
    for (auto& fl : florets) {
        disc(img, fl[0] - 1, fl[1] - 1, fl[2] - 2.5, pal::green);
        img.set(int(fl[0] - 2), int(fl[1] - 2), pal::green_light);
    }
    finish(img);
}

void crop_eggplant(image& img) {
    leaves(img, 16, 14, 5, 9, pal::leaf);
    stroke(img, 16, crop_ground, 16, 12, 0.6, pal::leaf_dark);
    const double fruits[][2] = {{10, 22}, {21, 23}};
    for (auto& e : fruits) {
        // The lighter oval sits one pixel lower inside the dark one, so the dark shows mostly at
        // the top, under the green cap that is drawn last.
        oval(img, e[0], e[1], 4, 6.5, pal::purple_dark);
        oval(img, e[0], e[1] + 1, 3.5, 5, pal::purple);
        img.set(int(e[0]) - 2, int(e[1]) - 2, pal::purple_light);
        img.set(int(e[0]) - 2, int(e[1]) - 1, pal::purple_light);
        oval(img, e[0], e[1] - 6, 3, 1.5, pal::green);
    }
    finish(img);
}

void crop_bloodfruit(image& img) {
    stroke(img, 16, crop_ground, 16, 8, 0.6, pal::wood_dark);
    stroke(img, 16, 14, 8, 10, 0.4, pal::wood_dark);
    stroke(img, 16, 12, 24, 9, 0.4, pal::wood_dark);
    oval(img, 8, 9, 3, 2, pal::leaf_dark);
    oval(img, 24, 8, 3, 2, pal::leaf_dark);
    const double fruits[][2] = {{10, 18}, {22, 17}, {16, 24}};
    for (auto& b : fruits) {
        // The polygon gives the fruit its pointed top, 6 pixels above the centre, and the oval
        // after it rounds out the lower half.
        paint::fill_polygon(
            img, {{b[0], b[1] - 6}, {b[0] + 4, b[1] + 1}, {b[0], b[1] + 4}, {b[0] - 4, b[1] + 1}},
            pal::red_dark);
        oval(img, b[0], b[1] + 1, 3, 3, pal::red_dark);
        img.set(int(b[0]) - 1, int(b[1]) - 1, pal::red);
        img.set(int(b[0]) - 1, int(b[1]), pal::red_light);
    }
    finish(img);
}

// Two discs form the lobes and a triangle the point; all measures scale with s. For s = 4.5 at 10,
// 14 the lobes are centred at 7.75 and 12.25 with a radius near 2.5, and the point ends near y =
// 18.7. The discs must overlap the triangle's top edge or a gap opens between them.
void heart(image& img, double cx, double cy, double s, rgba c) {
    disc(img, cx - s * 0.5, cy - s * 0.25, s * 0.55, c);
    disc(img, cx + s * 0.5, cy - s * 0.25, s * 0.55, c);
    paint::fill_polygon(img, {{cx - s * 1.02, cy}, {cx + s * 1.02, cy}, {cx, cy + s * 1.05}}, c);
}

void crop_heartfruit(image& img) {
    leaves(img, 16, 26, 5, 8, pal::leaf);
    stroke(img, 16, crop_ground, 16, 10, 0.5, pal::green_dark);
    heart(img, 10, 14, 4.5, pal::red);
    heart(img, 22, 12, 4.5, pal::pink);
    heart(img, 16, 21, 4, pal::red);
    img.set(8, 12, pal::white);
    img.set(20, 10, pal::white);
    finish(img);
}

// A kite whose widest line lies 0.2 s above the centre. The light facet repaints the left half, so
// the body has to come first. At 10, 16 with s = 5 it runs from y = 11 to 21 and from x = 6.5 to
// 13.5.
void gem_shape(image& img, double cx, double cy, double s, rgba body, rgba light) {
    paint::fill_polygon(
        img,
        {{cx, cy - s}, {cx + s * 0.7, cy - s * 0.2}, {cx, cy + s}, {cx - s * 0.7, cy - s * 0.2}},
        body);
    paint::fill_polygon(img, {{cx, cy - s}, {cx, cy + s}, {cx - s * 0.7, cy - s * 0.2}}, light);
}

void crop_gemfruit(image& img) {
    leaves(img, 16, 27, 5, 9, pal::teal);
    stroke(img, 16, crop_ground, 16, 12, 0.5, pal::teal);
    gem_shape(img, 10, 16, 5, pal::blue, pal::cyan);
    gem_shape(img, 22, 15, 5, pal::purple, pal::purple_light);
    gem_shape(img, 16, 9, 5, pal::teal, pal::cyan);
    img.set(15, 6, pal::white);
    finish(img);
}

void crop_wisdomfruit(image& img) {
    leaves(img, 16, 27, 4, 8, pal::leaf);
    stroke(img, 16, crop_ground, 16, 16, 0.6, pal::wood);
    // Each smaller disc moves one pixel up and left, which shades the fruit as a ball lit from
    // that side.
    disc(img, 16, 12, 7, pal::purple);
    disc(img, 15, 11, 5, pal::purple_light);
    disc(img, 14, 10, 2, pal::white);
    oval(img, 18, 5, 3, 1.5, pal::green);
    finish(img);
    // Sparkles come after finish, so they stay bare points of light without an outline.
    sparkle(img, 26, 6, 2, pal::gold_light, pal::white);
    sparkle(img, 6, 12, 1, pal::gold_light, pal::white);
}

void crop_pumpkin(image& img) {
    stroke(img, 4, 26, 28, 24, 0.5, pal::green_dark);
    oval(img, 6, 22, 3, 2, pal::leaf);
    oval(img, 27, 20, 3, 2, pal::leaf);
    oval(img, 16, 23, 11, 7.5, pal::orange);
    // Ribs replace only orange pixels, so they end at the pumpkin's edge without having to work
    // out the oval for each column.
    for (int x : {10, 16, 22})
        for (int y = 17; y <= 29; ++y)
            if (img.get(x, y) == pal::orange) img.set(x, y, pal::gold_dark);
    oval(img, 11, 20, 2, 1.5, pal::gold);
    rect(img, 15, 13, 17, 16, pal::wood);
    finish(img);
}

void crop_lottoberry(image& img) {
    leaves(img, 16, 27, 5, 9, pal::leaf);
    stroke(img, 16, crop_ground, 16, 10, 0.5, pal::green_dark);
    struct berry {
        double x, y;
        rgba c;
    };
    // Berries are painted in table order. The last, at 16, 9, laps over the one at 20, 12, since
    // their centres are 5 apart and each has a radius of 3.
    const berry berries[] = {{11, 14, pal::gold}, {20, 12, pal::cyan},
                             {16, 18, pal::pink}, {9, 21, pal::purple_light},
                             {23, 19, pal::gold}, {16, 9, pal::red_light}};
    for (auto& b : berries) {
        disc(img, b.x, b.y, 3, b.c);
        img.set(int(b.x) - 1, int(b.y) - 1, pal::white);
    }
    finish(img);
}

void crop_quickfruit(image& img) {
    stroke(img, 16, crop_ground, 16, 14, 0.5, pal::green);
    leaves(img, 16, 27, 4, 7, pal::green);
    // A lime-bright fruit that ripens in a flash: speed lines trail behind it.
    oval(img, 18, 11, 6.5, 6, pal::green_light);
    oval(img, 19, 13, 4.5, 3.5, pal::green);
    oval(img, 16, 9, 2.5, 2, pal::white);
    oval(img, 21, 4, 2.5, 1.5, pal::leaf);
    finish(img);
    // Drawn after finish to stay thin and free of an outline; the middle line runs to x = 8, the
    // other two to 6.
    for (int y : {7, 11, 15}) stroke(img, 3, y, 8 + (y == 11 ? 0 : -2), y, 0, pal::white);
}

// Frames 0 to 2 are the states shared by all crops, and frame 3 onwards picks a ripe plant from
// the table, so f = 14 takes entry 11, the last. f must lie within 0 to 14.
void crop_frame(image& img, int f) {
    using fn = void (*)(image&);
    // The order fixes which frame shows which crop. A new entry belongs at the end, and the frame
    // count of spr_crops must grow with it.
    static constexpr fn ripe[] = {crop_strawberry, crop_watermelon, crop_carrot,
                                  crop_broccoli,   crop_eggplant,   crop_bloodfruit,
                                  crop_heartfruit, crop_gemfruit,   crop_wisdomfruit,
                                  crop_pumpkin,    crop_lottoberry, crop_quickfruit};
    if (f == 0)
        crop_bare(img);
    else if (f == 1)
        crop_weeds(img);
    else if (f == 2)
        crop_sprout(img);
    else
        ripe[f - 3](img);
}

// ---------------------------------------------------------------- grass, trees, obstacles

void grass_tuft(image& img, int f) {
    noise n(101 + f);
    // Frames 0 to 4 get 3, 4, 5, 3 and 4 blades.
    int blades = 3 + f % 3;
    for (int i = 0; i < blades; ++i) {
        // Spreads the roots evenly around x = 6: three blades start at 3, 5 and 7, plus up to one
        // pixel of jitter.
        double x = 6 + (i - blades / 2.0) * 2 + n.range(0, 1);
        double top = 1 + n.range(0, 4);
        double lean = n.range(-2, 2);
        stroke(img, x, 11, x + lean, top, 0, i % 2 ? pal::grass_light : pal::grass_dark);
        // A second stroke, one pixel to the right and one shorter, gives the blade some width and
        // leaves the tip thin.
        stroke(img, x + 1, 11, x + lean + 1, top + 1, 0, pal::grass);
    }
    if (f == 3) disc(img, 9, 3, 1.2, pal::white);
    if (f == 4) disc(img, 4, 3, 1.2, pal::gold_light);
    paint::outline(img, pal::leaf_dark);
}

void tree_oak(image& img) {
    paint::fill_polygon(img, {{27, 78}, {29, 50}, {35, 50}, {37, 78}}, pal::wood);
    // Branches go in before the crown, which then hides their upper ends.
    stroke(img, 32, 55, 22, 44, 1, pal::wood);
    stroke(img, 32, 52, 42, 42, 1, pal::wood);
    const double blobs[][3] = {{32, 26, 17}, {18, 36, 12}, {46, 36, 12},
                               {24, 20, 11}, {41, 20, 11}, {32, 42, 12}};
    // Three full passes, dark to light, so that overlapping blobs merge into one crown. Each pass
    // moves up and left and shrinks the discs; the last takes 9 off the radius, which leaves 2 for
    // the smallest blobs, so a blob needs a radius above 9.
    for (auto& b : blobs) disc(img, b[0], b[1], b[2], pal::leaf);
    for (auto& b : blobs) disc(img, b[0] - 3, b[1] - 3, b[2] - 5, pal::grass);
    for (auto& b : blobs) disc(img, b[0] - 5, b[1] - 5, b[2] - 9, pal::grass_light);
    img.set(30, 62, pal::wood_dark);
    img.set(31, 66, pal::wood_dark);
    finish(img);
}

void tree_pine(image& img) {
    rect(img, 29, 66, 35, 78, pal::wood);
    // Tiers are painted from the top down. Each is 22 high but starts only 14 below the previous
    // one, so its tip covers the foot of the tier above; the last ends at y = 68, over the top of
    // the trunk.
    for (int tier = 0; tier < 4; ++tier) {
        double top = 4 + tier * 14, half = 11 + tier * 5;
        paint::fill_polygon(img, {{32, top}, {32 + half, top + 22}, {32 - half, top + 22}},
                            pal::leaf_dark);
        // The lighter polygon leans left and stops short of the foot, leaving a dark right side
        // and a dark lower edge on each tier.
        paint::fill_polygon(img,
                            {{32, top + 2}, {32 + half * 0.2, top + 20}, {32 - half + 3, top + 20}},
                            pal::leaf);
    }
    finish(img);
}

void tree_birch(image& img) {
    rect(img, 29, 40, 34, 78, pal::bone);
    // Bark marks alternate between x = 31 to 33 and 30 to 32, and stay inside the trunk, which
    // spans 29 to 34.
    for (int y = 44; y < 78; y += 6) rect(img, 30 + (y / 6) % 2, y, 32 + (y / 6) % 2, y, pal::ink);
    stroke(img, 31, 50, 23, 38, 0.5, pal::bone);
    const double blobs[][3] = {{32, 22, 14}, {22, 32, 10}, {42, 30, 10}, {31, 36, 10}};
    for (auto& b : blobs) disc(img, b[0], b[1], b[2], pal::green);
    for (auto& b : blobs) disc(img, b[0] - 3, b[1] - 3, b[2] - 5, pal::green_light);
    const double fruit[][2] = {{24, 30}, {38, 24}, {34, 36}, {28, 18}};
    for (auto& p : fruit) disc(img, p[0], p[1], 1.5, pal::red);
    finish(img);
}

void rock(image& img) {
    paint::fill_polygon(img, {{4, 22}, {3, 14}, {9, 6}, {19, 4}, {27, 9}, {29, 17}, {27, 22}},
                        pal::stone);
    // The lit and shaded facets reuse corner points of the outline polygon, so they meet its edge
    // exactly; move a shared corner in both places.
    paint::fill_polygon(img, {{9, 6}, {19, 4}, {22, 9}, {12, 11}}, pal::stone_light);
    paint::fill_polygon(img, {{20, 22}, {27, 9}, {29, 17}, {27, 22}}, pal::stone_dark);
    stroke(img, 12, 12, 16, 18, 0, pal::stone_dark);
    oval(img, 8, 20, 3, 1.5, pal::grass);  // moss at the foot
    finish(img);
}

void stump(image& img) {
    rect(img, 5, 9, 22, 22, pal::wood);
    oval(img, 13.5, 22, 9, 3, pal::wood);
    paint::fill_polygon(img, {{3, 24}, {6, 18}, {8, 24}}, pal::wood);  // roots
    paint::fill_polygon(img, {{20, 18}, {25, 24}, {19, 24}}, pal::wood);
    for (int x = 8; x < 22; x += 4) stroke(img, x, 12, x, 20, 0, pal::wood_dark);
    // The cut face covers the upper ends of the bark lines, and the ovals that follow, each
    // smaller than the last, form the rings.
    oval(img, 13.5, 9, 9, 3.5, pal::wood_light);
    oval(img, 13.5, 9, 5, 2, pal::sand);
    oval(img, 13.5, 9, 2, 1, pal::wood_light);
    finish(img);
}

void bush(image& img) {
    const double blobs[][3] = {{10, 16, 8}, {22, 16, 8}, {16, 11, 9}, {16, 18, 8}};
    // As with the oak, a full dark pass comes before the highlights so that no blob hides a
    // neighbour's lit part.
    for (auto& b : blobs) disc(img, b[0], b[1], b[2], pal::leaf);
    for (auto& b : blobs) disc(img, b[0] - 2, b[1] - 2, b[2] - 4, pal::grass);
    const double berries[][2] = {{9, 14}, {20, 10}, {24, 17}, {14, 19}};
    for (auto& p : berries) disc(img, p[0], p[1], 1.2, pal::blue_light);
    finish(img);
}

// ---------------------------------------------------------------- tower

// The tower in three states. Stone keep with a slate roof and a pennant; damage cracks the
// walls and tears the roof, ruin breaks the top away and leaves rubble and embers.
void tower_body(image& img, int look) {
    // The shaft spans columns 12 to 43, which is 32 pixels. tower_ruin_top repeats that start and
    // width in its cut table, and tower_merlons repeats top, so change them together.
    constexpr int l = 12, r = 43, top = 40, base = 92;
    rect(img, l, top, r, base, pal::stone);
    oval(img, 27.5, base, 16, 3, pal::stone);
    // Courses of stone blocks, offset every other row.
    for (int y = top + 5; y < base; y += 6) {
        for (int x = l; x <= r; ++x) img.set(x, y, pal::stone_dark);
        // Upright joints start 3 or 7 pixels in, depending on the row: the course at y = 45 has
        // them at 15, 24, 33 and 42, the one at y = 51 at 19, 28 and 37. The check against base
        // cuts the lowest course short.
        for (int x = l + ((y / 6) % 2 ? 3 : 7); x < r; x += 9)
            for (int k = 1; k < 6 && y + k < base; ++k) img.set(x, y + k, pal::stone_dark);
    }
    // Both flanks are laid over the finished courses and hide the mortar lines there.
    rect(img, l, top, l + 3, base, pal::stone_light);  // lit flank
    rect(img, r - 4, top, r, base, pal::stone_dark);   // shadowed flank
    // Door and arrow slit.
    oval(img, 27.5, 80, 6, 6, pal::wood_dark);
    // The lighter door panel is one pixel narrower on each side and starts below the arch, so the
    // dark wood remains as a frame.
    rect(img, 22, 80, 33, base, pal::wood_dark);
    rect(img, 23, 80, 32, base, pal::wood);
    stroke(img, 27, 76, 27, 92, 0, pal::wood_dark);
    img.set(31, 85, pal::gold);
    rect(img, 26, 52, 29, 62, pal::ink);
    rect(img, 24, 56, 31, 57, pal::ink);
    // Parapet, wider than the shaft.
    if (look < 2) {
        rect(img, 7, top - 6, 48, top, pal::stone);
        rect(img, 7, top - 6, 48, top - 5, pal::stone_light);
        rect(img, 7, top, 48, top, pal::stone_dark);
    }
}

// Merlons stand in front of the roof's foot, so they are laid on after it.
void tower_merlons(image& img) {
    constexpr int top = 40;
    // Merlons start at x = 7, 15, 23, 31 and 39, each 5 pixels wide.
    for (int x = 7; x <= 44; x += 8) {
        rect(img, x, top - 11, x + 4, top - 6, pal::stone);
        rect(img, x, top - 11, x + 4, top - 11, pal::stone_light);
        rect(img, x + 4, top - 10, x + 4, top - 6, pal::stone_dark);
        // The merlons stand against the painted roof, so their top and right edges are inked here
        // by hand to set them apart from it.
        rect(img, x, top - 12, x + 4, top - 12, pal::ink);
        rect(img, x + 5, top - 11, x + 5, top - 7, pal::ink);
    }
}

void tower_roof(image& img, int look) {
    // Conical slate roof with a gold finial and a pennant.
    paint::fill_polygon(img, {{27.5, 6}, {47, 34}, {8, 34}}, pal::blue_dark);
    // Repaints the left half of the cone as the lit side; the dark right half stays from the
    // polygon before.
    paint::fill_polygon(img, {{27.5, 6}, {27.5, 34}, {8, 34}}, pal::blue);
    // The slate rows darken only pixels of the lit blue, so the scan can cover the full width and
    // still touch nothing but the left half.
    for (int y = 14; y < 34; y += 5)
        for (int x = 0; x < 56; ++x)
            if (img.get(x, y) == pal::blue) img.set(x, y, pal::blue_dark);
    stroke(img, 27, 1, 27, 8, 0, pal::gold_dark);
    // The whole pennant is a plain triangle; the damaged one is shorter, darker and notched at its
    // free end.
    if (look == 0)
        paint::fill_polygon(img, {{28, 1}, {38, 3}, {28, 6}}, pal::red);
    else
        paint::fill_polygon(img, {{28, 1}, {34, 3}, {31, 4}, {33, 5}, {28, 6}}, pal::red_dark);
    if (look == 1) {
        // A torn patch of roof showing the rafters.
        paint::fill_polygon(img, {{34, 22}, {42, 30}, {36, 33}, {31, 28}}, pal::wood_dark);
        stroke(img, 33, 25, 40, 32, 0, pal::wood);
    }
}

void tower_damage(image& img, int look) {
    // Cracks in ink, a few knocked-out blocks.
    stroke(img, 16, 48, 20, 56, 0, pal::ink);
    stroke(img, 20, 56, 18, 63, 0, pal::ink);
    stroke(img, 38, 66, 34, 72, 0, pal::ink);
    rect(img, 36, 47, 40, 50, pal::stone_dark);
    if (look == 2) {
        stroke(img, 14, 64, 20, 74, 0, pal::ink);
        stroke(img, 40, 52, 36, 60, 0, pal::ink);
        rect(img, 15, 70, 19, 73, pal::grey_dark);
    }
}

void tower_ruin_top(image& img) {
    // Broken rim: cut the shaft top into a jagged line and char it.
    const int cut[] = {46, 44, 41, 43, 48, 50, 47, 44, 42, 45, 49, 52, 50, 47, 45, 48,
                       51, 49, 46, 43, 41, 44, 47, 50, 53, 51, 48, 46, 44, 47, 50, 52};
    // Column i loses its rows from 0 up to cut[i]: the first, at x = 12, is cleared down to row
    // 45, charred at 46 and darkened at 47. Only the shaft's own columns are cut, which is enough
    // because a ruin gets no parapet or roof.
    for (int i = 0; i < 32; ++i)
        for (int y = 0; y < cut[i]; ++y) img.set(12 + i, y, pal::clear);
    for (int i = 0; i < 32; ++i) {
        img.set(12 + i, cut[i], pal::grey_dark);
        img.set(12 + i, cut[i] + 1, pal::stone_dark);
    }
    // Rubble at the foot, ember glow in the gap.
    const double rubble[][3] = {{6, 91, 3}, {10, 93, 2.5}, {47, 92, 3}, {51, 93, 2}, {42, 94, 2}};
    for (auto& b : rubble) disc(img, b[0], b[1], b[2], pal::stone);
    // Repaints the upright part of the arrow slit from tower_body, so the glow shows through the
    // opening while the ends of its crossbar stay ink.
    rect(img, 26, 52, 29, 62, pal::red_dark);
}

// The order matters: cracks go on before the ruin's cut so that the broken rim lies over them, and
// finish waits for the cut so that the outline follows the jagged edge.
void tower(image& img, int look) {
    tower_body(img, look);
    if (look < 2) {
        tower_roof(img, look);
        tower_merlons(img);
    }
    if (look >= 1) tower_damage(img, look);
    if (look == 2) tower_ruin_top(img);
    finish(img);
    if (look == 2) {
        // Thin smoke from the broken top, drawn after the outline so it stays soft.
        soft_blob(img, 24, 36, 6, 5, pal::grey, 0.7);
        soft_blob(img, 30, 26, 5, 4, pal::grey_light, 0.5);
        // Two bright embers inside the slit's red glow, also added after finish.
        img.set(27, 54, pal::orange);
        img.set(28, 57, pal::gold);
    }
}

void shadow(image& img) {
    // The radii nearly fill the 32x12 frame without being clipped. No finish call follows, as an
    // outline would spoil the soft edge.
    soft_blob(img, 16, 6, 15.5, 5.5, pal::black, 0.9);
}

}  // namespace

void add_field_ground(sprite_bank& bank) {
    sprite_def ground;
    ground.name = "spr_field_ground";
    // The size must match w and h in field_ground; the box holds inclusive corners, hence 479 and
    // 799.
    ground.width = 480;
    ground.height = 800;
    ground.box = {0, 0, 479, 799};
    ground.frames.push_back(field_ground());
    bank.add(std::move(ground));
}

void add_field_things(sprite_bank& bank) {
    bank.add(build({"spr_dirt_patch", 32, 24, 16, 12, {1, 1, 30, 22}, 0, 3}, dirt_patch));
    // The 15 frames are the three shared states plus the twelve ripe crops in crop_frame.
    bank.add(build({"spr_crops", 32, 36, 16, 24, {0, 12, 31, 35}, 0, 15}, crop_frame));
    bank.add(build({"spr_grass", 12, 12, 6, 11, {2, 5, 9, 11}, 0, 5}, grass_tuft));
    bank.add(build({"spr_tree", 64, 80, 32, 78, {16, 30, 47, 79}, 0, 3}, [](image& img, int f) {
        if (f == 0)
            tree_oak(img);
        else if (f == 1)
            tree_pine(img);
        else
            tree_birch(img);
    }));
    // The draw callback is handed a frame number, which the single-frame sprites here ignore.
    bank.add(build({"spr_solid_rock", 32, 26, 16, 23, {3, 6, 28, 23}, 0, 1},
                   [](image& img, int) { rock(img); }));
    bank.add(build({"spr_solid_stump", 28, 28, 14, 25, {4, 6, 23, 25}, 0, 1},
                   [](image& img, int) { stump(img); }));
    bank.add(build({"spr_solid_bush", 32, 28, 16, 25, {3, 3, 28, 25}, 0, 1},
                   [](image& img, int) { bush(img); }));
    // The frame number is passed straight on as look: 0 whole, 1 damaged, 2 ruined.
    bank.add(build({"spr_tower", 56, 96, 28, 93, {10, 30, 45, 94}, 0, 3}, tower));
    bank.add(build({"spr_shadow", 32, 12, 16, 6, {0, 0, 31, 11}, 0, 1},
                   [](image& img, int) { shadow(img); }));
}

void add_field_art(sprite_bank& bank) {
    add_field_ground(bank);
    add_field_things(bank);
}

}  // namespace qv
