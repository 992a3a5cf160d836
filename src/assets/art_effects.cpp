// Projectiles, hit and death effects, currency and item pick-ups, the field's passing life
// (mushrooms, chickens, birds, cloud shadows), the merchant's wagon and the reward chests.
#include "assets/art.h"
#include "assets/paint_world.h"

namespace qv {

namespace {

using namespace world;
using paint::fill_polygon;

// ---------------------------------------------------------------- projectiles and trails

void arrow(image& img, int) {
    // Points right; origin in the middle so it turns about its centre.
    fill_polygon(img, {{2, 1}, {6, 3}, {2, 5}, {0, 5}, {3, 3}, {0, 1}}, pal::white);  // fletching
    // Painted over the inner ends of the fletching, so the feathers seem to grow out of the shaft.
    rect(img, 3, 3, 18, 3, pal::wood_light);
    img.set(4, 2, pal::red);
    img.set(4, 4, pal::red);
    // The head is symmetric about y 3.5, half of the sprite's 7 rows, which keeps the tip in line
    // with the shaft on row 3.
    fill_polygon(img, {{18, 0.5}, {23.5, 3.5}, {18, 6.5}}, pal::grey_light);
    img.set(19, 3, pal::white);
    // The outline comes last so that it follows the joined silhouette instead of ringing each
    // part.
    paint::outline(img);
}

// Makes the crescent by subtraction: a white disc, then a clear disc of the same radius set
// further left. What survives is as thick as the gap between the centres: 3.5 pixels on frame 0
// (right edges at 14 and 10.5) and 4 on frame 1 (14.5 and 10.5).
void melee_swipe(image& img, int f) {
    // A crescent slash bowed forward (to the right); the second frame flares wider.
    double r = 7 + f * 0.5;
    disc(img, 7, 9, r, pal::white);
    disc(img, 3.5 - f * 0.5, 9, r, pal::clear);
    // Greys the thin tips, meaning painted pixels left of x 6 or more than 5 rows from the middle
    // row 9. The alpha test keeps the cut-out part clear, and running before the outline leaves
    // the red edge alone.
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.get(x, y).a && (x < 6 || std::abs(y - 9) > 5)) img.set(x, y, pal::grey_light);
    paint::outline(img, pal::red);
}

// Only frame 1 swells: the orb's radius goes 3.5, 4.1, 3.5, and the pink core follows at 1.5 less,
// so the purple rim keeps its width.
void ranged_bolt(image& img, int f) {
    // A dark-magic orb with a short tail, pulsing.
    double r = 3.5 + (f == 1 ? 0.6 : 0);
    fill_polygon(img, {{9, 3}, {1, 5}, {9, 7}}, pal::purple);
    disc(img, 10, 5, r, pal::purple);
    disc(img, 10.5, 4.5, r - 1.5, pal::pink);
    img.set(10, 4, pal::white);
    paint::outline(img);
}

// Paints one column at a time, with a core line on the middle row and up to `thick` edge rows on
// either side. The image must be at least 2 pixels wide, because t divides by w - 1, and at least
// 2 * thick + 1 high to hold the edge rows: 3 for the plain trail, 5 for the wide one.
void trail(image& img, rgba core, rgba edge, int thick) {
    int w = img.w, mid = img.h / 2;
    for (int x = 0; x < w; ++x) {
        // Alpha climbs from 40 at the tail to 240 at the right end, so even the brightest column
        // lets a little of the field through.
        double t = double(x) / (w - 1);  // thin and faint at the tail, full near the arrow
        auto a = std::uint8_t(40 + 200 * t);
        img.set(x, mid, with_alpha(core, a));
        // Edge row k starts only where t passes 0.3 * k, which tapers the tail. In the 26-pixel
        // trail the first pair of rows begins at x 8 and the second at x 16.
        for (int k = 1; k <= thick; ++k)
            if (t > 0.3 * k) {
                img.set(x, mid - k, with_alpha(edge, std::uint8_t(a * 0.6)));
                img.set(x, mid + k, with_alpha(edge, std::uint8_t(a * 0.6)));
            }
    }
}

// ---------------------------------------------------------------- hit and death effects

void smoke_puff(image& img, int f) {
    // A grey puff that swells, then breaks into wisps drifting apart over five frames.
    constexpr double radius[] = {3, 3, 3.2, 2.4, 1.4};
    // Distance of the wisps from the centre (8, 8), by frame. Both tables are indexed by f without
    // a check, so they need an entry for each of the sprite's five frames. The entries for frame 0
    // go unread, since that frame is a single disc.
    constexpr double reach[] = {0, 2, 3.5, 5, 6};
    const double dirs[][2] = {{-1, 0.3}, {1, 0.4}, {0.2, -1}, {-0.3, 1}};
    if (f == 0) disc(img, 8, 8, 3.5, pal::grey_light);
    for (const auto& d : dirs) {
        if (f == 0) break;
        // The f * 0.4 term makes the smoke rise as it spreads, by 1.6 pixels on frame 4. For the
        // first wisp on frame 2 this gives x = 8 - 3.5 = 4.5 and y = 8 + 1.05 - 0.8 = 8.25.
        double x = 8 + d[0] * reach[f], y = 8 + d[1] * reach[f] - f * 0.4;
        disc(img, x, y, radius[f], pal::grey_light);
        // Wisps of radius 2 or less get no highlight, which leaves the last frame (radius 1.4)
        // plain grey.
        if (radius[f] > 2) disc(img, x - 0.8, y - 0.8, radius[f] * 0.45, pal::white);
    }
    shade(img);
    paint::outline(img, pal::grey);
}

void reflect_flash(image& img, int) {
    // A little kite shield glinting cyan: the blow bounced off.
    fill_polygon(img, {{3, 3}, {8, 1}, {13, 3}, {12, 9}, {8, 14}, {4, 9}}, pal::cyan);
    // Repaints the half right of x 8 in a darker tone, giving the shield a ridge down its middle.
    fill_polygon(img, {{8, 1}, {13, 3}, {12, 9}, {8, 14}}, pal::teal);
    stroke(img, 5, 4, 8, 3, 0, pal::white);
    finish(img);
    // Drawn after finish, so the star's thin points are not treated as part of the shield's
    // silhouette.
    sparkle(img, 12, 3, 2, pal::white, pal::white);
}

// Builds a ten-pointed star from 20 points, 18 degrees apart, whose distance from (12, 11)
// alternates between 11 and 6. Heights are squashed by 0.85 to suit a sprite that is wider than it
// is tall, and the widest tips reach x 1 and x 23.
void critical_burst(image& img, int) {
    // A jagged red star with a bold exclamation mark.
    constexpr int n = 10;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n * 2; ++i) {
        double a = i * 3.14159 / n, r = i % 2 ? 6 : 11;
        pts.push_back({12 + std::cos(a) * r, 11 + std::sin(a) * r * 0.85});
    }
    // fill_polygon takes a brace list, so fill the star as triangles around its middle.
    for (int i = 0; i < n * 2; ++i) {
        // The modulo closes the shape: the last triangle joins point 19 back to point 0.
        auto p = pts[i], q = pts[(i + 1) % (n * 2)];
        // Tips are the even points, so each spike has an orange triangle on one side and a red one
        // on the other, which makes it look faceted.
        fill_polygon(img, {{12, 11}, p, q}, i % 2 ? pal::red : pal::orange);
    }
    // Covers the spot where the triangles meet and gives the white mark a plain ground. Row 13,
    // between the bar and the dot below, stays gold and separates them.
    disc(img, 12, 11, 5, pal::gold);
    rect(img, 11, 6, 13, 12, pal::white);
    rect(img, 11, 14, 13, 15, pal::white);
    finish(img);
}

void blue_burst(image& img, int f) {
    // An expanding ring of blue light that breaks into sparks.
    double r = 3 + f * 2.2;
    for (int i = 0; i < 32; ++i) {
        double a = i * 3.14159 / 16;
        // From frame 3 the odd discs drop out, so the ring opens into 16 separate sparks. Those
        // left alternate between light blue and cyan, because the colour test below picks each
        // fourth disc.
        if (f >= 3 && i % 2) continue;
        disc(img, 12 + std::cos(a) * r, 12 + std::sin(a) * r, f < 2 ? 1.2 : 0.8,
             i % 4 ? pal::cyan : pal::blue_light);
    }
    // The core glow shrinks from radius 6 to 4 and is gone by frame 2.
    if (f < 2) soft_blob(img, 12, 12, 6 - f * 2, 6 - f * 2, pal::white, 0.9);
    // On the last frame the sparks sit 11.8 pixels from the centre of a 24-pixel sprite, leaving
    // no room for an outline there.
    if (f < 4) paint::outline(img, pal::blue);
}

// Runs in two phases: frames 0 to 2 fill a growing eight-pointed star, and frames 3 to 5 replace
// it with eight loose rays. The rays use the same angles as the star's tips, so the burst seems to
// fly apart along its own points.
void big_hit(image& img, int f) {
    // Impact star: a white flash that swells, bursts into rays and scatters.
    constexpr double size[] = {7, 13, 17, 18, 18, 18};
    double r = size[f];
    if (f < 3) {
        std::vector<std::pair<double, double>> pts;
        for (int i = 0; i < 16; ++i) {
            // Odd points are the notches, at 0.45 of the tip radius. On frame 1 the tips lie 13
            // pixels out and the notches 5.85. The 0.2 turns the star slightly, so that no tip
            // points straight along an axis.
            double a = i * 3.14159 / 8 + 0.2, rr = i % 2 ? r * 0.45 : r;
            pts.push_back({19.5 + std::cos(a) * rr, 19.5 + std::sin(a) * rr});
        }
        for (int i = 0; i < 16; ++i)
            fill_polygon(img, {{19.5, 19.5}, pts[i], pts[(i + 1) % 16]},
                         f == 0 ? pal::white : pal::gold_light);
        disc(img, 19.5, 19.5, r * 0.35, pal::white);
        paint::outline(img, pal::orange);
    } else {
        for (int i = 0; i < 8; ++i) {
            double a = i * 3.14159 / 4 + 0.2;
            // The rays move outward and shorten: they run from 6.3 to 12.3 on frame 3, from 9.9 to
            // 13.9 on frame 4 and from 13.5 to 15.5 on frame 5.
            double r0 = r * (0.35 + (f - 3) * 0.2), r1 = r0 + 6 - (f - 3) * 2;
            stroke(img, 19.5 + std::cos(a) * r0, 19.5 + std::sin(a) * r0, 19.5 + std::cos(a) * r1,
                   19.5 + std::sin(a) * r1, 0.5, pal::gold_light);
        }
        paint::outline(img, pal::orange);
    }
}

// Each frame is a separate call that works out the drops again. The fixed seed gives the same nine
// drops each time, so they appear to move between frames. Adding, removing or reordering calls to
// n.real() changes the whole scatter.
void blood_splatter(image& img, int f) {
    // A spray of drops that flies out, lands and spreads into a flat stain.
    noise n(5);
    struct drop {
        double x, y, r;
    };
    std::vector<drop> drops;
    for (int i = 0; i < 9; ++i) {
        double a = n.real() * 6.283, d = 3 + n.real() * 8;
        drops.push_back({std::cos(a) * d, std::sin(a) * d * 0.6, 1 + n.real() * 1.6});
    }
    // Share of its final distance that a drop has covered: 0.3, 0.55, 0.8, then 1.05 and 1.3,
    // which are capped at 1 below. The drops therefore stay where they landed on frames 3 and 4.
    double spread = 0.3 + f * 0.25;
    if (f < 3) disc(img, 12, 10, 3 - f * 0.5, pal::red);
    // In flight a drop is a round disc lifted by 2 - f pixels (2, 1, 0). From frame 3 it is a
    // wide, flat, darker oval one pixel lower, so it reads as lying on the ground.
    for (auto& d : drops) {
        double x = 12 + d.x * std::min(spread, 1.0), y = 10 + d.y * std::min(spread, 1.0);
        if (f >= 3)
            oval(img, x, y + 1, d.r * 1.3, d.r * 0.8, pal::red_dark);
        else
            disc(img, x, y - (2 - f), d.r, pal::red);
    }
    if (f >= 3) oval(img, 12, 11, 4, 2.5, pal::red_dark);
    // The last frame has the same shapes as frame 3. Lowering the alpha of its painted pixels to
    // 170 is what makes the stain look faded.
    if (f == 4)
        for (auto& p : img.px)
            if (p.a) p.a = 170;
    shade(img);
}

// Each bit fits in 6 x 6 and keeps to dull, dark colours: remains lie on the grass for
// minutes and must not draw the eye from the enemies and arrows moving over them.
void gore_bit(image& img, int f) {
    // Frames are six separate pictures, not stages of a movement, and default draws frame 5.
    switch (f) {
        case 0:  // a knuckle bone
            stroke(img, 1, 4, 4, 1, 0, pal::stone);
            img.set(0, 4, pal::stone), img.set(1, 5, pal::stone);
            img.set(4, 0, pal::stone), img.set(5, 1, pal::stone);
            img.set(2, 3, pal::bone_dark);
            break;
        case 1:  // a scrap of flesh
            oval(img, 3, 3, 2, 1.5, pal::red_dark);
            img.set(2, 2, pal::red);
            break;
        case 2:  // a rib
            // A shallow arch from a parabola around x 2.5: the ends fall on row 3 and the middle
            // stays on row 1.
            for (int x = 0; x <= 5; ++x) img.set(x, 1 + (x - 2.5) * (x - 2.5) / 3, pal::stone);
            img.set(2, 1, pal::bone_dark);
            break;
        case 3:  // a fang
            fill_polygon(img, {{1, 0}, {5, 0}, {3, 5}}, pal::stone);
            img.set(2, 0, pal::bone_dark);
            break;
        case 4:  // a clot
            disc(img, 3, 3, 1.6, pal::red_dark);
            img.set(2, 2, pal::red);
            break;
        default:  // a chip of skull
            disc(img, 3, 3, 1.6, pal::stone_dark);
            img.set(2, 2, pal::stone);
            break;
    }
}

// Small remains that stay on the grass: bone bits, a rib, a scrap of flesh, a fang.
void gore_piece(image& img, int f) {
    // Drawing on a 6 x 6 scratch image and stamping it at (1, 1) leaves a one-pixel border in the
    // 8 x 8 sprite, which the outline needs.
    image bit(6, 6);
    gore_bit(bit, f);
    paint::stamp(img, bit, 1, 1);
    paint::outline(img);
}

void harvest_sparkle(image& img, int f) {
    // Twinkling gold and white stars, each on its own beat.
    const int stars[][3] = {{8, 8, 3}, {3, 4, 1}, {13, 5, 2}, {4, 13, 2}, {13, 12, 1}};
    for (int i = 0; i < 5; ++i) {
        // Each star grows by one on one frame and shrinks by one two frames later, shifted by its
        // index. The pattern repeats every 4 frames, the length of the strip, so it loops without
        // a jump. The first star's radius runs 3, 4, 3, 2.
        int r = stars[i][2] - ((f + i) % 4 == 3 ? 1 : 0) + ((f + i) % 4 == 1 ? 1 : 0);
        // The stars of base radius 1 reach 0 on their low beat and vanish for that frame, as the
        // second star does on frame 2.
        if (r <= 0) continue;
        sparkle(img, stars[i][0], stars[i][1], r, i % 2 ? pal::white : pal::gold_light, pal::white);
        if (r >= 2) {
            img.set(stars[i][0] - 1, stars[i][1] - 1, pal::gold);
            img.set(stars[i][0] + 1, stars[i][1] + 1, pal::gold);
        }
    }
}

// Two discs form the lobes and a triangle the point, with s as roughly half the width. For
// lifesteal, s = 5 at (7, 6) puts lobes of radius 2.75 at (4.5, 4.75) and (9.5, 4.75) and the
// point at y 11.25. It adds no outline, so callers can join several hearts or other parts before
// finishing.
void heart_shape(image& img, double cx, double cy, double s, rgba c) {
    disc(img, cx - s * 0.5, cy - s * 0.25, s * 0.55, c);
    disc(img, cx + s * 0.5, cy - s * 0.25, s * 0.55, c);
    fill_polygon(img, {{cx - s * 1.02, cy}, {cx + s * 1.02, cy}, {cx, cy + s * 1.05}}, c);
}

void lifesteal(image& img, int) {
    // A red heart with a small fang: health drunk from the enemy.
    heart_shape(img, 7, 6, 5, pal::red);
    disc(img, 5, 4, 1.2, pal::red_light);
    fill_polygon(img, {{9, 7}, {12, 7}, {10.5, 12}}, pal::white);
    finish(img);
}

void cloud_shadow(image& img, int) {
    // Soft lobes of shade; the game scales it up and lays it over the field at low opacity.
    const double lobes[][4] = {
        {32, 20, 18, 12}, {18, 22, 12, 9}, {46, 22, 13, 9}, {26, 14, 11, 8}, {40, 15, 10, 7}};
    // The lobes cover x 6 to 59 and y 6 to 32, so the loops stay within the 64 x 36 image. Keep
    // that true when moving a lobe, as nothing here clips the coordinates.
    for (auto& l : lobes)
        for (int y = int(l[1] - l[3]); y <= int(l[1] + l[3]); ++y)
            for (int x = int(l[0] - l[2]); x <= int(l[0] + l[2]); ++x) {
                // Measured from the pixel's centre and scaled by the lobe's radii, so d is 0 at
                // the middle and 1 on the rim.
                double dx = (x + 0.5 - l[0]) / l[2], dy = (y + 0.5 - l[1]) / l[3];
                double d = dx * dx + dy * dy;
                if (d >= 1) continue;
                // The factor 1.3 with the cap gives a flat core: alpha stays at 220 until d is
                // about 0.23, then falls to nothing at the rim. At d = 0.5 it is 143.
                double a = std::min(1.0, (1 - d) * 1.3) * 220;
                rgba p = img.get(x, y);
                // Overlapping lobes keep the stronger alpha instead of adding up, so no darker
                // seams show where they cross.
                if (a > p.a) img.set(x, y, with_alpha(pal::black, std::uint8_t(a)));
            }
}

// ---------------------------------------------------------------- pick-ups

void coin(image& img, int f) {
    // Spinning: the face narrows to its edge and widens again.
    constexpr double widths[] = {5.5, 4.2, 2.2, 0.9, 2.2, 4.2};
    // Half the width of the face. Frames 4 and 5 repeat the widths of 2 and 1, so the strip leads
    // back to the full face of frame 0.
    double rx = widths[f];
    oval(img, 6, 6, rx, 5.5, pal::gold);
    // The edge-on frame (0.9) is too thin for a rim and stays plain gold.
    if (rx > 2) {
        oval(img, 6, 6, rx - 1.6, 3.8, pal::gold_dark);
        // At width 2.2 the inner face would come out at -0.4, so the lower limit of 0.8 keeps it a
        // valid sliver.
        oval(img, 6 - rx * 0.2, 6, std::max(0.8, rx - 2.6), 2.8, pal::gold);
        img.set(int(6 - rx * 0.5), 3, pal::gold_light);
    }
    finish(img);
    if (f == 0) img.set(4, 3, pal::white);
}

void gem(image& img, int f) {
    // A cut violet gem; a glint runs over its facets, then a star twinkles at the corner.
    fill_polygon(img, {{2, 5}, {4, 2}, {9, 2}, {11, 5}, {6.5, 12}}, pal::purple);
    // The facets are painted over the full outline shape, from the dark lower part to the lit top
    // left and the middle, so their order decides which tone shows.
    fill_polygon(img, {{2, 5}, {11, 5}, {6.5, 12}}, pal::purple_dark);
    fill_polygon(img, {{4, 2}, {6.5, 2}, {5.5, 5}, {2, 5}}, pal::purple_light);
    fill_polygon(img, {{4.5, 5}, {8.5, 5}, {6.5, 11}}, pal::purple);
    finish(img);
    if (f < 4) {
        // The glint starts at x 3, 5, 7 and 9 on frames 0 to 3 and leans right by one pixel every
        // three rows. It runs after finish and skips clear and ink pixels, so it stays on the
        // gem's face.
        int gx = 3 + f * 2;
        for (int y = 2; y < 11; ++y)
            if (img.get(gx + (y - 2) / 3, y).a && !(img.get(gx + (y - 2) / 3, y) == pal::ink))
                img.set(gx + (y - 2) / 3, y, pal::white);
    }
    if (f == 4) sparkle(img, 10, 2, 2, pal::white, pal::white);
    if (f == 5) sparkle(img, 10, 2, 1, pal::purple_light, pal::white);
}

// Paints glass, neck, liquid, cork and glints in that order, each over the last. With cy = 11 and
// r = 5 the neck spans rows 5 to 11 and the cork rows 3 to 5, overlapping by a row so no gap
// shows. The liquid is flatter than the glass and sits lower, which leaves an empty band above it.
// The caller adds the finish.
void potion(image& img, double cx, double cy, double r, rgba liquid, rgba cork) {
    disc(img, cx, cy + 2, r, pal::grey_light);
    rect(img, int(cx) - 2, int(cy - r - 1), int(cx) + 1, int(cy), pal::grey_light);
    oval(img, cx, cy + 3, r - 1, r - 1.8, liquid);
    rect(img, int(cx) - 2, int(cy - r - 3), int(cx) + 1, int(cy - r - 1), cork);
    img.set(int(cx - r * 0.5), int(cy), pal::white);
    img.set(int(cx - r * 0.5), int(cy + 1), pal::white);
}

void item_chicken(image& img) {
    // A roast drumstick.
    oval(img, 11, 9, 6, 5, pal::wood_light);
    oval(img, 12, 10, 4, 3, pal::gold_dark);
    stroke(img, 7, 12, 3, 16, 0.7, pal::bone);
    disc(img, 2.5, 16.5, 1.3, pal::bone);
    disc(img, 3.5, 17.5, 1.3, pal::bone);
    img.set(9, 7, pal::sand);
    img.set(10, 6, pal::sand);
}

void item_clover(image& img) {
    for (int i = 0; i < 4; ++i) {
        // Quarter turns starting near 45 degrees put the leaves on the diagonals, about 2.8 pixels
        // from (10, 8) each way. The hearts themselves are not turned: all four point down.
        double a = i * 1.5708 + 0.78;
        heart_shape(img, 10 + std::cos(a) * 4, 8 + std::sin(a) * 4, 2.6, pal::green);
    }
    stroke(img, 10, 9, 12, 17, 0.5, pal::green_dark);
    img.set(8, 6, pal::green_light);
}

void item_pill(image& img) {
    // Two-tone capsule lying slanted.
    stroke(img, 5, 14, 10, 9, 2.5, pal::red);
    // Shares the point (10, 9) with the red half; being painted second, the white half decides
    // where the seam falls.
    stroke(img, 10, 9, 15, 4, 2.5, pal::white);
    img.set(6, 11, pal::red_light);
}

void item_mirror(image& img) {
    stroke(img, 10, 13, 10, 18, 1, pal::wood);
    // Covers the top of the handle. The glass on top is 1.5 smaller in both radii, leaving an even
    // gold frame.
    oval(img, 10, 8, 6, 7, pal::gold);
    oval(img, 10, 8, 4.5, 5.5, pal::cyan);
    stroke(img, 8, 5, 10, 4, 0, pal::white);
    img.set(8, 6, pal::white);
}

void item_fang(image& img) {
    fill_polygon(img, {{5, 3}, {15, 3}, {13, 8}, {9, 17}, {8, 9}}, pal::white);
    fill_polygon(img, {{9, 13}, {10, 11}, {11, 13}, {9, 17}}, pal::red);
    stroke(img, 5, 3, 15, 3, 0, pal::pink);
}

// Draws the item numbered f. The case order must match item_pickup_names, because add_item_pickups
// pairs frame and name by index alone.
void item_frame(image& img, int f) {
    // Shop order: chicken, lucky clover, focus pill, mega potion, mirror, potion, vampire
    // fang, wisdom potion.
    switch (f) {
        case 0:
            item_chicken(img);
            break;
        case 1:
            item_clover(img);
            break;
        case 2:
            item_pill(img);
            break;
        case 3:
            potion(img, 10, 10.5, 6, pal::red, pal::gold);
            sparkle(img, 16, 3, 2, pal::gold_light, pal::white);
            break;
        case 4:
            item_mirror(img);
            break;
        case 5:
            potion(img, 10, 11, 5, pal::red, pal::wood);
            break;
        case 6:
            item_fang(img);
            break;
        default:
            potion(img, 10, 11, 5, pal::blue, pal::purple);
            break;
    }
    finish(img);
    // This star is added after finish, while the one on frame 3 is drawn before it and goes
    // through finish with its bottle.
    if (f == 7) sparkle(img, 15, 4, 1, pal::cyan, pal::white);
}

void seed_pouch(image& img, int) {
    // A tied cloth pouch of seeds with a sprout tag.
    oval(img, 8, 11, 6, 4.5, pal::sand);
    fill_polygon(img, {{4, 9}, {6, 4}, {10, 4}, {12, 9}}, pal::sand);
    rect(img, 5, 5, 11, 6, pal::wood);
    oval(img, 8, 12, 3, 2, pal::wood_light);
    stroke(img, 10, 4, 12, 2, 0, pal::green);
    oval(img, 13, 2.5, 1.5, 1, pal::green_light);
    finish(img);
}

// ---------------------------------------------------------------- field life

struct cap_colours {
    // The constants below fill these by position, so changing the order here would silently swap
    // colours.
    rgba cap, spot, stem;
};

// `ground` is the row of the stem's foot and s is half the cap's width. With x = 8, ground = 14
// and s = 5, the stem fills columns 6 to 9 and rows 8 to 14, under a cap oval centred at y 8.5.
// The band across rows 8 and 9 squares off the cap's underside.
void mushroom(image& img, double x, double ground, double s, const cap_colours& c) {
    rect(img, int(x - s * 0.35), int(ground - s * 1.1), int(x + s * 0.35), int(ground), c.stem);
    oval(img, x, ground - s * 1.1, s, s * 0.7, c.cap);
    rect(img, int(x - s), int(ground - s * 1.1), int(x + s), int(ground - s * 0.9), c.cap);
    img.set(int(x - s * 0.4), int(ground - s * 1.4), c.spot);
    img.set(int(x + s * 0.3), int(ground - s * 1.2), c.spot);
}

// Three layouts per kind: one, two and three caps; the field picks one at random.
void mushroom_group(image& img, int f, const cap_colours& c) {
    if (f == 0) mushroom(img, 8, 14, 5, c);
    if (f == 1) {
        mushroom(img, 5, 14, 3.5, c);
        mushroom(img, 10, 14, 4.5, c);
    }
    // The two small caps go first so that the larger middle one overlaps them. A single finish
    // then treats the group as one shape.
    if (f == 2) {
        mushroom(img, 11, 14, 3, c);
        mushroom(img, 4, 14, 3, c);
        mushroom(img, 8, 14, 4, c);
    }
    finish(img);
}

// On odd frames b lifts the body by one pixel while the feet stay on row 19. The feet spread by 2,
// meet under the body, cross by 2 and meet again, which closes the four-frame walk.
void chicken(image& img, int f) {
    int b = f % 2 ? -1 : 0;
    double s = f == 0 ? 2 : (f == 2 ? -2 : 0);
    stroke(img, 9, 15, 9 - s, 19, 0, pal::gold_dark);
    stroke(img, 11, 15, 11 + s, 19, 0, pal::gold);
    oval(img, 9, 11 + b, 6.5, 5, pal::white);
    fill_polygon(img, {{4, 10. + b}, {1, 5. + b}, {5, 7. + b}}, pal::white);  // tail
    disc(img, 14, 6 + b, 3.2, pal::white);
    fill_polygon(img, {{16.5, 6. + b}, {19.5, 7. + b}, {16.5, 8. + b}}, pal::gold);  // beak
    rect(img, 13, 2 + b, 15, 3 + b, pal::red);                                       // comb
    img.set(16, 9 + b, pal::red);
    img.set(15, 5 + b, pal::ink);
    oval(img, 8, 11 + b, 3, 2, pal::grey_light);  // wing
    finish(img);
}

void bird_top(image& img, int f) {
    // Seen from above, flying right: wings swept back from the shoulders beat in and out.
    constexpr double span[] = {7, 4.5, 2, 4.5};
    double sp = span[f];
    // Both wings come from one shape mirrored about row 8. At the widest span of 7 the tips are 7
    // rows out; at 2 they are almost hidden by the body, which is painted afterwards.
    for (int side : {-1, 1}) {
        fill_polygon(img,
                     {{10, 8},
                      {8, 8 + side * sp},
                      {5, 8 + side * (sp + 0.5)},
                      {3, 8 + side * sp * 0.8},
                      {6, 8}},
                     pal::grey_light);
        img.set(5, int(8 + side * sp), pal::grey);
    }
    oval(img, 8.5, 8, 4.5, 2, pal::white);
    fill_polygon(img, {{5, 8}, {1, 6.5}, {1, 9.5}}, pal::grey_light);  // tail
    disc(img, 13, 8, 1.6, pal::white);
    img.set(15, 8, pal::gold);
    finish(img);
}

void wagon(image& img, int f) {
    constexpr int ground = 78;
    constexpr double stride[] = {3, 0, -3, 0};
    // The horse in front, walking; legs move in diagonal pairs (near fore with far hind).
    double s = stride[f];
    // Each entry is the hip's x, the direction of its swing and whether the leg is on the near
    // side. The far legs come first so that the near ones cover them. On frame 0 the feet land at
    // 101, 131, 111 and 129.
    const double legs[][3] = {{104, -1, 0}, {128, 1, 0}, {108, 1, 1}, {132, -1, 1}};
    for (const auto& l : legs) {
        double foot = l[0] + l[1] * s;
        stroke(img, l[0], 54, foot, ground - 3, 1.3, l[2] ? pal::wood : pal::wood_dark);
        rect(img, int(foot) - 1, ground - 2, int(foot) + 2, ground - 1, pal::soil_dark);
    }
    stroke(img, 101, 46, 96, 60, 1.2, pal::soil_dark);  // tail
    oval(img, 118, 50, 18, 9, pal::wood);
    fill_polygon(img, {{127, 48}, {133, 28}, {141, 25}, {140, 36}, {137, 52}}, pal::wood);
    oval(img, 144, 30, 6.5, 4.5, pal::wood);
    fill_polygon(img, {{136, 26}, {137, 19}, {140, 25}}, pal::wood);  // ear
    stroke(img, 129, 44, 134, 27, 1, pal::soil_dark);                 // mane
    stroke(img, 131, 38, 137, 48, 0.8, pal::red);                     // collar
    img.set(145, 28, pal::ink);
    img.set(149, 31, pal::soil_dark);
    stroke(img, 82, 54, 114, 48, 0.5, pal::wood_light);  // shaft
    // The merchant on the driver's bench, reins in hand.
    rect(img, 90, 44, 101, 46, pal::wood_dark);
    oval(img, 96, 39, 4.5, 5.5, pal::purple);
    disc(img, 97, 31, 3.5, pal::skin);
    rect(img, 91, 27, 103, 28, pal::wood_dark);
    rect(img, 94, 22, 100, 27, pal::wood_dark);
    rect(img, 94, 26, 100, 26, pal::gold);
    img.set(99, 31, pal::ink);
    stroke(img, 98, 39, 104, 43, 0.6, pal::purple);
    stroke(img, 104, 43, 130, 40, 0, pal::soil_dark);
    // Wagon bed and canvas cover.
    rect(img, 10, 44, 92, 60, pal::wood);
    // The planks start one row below the bed's top, and the light rail painted next covers their
    // upper ends.
    for (int x = 20; x < 92; x += 12) stroke(img, x, 45, x, 59, 0, pal::wood_dark);
    rect(img, 10, 44, 92, 45, pal::wood_light);
    fill_polygon(img, {{12, 44}, {16, 14}, {50, 6}, {86, 14}, {90, 44}}, pal::sand);
    // The hoops spread slightly towards the bottom: those starting at x 30 and 70 end at 28 and
    // 72, while the middle one stays upright.
    for (int x : {30, 50, 70}) stroke(img, x, 9, x + (x - 50) * 0.1, 44, 0.5, pal::wood_light);
    rect(img, 40, 20, 60, 32, pal::red);  // the merchant's banner
    disc(img, 50, 26, 3, pal::gold);
    // Wheels: spokes turn with the frame.
    for (double wx : {26.0, 76.0}) {
        disc(img, wx, 64, 12, pal::wood_dark);
        // Cuts the wheel open, including the strip of wagon bed behind it, so the background shows
        // between the spokes. It has to follow the bed and come before the spokes.
        disc(img, wx, 64, 10, pal::clear);
        for (int k = 0; k < 4; ++k) {
            // Four diameters make eight spokes, 0.785 radians apart. Each frame turns them by
            // 0.196, a quarter of that gap, so after four frames the wheel looks as it did at the
            // start and the loop has no jump.
            double a = k * 0.785 + f * 0.196;
            stroke(img, wx - std::cos(a) * 10, 64 - std::sin(a) * 10, wx + std::cos(a) * 10,
                   64 + std::sin(a) * 10, 0, pal::wood);
        }
        disc(img, wx, 64, 2.5, pal::grey);
    }
    finish(img);
}

// ---------------------------------------------------------------- chests

struct chest_colours {
    // `glow` colours the star beside a closed chest and the light above the treasure in an open
    // one.
    rgba wood, band, lock, glow;
};

// Both states share the front, bands and lock, and differ only in the lid and the sparkles. The
// bands and lock are painted after the lid and loot, so the coins seem to sit behind the chest's
// front.
void chest(image& img, const chest_colours& c, bool open) {
    constexpr double l = 3, r = 28, top = 12, bottom = 26;
    rect(img, int(l), int(top), int(r), int(bottom), c.wood);
    if (!open) {
        // The dome is the upper half of this oval; its lower half disappears into the front, which
        // has the same colour.
        oval(img, 15.5, top, 12.5, 8, c.wood);
        rect(img, int(l), int(top - 1), int(r), int(top + 1), c.band);
    } else {
        // Lid thrown back, treasure spilling light.
        fill_polygon(img, {{l, top}, {l + 2, 2}, {r - 2, 2}, {r, top}}, c.wood);
        // The dark opening overlaps both lid and front, and the coins painted next rise out of it.
        rect(img, int(l + 2), int(top - 2), int(r - 2), int(top + 2), pal::black);
        const double loot[][2] = {{8, 11}, {13, 10}, {18, 11}, {23, 11}, {11, 12}, {20, 12}};
        for (auto& p : loot) disc(img, p[0], p[1], 2, pal::gold);
        disc(img, 15.5, 9, 2.2, c.glow);
    }
    rect(img, 7, int(top), 9, int(bottom), c.band);
    rect(img, 22, int(top), 24, int(bottom), c.band);
    rect(img, 13, int(top) + 1, 18, int(top) + 6, c.lock);
    img.set(15, int(top) + 3, pal::ink);
    img.set(16, int(top) + 3, pal::ink);
    img.set(15, int(top) + 4, pal::ink);
    finish(img);
    if (open) {
        sparkle(img, 6, 3, 2, pal::white, pal::white);
        sparkle(img, 25, 5, 2, pal::gold_light, pal::white);
    } else {
        sparkle(img, 27, 4, 2, c.glow, pal::white);
    }
}

// Pairs a sprite's measurements with the function that paints one of its frames. The functions use
// fixed coordinates and tables indexed by frame, so changing a size or a frame count in a row
// means changing its function too.
struct effect_row {
    frame_spec spec;
    // A plain function pointer, so a row can hold a lambda only if it captures nothing. That is
    // why the colour sets the lambdas use are constants at namespace scope.
    void (*draw)(image&, int);
};

constexpr cap_colours plain_cap{pal::wood_light, pal::sand, pal::bone};
constexpr cap_colours healing_cap{pal::pink, pal::white, pal::bone};
constexpr cap_colours wisdom_cap{pal::blue, pal::cyan, pal::bone};
// Also used for the open chest, whatever kind of chest was closed before it.
constexpr chest_colours coin_chest{pal::wood, pal::gold_dark, pal::gold, pal::gold_light};
constexpr chest_colours gem_chest{pal::purple, pal::gold, pal::gold_light, pal::cyan};
constexpr chest_colours end_chest{pal::blue_dark, pal::grey_light, pal::gold, pal::purple_light};

// The order of the rows is the order in which the sprites enter the bank, in one go or in steps.
// The spr_items row must stay, as the pick-ups are cut from it.
const effect_row effect_rows[] = {
    {{"spr_weapon_arrow", 24, 7, 12, 3, {7, 0, 16, 6}, 0, 1}, arrow},
    {{"spr_enemy_weapon_melee", 16, 18, 8, 9, {3, 3, 12, 14}, 0.25, 2}, melee_swipe},
    {{"spr_enemy_weapon_ranged", 16, 10, 10, 5, {6, 1, 14, 9}, 0.2, 3}, ranged_bolt},
    {{"spr_effect_trail_arrow", 20, 3, 17, 1, {0, 0, 19, 2}, 0, 1},
     [](image& img, int) { trail(img, pal::white, pal::grey_light, 1); }},
    {{"spr_effect_trail_arrow_limitbreak", 26, 5, 22, 2, {0, 0, 25, 4}, 0, 1},
     [](image& img, int) { trail(img, pal::gold_light, pal::orange, 2); }},
    {{"spr_effect_smoke_small", 16, 16, 8, 8, {0, 0, 15, 15}, 0.3, 5}, smoke_puff},
    {{"spr_effect_reflect", 16, 16, 8, 8, {0, 0, 15, 15}, 0, 1}, reflect_flash},
    {{"spr_effect_criticalhit", 24, 22, 12, 11, {0, 0, 23, 21}, 0, 1}, critical_burst},
    {{"spr_effect_blueburst", 24, 24, 12, 12, {0, 0, 23, 23}, 0.5, 5}, blue_burst},
    {{"spr_show_big_hit", 40, 40, 20, 20, {0, 0, 39, 39}, 0.4, 6}, big_hit},
    {{"spr_blood_splatter", 24, 20, 12, 10, {0, 0, 23, 19}, 0.3, 5}, blood_splatter},
    {{"spr_gore", 8, 8, 4, 4, {1, 1, 6, 6}, 0, 6}, gore_piece},
    {{"spr_effect_harvest", 16, 16, 8, 8, {0, 0, 15, 15}, 0.25, 4}, harvest_sparkle},
    {{"spr_show_lifesteal", 14, 14, 7, 7, {0, 0, 13, 13}, 0, 1}, lifesteal},
    {{"spr_effect_cloud_shadow", 64, 36, 32, 18, {0, 0, 63, 35}, 0, 1}, cloud_shadow},
    {{"spr_coin", 12, 12, 6, 6, {0, 0, 11, 11}, 0.25, 6}, coin},
    {{"spr_gem", 13, 14, 6, 7, {0, 0, 12, 13}, 0.15, 6}, gem},
    {{"spr_items", 20, 20, 10, 10, {2, 2, 17, 17}, 0, 8}, item_frame},
    {{"spr_item_seed", 16, 16, 8, 8, {1, 1, 14, 15}, 0, 1}, seed_pouch},
    {{"spr_mushrooms", 16, 16, 8, 15, {1, 4, 14, 15}, 0, 3},
     [](image& img, int f) { mushroom_group(img, f, plain_cap); }},
    {{"spr_mushroom_healing", 16, 16, 8, 15, {1, 4, 14, 15}, 0, 3},
     [](image& img, int f) { mushroom_group(img, f, healing_cap); }},
    {{"spr_mushroom_wisdom", 16, 16, 8, 15, {1, 4, 14, 15}, 0, 3},
     [](image& img, int f) { mushroom_group(img, f, wisdom_cap); }},
    {{"spr_chicken", 22, 21, 11, 20, {3, 2, 19, 20}, 0.15, 4}, chicken},
    {{"spr_bird", 17, 17, 8, 8, {1, 1, 15, 15}, 0.2, 4}, bird_top},
    {{"spr_merchant_wagon", 150, 80, 75, 79, {8, 6, 148, 79}, 0.15, 4}, wagon},
    {{"spr_chest_coins", 32, 30, 16, 15, {2, 2, 29, 27}, 0, 1},
     [](image& img, int) { chest(img, coin_chest, false); }},
    {{"spr_chest_gems", 32, 30, 16, 15, {2, 2, 29, 27}, 0, 1},
     [](image& img, int) { chest(img, gem_chest, false); }},
    {{"spr_chest_endgame", 32, 30, 16, 15, {2, 2, 29, 27}, 0, 1},
     [](image& img, int) { chest(img, end_chest, false); }},
    {{"spr_chest_open", 32, 30, 16, 15, {2, 2, 29, 27}, 0, 1},
     [](image& img, int) { chest(img, coin_chest, true); }},
};

}  // namespace

// The item pick-ups lying on the field, one sprite per kind, each the matching picture of
// the item strip (listed in shop order).
constexpr const char* item_pickup_names[] = {
    "spr_item_chicken", "spr_item_luckyclover", "spr_item_focuspill",   "spr_item_megapotion",
    "spr_item_mirror",  "spr_item_potion",      "spr_item_vampirefang", "spr_item_wisdompotion"};

// Each item of the strip as a pick-up of its own.
void add_item_pickups(sprite_bank& bank) {
    // The result of find is used without a check, so the strip must already be in the bank when
    // this runs.
    const sprite_def& strip = *bank.find("spr_items");
    for (int id = 0; id < 8; ++id) {
        // Starts from a copy of the strip's definition, so a pick-up differs from it only in its
        // name and in having a single frame.
        sprite_def one = strip;
        one.name = item_pickup_names[id];
        one.frames = {strip.frames[std::size_t(id)]};
        bank.add(std::move(one));
    }
}

// Paints the whole table in one call. The pick-ups follow the loop because they are taken from a
// sprite it adds.
void add_effect_art(sprite_bank& bank) {
    for (const auto& row : effect_rows) bank.add(build(row.spec, row.draw));
    add_item_pickups(bank);
}

// Does the same work as add_effect_art in slices of 8 rows: the 29 rows take four steps, the last
// with five. The returned flag tells the painting that nothing is left.
std::unique_ptr<painting_in_steps> start_effect_art() {
    return std::make_unique<stepwise_painting>([](sprite_bank& bank, int step) {
        const bool last = rows_of_step(effect_rows, step, 8, [&](const effect_row& row) {
            bank.add(build(row.spec, row.draw));
        });
        // Waiting for the last slice guarantees that the item strip is present and puts the
        // pick-ups at the end, giving the same order as add_effect_art.
        if (last) add_item_pickups(bank);
        return last;
    });
}

}  // namespace qv
