// The 21 enemy kinds (the small slime shares the slime's sprite at half scale). Every sprite
// faces right (the game mirrors it), stands with its origin at its feet, bottom centre, and
// walks or flaps through four frames. Ordinary enemies are 22-40 px, bosses 56-96 px.
#include "assets/art.h"
#include "assets/paint_world.h"

namespace qv {

namespace {

using namespace world;
using paint::fill_polygon;

// Walk cycle: stride offset of the front foot and the body's bob, per frame. Frame 0 has
// the feet together, because a ground enemy in reach stops on it and stands.
constexpr int stride[] = {0, 3, 0, -3};
constexpr int bob[] = {-1, 0, -1, 0};
// Flap cycle: wing tip height (up, level, down, level) and the body's hover.
constexpr int flap[] = {-6, 0, 5, 0};
constexpr int hover[] = {0, -1, -1, 0};

// Two legs from a hip to the ground; the far leg first, a shade darker.
void legs(image& img, double hx, double hy, double ground, int f, double r, rgba c, rgba far) {
    double s = stride[f % 4];
    double gap = 2 * r + 2.5;  // the feet stay apart even when the legs pass each other
    stroke(img, hx - gap / 2, hy, hx - gap / 2 - s, ground, r, far);
    stroke(img, hx + gap / 2, hy, hx + gap / 2 + s, ground, r, c);
}

void eye(image& img, int x, int y, rgba white, rgba pupil) {
    img.set(x, y, white);
    img.set(x + 1, y, pupil);
    img.set(x, y + 1, white);
    img.set(x + 1, y + 1, pupil);
}

// ---------------------------------------------------------------- ordinary enemies

void skull(image& img, double cx, double cy, double r) {
    disc(img, cx, cy, r, pal::bone);
    rect(img, int(cx - r * 0.3), int(cy + r * 0.6), int(cx + r * 0.9), int(cy + r * 1.2),
         pal::bone);
    disc(img, cx + r * 0.4, cy, r * 0.32, pal::ink);  // eye socket facing right
    img.set(int(cx + r * 0.95), int(cy + r * 0.45), pal::ink);
    for (int x = int(cx); x <= int(cx + r * 0.8); x += 2) img.set(x, int(cy + r * 1.0), pal::ink);
}

void ribs(image& img, double cx, double top, int n) {
    stroke(img, cx, top, cx, top + n * 2 + 4, 0.5, pal::bone);
    for (int i = 0; i < n; ++i)
        stroke(img, cx - 3, top + 2 + i * 2, cx + 3, top + 2 + i * 2, 0, pal::bone);
}

void bone_archer(image& img, int f) {
    int b = bob[f];
    // Quiver on the back, red fletching.
    fill_polygon(img, {{5, 12. + b}, {9, 11. + b}, {11, 22. + b}, {7, 23. + b}}, pal::wood_dark);
    rect(img, 4, 9 + b, 6, 11 + b, pal::red);
    rect(img, 7, 8 + b, 8, 10 + b, pal::red);
    legs(img, 13, 24 + b, 34, f, 0.5, pal::bone, pal::bone_dark);
    rect(img, 10, 23 + b, 16, 25 + b, pal::bone);  // pelvis
    ribs(img, 13, 13 + b, 4);
    skull(img, 13.5, 7 + b, 5);
    // Bow held out in front, string drawn back.
    for (int y = 9; y <= 29; ++y) {
        double t = (y - 19) / 10.0;
        int x = int(std::lround(25 - 4 * t * t));
        img.set(x, y + b, pal::wood);
        img.set(x - 1, y + b, pal::wood_light);
    }
    stroke(img, 24, 9 + b, 19, 19 + b, 0, pal::grey_light);
    stroke(img, 19, 19 + b, 24, 29 + b, 0, pal::grey_light);
    stroke(img, 13, 15 + b, 20, 18 + b, 0.5, pal::bone);
    finish(img);
}

void bone_guard(image& img, int f) {
    int b = bob[f] + 1;  // one pixel lower, so the plume clears the top
    // Sword held up behind.
    stroke(img, 6, 20 + b, 3, 5 + b, 0.5, pal::grey_light);
    rect(img, 3, 19 + b, 9, 20 + b, pal::gold_dark);
    legs(img, 14, 25 + b, 35, f, 0.6, pal::bone, pal::bone_dark);
    rect(img, 11, 24 + b, 17, 26 + b, pal::bone);
    ribs(img, 14, 13 + b, 5);
    stroke(img, 14, 15 + b, 7, 20 + b, 0.5, pal::bone);
    skull(img, 14.5, 8 + b, 5);
    // Iron helmet with a nose guard.
    oval(img, 14.5, 6 + b, 6.5, 4.5, pal::grey);
    rect(img, 8, 6 + b, 21, 7 + b, pal::grey);
    rect(img, 18, 7 + b, 19, 10 + b, pal::grey);
    rect(img, 12, 1 + b, 14, 2 + b, pal::red);
    // Round shield in front: wood, iron rim, gold boss.
    oval(img, 22, 21 + b, 6, 8, pal::grey);
    oval(img, 22, 21 + b, 4.5, 6.5, pal::wood);
    stroke(img, 22, 15 + b, 22, 27 + b, 0, pal::wood_dark);
    disc(img, 22, 21 + b, 1.5, pal::gold);
    finish(img);
}

void goblin(image& img, int f) {
    int b = bob[f];
    legs(img, 12, 21 + b, 28, f, 0.8, pal::wood_dark, pal::soil_dark);
    // Ragged tunic.
    fill_polygon(img, {{8, 13. + b}, {17, 13. + b}, {19, 23. + b}, {6, 23. + b}}, pal::wood);
    for (int x = 7; x <= 18; x += 3) img.set(x, 23 + b, pal::clear);
    rect(img, 7, 19 + b, 18, 19 + b, pal::soil_dark);
    // Big head with long ears.
    oval(img, 13, 8 + b, 6, 5.5, pal::green);
    fill_polygon(img, {{8, 7. + b}, {1, 3. + b}, {8, 10. + b}}, pal::green);
    fill_polygon(img, {{18, 7. + b}, {24, 3. + b}, {18, 10. + b}}, pal::green);
    eye(img, 15, 7 + b, pal::gold_light, pal::red_dark);
    rect(img, 14, 11 + b, 18, 11 + b, pal::ink);
    img.set(16, 12 + b, pal::white);
    // Dagger thrust forward.
    stroke(img, 15, 16 + b, 20, 17 + b, 0.5, pal::green);
    stroke(img, 21, 17 + b, 24, 15 + b, 0, pal::grey_light);
    img.set(20, 18 + b, pal::wood_dark);
    finish(img);
}

void elf_archer(image& img, int f) {
    int b = bob[f];
    legs(img, 12, 24 + b, 34, f, 0.7, pal::wood_dark, pal::soil_dark);
    // Green cloak over a long tunic.
    fill_polygon(img, {{8, 12. + b}, {16, 12. + b}, {18, 26. + b}, {5, 26. + b}}, pal::green_dark);
    fill_polygon(img, {{10, 13. + b}, {16, 13. + b}, {17, 25. + b}, {11, 25. + b}}, pal::green);
    rect(img, 10, 20 + b, 17, 20 + b, pal::wood);
    // Face under a pointed hood, ear poking out.
    disc(img, 13, 8 + b, 4.5, pal::skin);
    fill_polygon(
        img, {{7, 10. + b}, {9, 3. + b}, {13, 2. + b}, {17, 4. + b}, {12, 6. + b}, {10, 12. + b}},
        pal::green_dark);
    fill_polygon(img, {{11, 8. + b}, {7, 5. + b}, {10, 10. + b}}, pal::skin);
    img.set(15, 8 + b, pal::ink);
    rect(img, 12, 3 + b, 16, 4 + b, pal::gold_light);  // fair hair under the hood
    // Longbow.
    for (int y = 6; y <= 30; ++y) {
        double t = (y - 18) / 12.0;
        int x = int(std::lround(23 - 4 * t * t));
        img.set(x, y + b, pal::wood_light);
        img.set(x - 1, y + b, pal::wood);
    }
    stroke(img, 22, 6 + b, 22, 30 + b, 0, pal::white);
    stroke(img, 13, 14 + b, 21, 17 + b, 0.5, pal::skin);
    finish(img);
}

void mushkin(image& img, int f) {
    // It hops rather than walks: the whole body rises on the middle frames.
    constexpr int hop[] = {0, -2, -3, -1};
    int b = hop[f];
    rect(img, 8, 24 + b / 2, 11, 26, pal::wood_dark);
    rect(img, 15, 24 + b / 2, 18, 26, pal::wood_dark);
    oval(img, 13, 19 + b, 6, 6, pal::bone);  // stem body
    eye(img, 14, 18 + b, pal::ink, pal::ink);
    eye(img, 17, 18 + b, pal::ink, pal::ink);
    img.set(16, 22 + b, pal::red_dark);
    // Cap with spots.
    oval(img, 13, 11 + b, 11, 7.5, pal::red);
    rect(img, 2, 11 + b, 24, 13 + b, pal::red);
    rect(img, 3, 14 + b, 23, 14 + b, pal::red_dark);
    const double spots[][3] = {{7, 9, 2}, {15, 6, 2.2}, {20, 11, 1.6}, {11, 12, 1.2}};
    for (auto& s : spots) disc(img, s[0], s[1] + b, s[2], pal::white);
    finish(img);
}

void oakder(image& img, int f) {
    int b = bob[f];
    double s = stride[f];
    // Root feet.
    stroke(img, 13, 30 + b, 11 - s, 38, 1.2, pal::wood_dark);
    stroke(img, 22, 30 + b, 24 + s, 38, 1.2, pal::wood);
    // Trunk body with bark grooves.
    fill_polygon(img, {{10, 32. + b}, {11, 13. + b}, {25, 13. + b}, {27, 32. + b}}, pal::wood);
    for (int x : {14, 19, 23}) stroke(img, x, 15 + b, x - 1, 30 + b, 0, pal::wood_dark);
    // Angry glowing eyes in dark hollows, and a knot mouth.
    oval(img, 16, 19.5 + b, 2.5, 2, pal::soil_dark);
    oval(img, 22, 19.5 + b, 2.5, 2, pal::soil_dark);
    rect(img, 16, 19 + b, 17, 19 + b, pal::gold_light);
    rect(img, 22, 19 + b, 23, 19 + b, pal::gold_light);
    stroke(img, 14, 16 + b, 18, 18 + b, 0, pal::soil_dark);
    stroke(img, 24, 16 + b, 20, 18 + b, 0, pal::soil_dark);
    oval(img, 19.5, 25 + b, 3, 1.5, pal::soil_dark);
    // Branch arms, the front one swinging.
    stroke(img, 11, 18 + b, 4, 24 + b - s / 2, 1, pal::wood_dark);
    stroke(img, 25, 18 + b, 32, 23 + b + s / 2, 1, pal::wood);
    disc(img, 33, 23 + b + s / 2, 2, pal::leaf);
    // Leafy crown.
    const double crown[][3] = {{18, 10, 8}, {10, 12, 5}, {27, 11, 5}, {14, 7, 5}, {23, 7, 5}};
    for (auto& c : crown) disc(img, c[0], c[1] + b, c[2], pal::leaf);
    for (auto& c : crown) disc(img, c[0] - 1.5, c[1] - 1.5 + b, c[2] - 3, pal::grass);
    finish(img);
}

// A blob that squashes and stretches as it creeps; shared by the slime and the Slime Queen.
void slime_blob(image& img, double cx, double ground, double rx, double ry, int f, rgba body,
                rgba light, rgba dark) {
    constexpr double squash[] = {1.0, 1.08, 1.0, 0.92};
    double sx = rx * squash[f], sy = ry / squash[f];
    // A dome that sits flat on the ground: the ellipse's lowest rows are cut away.
    oval(img, cx, ground - sy + 2, sx, sy, body);
    for (int y = int(ground) + 1; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) img.set(x, y, pal::clear);
    oval(img, cx + sx * 0.1, ground - sy * 0.3, sx * 0.7, sy * 0.22, dark);
    oval(img, cx - sx * 0.45, ground - sy * 1.35, sx * 0.22, sy * 0.18, light);
    img.set(int(cx - sx * 0.25), int(ground - sy * 1.5), pal::white);
}

void slime(image& img, int f) {
    slime_blob(img, 14, 20, 12, 9, f, pal::green, pal::green_light, pal::green_dark);
    constexpr double squash[] = {1.0, 1.08, 1.0, 0.92};
    int ey = int(20 - 9 / squash[f] * 1.3);
    rect(img, 16, ey, 17, ey + 2, pal::white);
    rect(img, 21, ey, 22, ey + 2, pal::white);
    img.set(17, ey + 1, pal::ink);
    img.set(22, ey + 1, pal::ink);
    img.set(17, ey + 2, pal::ink);
    img.set(22, ey + 2, pal::ink);
    finish(img);
}

void sludger(image& img, int f) {
    int b = bob[f];
    // A heap of bog sludge dragging itself along: wide base, drips, one bulging eye.
    oval(img, 17, 20 + b / 2.0, 15, 7, pal::purple_dark);
    oval(img, 16, 14 + b, 10, 9, pal::purple_dark);
    oval(img, 15, 13 + b, 7, 6, pal::purple);
    rect(img, 3, 22, 31, 26, pal::purple_dark);
    for (int i = 0; i < 5; ++i) {
        int x = 5 + i * 6 + (f + i) % 3;
        rect(img, x, 24, x + 1, 27 - ((f + i) % 2), pal::purple_dark);
    }
    disc(img, 20, 12 + b, 4, pal::gold_light);
    disc(img, 21, 12 + b, 2, pal::red_dark);
    img.set(20, 11 + b, pal::white);
    fill_polygon(img, {{12, 19. + b}, {26, 18. + b}, {22, 21. + b}, {14, 21. + b}}, pal::ink);
    img.set(16, 19 + b, pal::bone);
    img.set(21, 19 + b, pal::bone);
    finish(img);
    // Toxic bubbles on top, in a different place each frame.
    const int bx[] = {9, 25, 12, 27};
    disc(img, bx[f], 6 + (f % 2), 1.5, pal::teal);
    img.set(bx[f] - 1, 5 + (f % 2), pal::cyan);
}

// The carbuncle's brow gem catches the light on every other beat of its wings.
void gem_glint(image& img, int f, int h) {
    rect(img, 19, 7 + h, 20, 8 + h, pal::red);
    img.set(19, 7 + h, f % 2 ? pal::white : pal::red_light);
}

void carbuncle(image& img, int f) {
    int h = hover[f];
    int w = flap[f];
    // Wings behind the body, flapping.
    fill_polygon(img, {{12, 14. + h}, {3, 8. + h + w}, {1, 13. + h + w}, {6, 17. + h + w / 2.0}},
                 pal::white);
    // Furry body, fox tail, big ears, the red gem on its brow.
    fill_polygon(img, {{8, 18. + h}, {2, 12. + h}, {1, 20. + h}, {6, 23. + h}}, pal::teal);
    img.set(2, 13 + h, pal::white);
    oval(img, 13, 19 + h, 7, 6, pal::teal);
    oval(img, 19, 12 + h, 6, 5.5, pal::teal);
    fill_polygon(img, {{15, 9. + h}, {14, 1. + h}, {19, 7. + h}}, pal::teal);
    fill_polygon(img, {{20, 8. + h}, {24, 1. + h}, {24, 9. + h}}, pal::teal);
    oval(img, 14, 21 + h, 4, 3, pal::cyan);
    eye(img, 21, 12 + h, pal::ink, pal::ink);
    img.set(25, 14 + h, pal::ink);
    stroke(img, 11, 24 + h, 10, 27 + h, 0.5, pal::teal);
    stroke(img, 16, 24 + h, 17, 27 + h, 0.5, pal::teal);
    // Front wing over the body.
    fill_polygon(img, {{14, 15. + h}, {7, 7. + h + w}, {5, 12. + h + w}, {10, 18. + h}},
                 pal::grey_light);
    finish(img);
    gem_glint(img, f, h);
}

void ghoul(image& img, int f) {
    int h = hover[f];
    // A hooded wraith: tattered robe that ripples below, glowing eyes, reaching claws.
    fill_polygon(img,
                 {{8, 6. + h},
                  {14, 2. + h},
                  {20, 5. + h},
                  {22, 20. + h},
                  {20, 28. + h},
                  {6, 28. + h},
                  {4, 18. + h}},
                 pal::grey_dark);
    for (int i = 0; i < 5; ++i) {
        int x = 5 + i * 3 + 1;
        int len = 2 + (i + f) % 3;
        rect(img, x, 28 + h, x + 1, 28 + h + len, pal::grey_dark);
    }
    oval(img, 15, 10 + h, 4.5, 4, pal::black);
    rect(img, 15, 9 + h, 16, 10 + h, pal::cyan);
    rect(img, 18, 9 + h, 19, 10 + h, pal::cyan);
    fill_polygon(img, {{9, 13. + h}, {14, 12. + h}, {11, 27. + h}, {7, 27. + h}}, pal::grey);
    // Arm reaching forward with bony claws.
    stroke(img, 16, 15 + h, 23, 17 + h + (f % 2), 1, pal::grey);
    stroke(img, 23, 16 + h, 26, 15 + h, 0, pal::bone);
    stroke(img, 23, 18 + h, 26, 19 + h, 0, pal::bone);
    finish(img);
}

// ---------------------------------------------------------------- bosses

void boneheads(image& img, int f) {
    int b = bob[f] * 2 + 2;
    double s = stride[f] * 2;
    // A hulking skeleton with two skulls on its shoulders, dragging a huge bone club.
    stroke(img, 27, 44 + b, 24 - s, 70, 2, pal::bone_dark);
    stroke(img, 36, 44 + b, 39 + s, 70, 2, pal::bone);
    rect(img, 21 - int(s), 68, 28 - int(s), 70, pal::bone_dark);
    rect(img, 36 + int(s), 68, 44 + int(s), 70, pal::bone);
    oval(img, 31.5, 44 + b, 10, 4, pal::bone);  // pelvis
    stroke(img, 31.5, 20 + b, 31.5, 44 + b, 1.5, pal::bone);
    for (int i = 0; i < 5; ++i) {
        double y = 23 + i * 3.5 + b;
        double half = 11 - std::abs(i - 1.5) * 1.5;
        stroke(img, 31.5 - half, y, 31.5 + half, y, 0.5, pal::bone);
    }
    stroke(img, 17, 20 + b, 46, 20 + b, 1.5, pal::bone);  // shoulders
    // Back arm hanging, front arm with the club.
    stroke(img, 18, 21 + b, 14, 38 + b, 1.2, pal::bone_dark);
    stroke(img, 45, 21 + b, 51, 34 + b, 1.2, pal::bone);
    stroke(img, 51, 34 + b, 58, 12 + b, 2.2, pal::wood_light);
    disc(img, 58, 10 + b, 5, pal::bone);
    disc(img, 55, 7 + b, 3, pal::bone);
    skull(img, 21, 11 + b, 7);
    skull(img, 41, 9 + b, 7.5);
    rect(img, 19, 5 + b, 23, 6 + b, pal::red);  // a red eye-glint on each
    disc(img, 44, 9 + b, 1.2, pal::red_light);
    disc(img, 23.8, 11 + b, 1.2, pal::red_light);
    finish(img);
}

void dark_apprentice(image& img, int f) {
    int h = hover[f] * 2;
    // A floating young sorcerer: hooded robe fading into wisps, a staff with a glowing orb.
    fill_polygon(img,
                 {{18, 18. + h},
                  {28, 10. + h},
                  {38, 18. + h},
                  {42, 44. + h},
                  {36, 56. + h},
                  {28, 50. + h},
                  {22, 58. + h},
                  {14, 44. + h}},
                 pal::purple);
    fill_polygon(img, {{28, 14. + h}, {38, 18. + h}, {42, 44. + h}, {36, 56. + h}, {32, 48. + h}},
                 pal::purple_dark);
    // Hood and the shadowed face with glowing eyes.
    fill_polygon(img, {{20, 20. + h}, {24, 6. + h}, {31, 3. + h}, {38, 12. + h}, {38, 24. + h}},
                 pal::purple);
    oval(img, 31, 17 + h, 5, 5, pal::black);
    rect(img, 32, 16 + h, 33, 17 + h, pal::gold_light);
    rect(img, 35, 16 + h, 36, 17 + h, pal::gold_light);
    rect(img, 20, 30 + h, 40, 31 + h, pal::gold);  // sash
    // Staff in the forward hand.
    stroke(img, 46, 12 + h, 46, 52 + h, 0.8, pal::wood);
    stroke(img, 36, 32 + h, 45, 30 + h, 1.5, pal::purple);
    disc(img, 45, 30 + h, 2, pal::skin);
    disc(img, 46, 8 + h, 5, pal::cyan);
    disc(img, 45, 7 + h, 2.5, pal::white);
    finish(img);
    // A pulse of light around the orb.
    if (f % 2 == 0) {
        sparkle(img, 46, 8 + h, 5, pal::cyan, pal::white);
    }
}

void dark_one(image& img, int f) {
    int b = bob[f] * 2;
    double s = stride[f] * 2;
    // The dark lord: black plate, horned helm, red eyes, a sweeping purple cape and a greatsword.
    fill_polygon(img, {{22, 24. + b}, {14, 80}, {50, 80}, {46, 24. + b}}, pal::purple_dark);
    stroke(img, 30, 58 + b, 27 - s, 84, 3, pal::grey_dark);
    stroke(img, 42, 58 + b, 45 + s, 84, 3, pal::black);
    rect(img, 24 - int(s), 82, 32 - int(s), 86, pal::black);
    rect(img, 42 + int(s), 82, 51 + int(s), 86, pal::grey_dark);
    fill_polygon(img, {{24, 26. + b}, {48, 26. + b}, {46, 60. + b}, {26, 60. + b}}, pal::black);
    fill_polygon(img, {{27, 28. + b}, {36, 28. + b}, {34, 56. + b}, {29, 56. + b}}, pal::grey_dark);
    rect(img, 26, 46 + b, 46, 48 + b, pal::red_dark);  // belt
    disc(img, 36, 47 + b, 2, pal::gold);
    disc(img, 22, 28 + b, 6, pal::grey_dark);  // pauldrons
    disc(img, 48, 28 + b, 6, pal::black);
    // Helm with horns.
    oval(img, 36, 17 + b, 8, 9, pal::black);
    fill_polygon(img, {{30, 12. + b}, {22, 3. + b}, {28, 13. + b}}, pal::bone);
    fill_polygon(img, {{42, 12. + b}, {50, 3. + b}, {44, 14. + b}}, pal::bone);
    rect(img, 36, 16 + b, 43, 17 + b, pal::red);
    img.set(41, 16 + b, pal::red_light);
    // Greatsword held forward, point down.
    stroke(img, 50, 34 + b, 58, 42 + b, 2, pal::black);
    stroke(img, 60, 30 + b, 60, 80 + b, 1.5, pal::grey_light);
    stroke(img, 60, 38 + b, 60, 78 + b, 0, pal::white);
    rect(img, 54, 36 + b, 66, 38 + b, pal::gold_dark);
    rect(img, 59, 28 + b, 61, 35 + b, pal::wood_dark);
    finish(img);
}

void dragoon(image& img, int f) {
    int h = hover[f] * 2;
    int w = flap[f] * 2;
    auto wing = [&](double ox, rgba skin, rgba bone) {
        fill_polygon(img,
                     {{ox + 6, 32. + h},
                      {ox - 6, 14. + h + w},
                      {ox - 22, 18. + h + w},
                      {ox - 16, 30. + h + w / 2.0},
                      {ox - 20, 38. + h + w / 3.0},
                      {ox - 4, 38. + h}},
                     skin);
        stroke(img, ox + 6, 32 + h, ox - 6, 14 + h + w, 0.5, bone);
        stroke(img, ox - 6, 14 + h + w, ox - 16, 30 + h + w / 2.0, 0, bone);
    };
    // Far wing, tail, body, neck and horned head, near wing.
    wing(46, pal::red_dark, pal::wood_dark);
    stroke(img, 26, 40 + h, 12, 44 + h, 3, pal::red);
    stroke(img, 12, 44 + h, 3, 36 + h, 2, pal::red);
    fill_polygon(img, {{3, 36. + h}, {1, 30. + h}, {7, 33. + h}}, pal::gold);
    oval(img, 38, 40 + h, 15, 9, pal::red);
    oval(img, 38, 44 + h, 11, 5, pal::gold);  // belly scales
    for (int x = 30; x <= 46; x += 4) img.set(x, 44 + h, pal::gold_dark);
    stroke(img, 50, 36 + h, 64, 22 + h, 4, pal::red);
    oval(img, 70, 20 + h, 9, 6, pal::red);
    fill_polygon(img, {{74, 20. + h}, {86, 23. + h}, {74, 26. + h}}, pal::red);  // snout
    fill_polygon(img, {{66, 15. + h}, {58, 6. + h}, {69, 13. + h}}, pal::bone);
    fill_polygon(img, {{70, 15. + h}, {66, 5. + h}, {73, 14. + h}}, pal::bone);
    disc(img, 72, 18 + h, 1.5, pal::gold_light);
    img.set(73, 18 + h, pal::ink);
    img.set(84, 22 + h, pal::ink);
    stroke(img, 33, 48 + h, 31, 55 + h, 1.2, pal::red_dark);  // claws tucked
    stroke(img, 44, 48 + h, 46, 55 + h, 1.2, pal::red);
    for (int x = 16; x < 50; x += 6) img.set(x + 2, 30 + h + (x < 30 ? 10 : 0), pal::gold);
    wing(40, pal::red, pal::wood_dark);
    finish(img);
}

void eyemon(image& img, int f) {
    int h = hover[f] * 2;
    double w = flap[f] * 1.5;
    // Bat wings on both sides, a great veined eye looking ahead, tentacles swaying beneath.
    for (int side : {-1, 1}) {
        double cx = 32 + side * 12;
        fill_polygon(img,
                     {{cx, 22. + h},
                      {cx + side * 15, 12. + h + w},
                      {cx + side * 13, 22. + h + w},
                      {cx + side * 16, 30. + h + w / 2.0},
                      {cx + side * 4, 34. + h}},
                     side < 0 ? pal::purple_dark : pal::purple);
    }
    for (int i = 0; i < 5; ++i) {
        double x = 20 + i * 6;
        double sway = ((f + i) % 4 - 1.5) * 1.5;
        stroke(img, x, 42 + h, x + sway, 52 + h, 1, pal::purple);
        stroke(img, x + sway, 52 + h, x - sway, 60 + h, 0.6, pal::purple);
    }
    disc(img, 32, 30 + h, 17, pal::white);
    disc(img, 31, 29 + h, 15, pal::white);
    for (int i = 0; i < 6; ++i) {  // veins
        double a = i * 1.05;
        stroke(img, 32 + std::cos(a) * 15, 30 + h + std::sin(a) * 15, 32 + std::cos(a) * 10,
               30 + h + std::sin(a) * 10, 0, pal::red_light);
    }
    disc(img, 38, 30 + h, 8, pal::blue);
    disc(img, 39, 30 + h, 5, pal::blue_dark);
    disc(img, 40, 30 + h, 3, pal::black);
    disc(img, 36, 27 + h, 1.8, pal::white);
    finish(img);
}

void golem(image& img, int f) {
    int b = bob[f] * 2;
    double s = stride[f] * 1.5;
    // A walking heap of boulders: stubby legs, long arms to the ground, a small head with
    // glowing eyes, and moss on its shoulders.
    auto boulder = [&](double cx, double cy, double rx, double ry, rgba c) {
        oval(img, cx, cy, rx, ry, c);
        oval(img, cx - rx * 0.3, cy - ry * 0.35, rx * 0.45, ry * 0.35, pal::stone_light);
    };
    boulder(26 - s, 70, 8, 7, pal::stone_dark);
    boulder(46 + s, 70, 8, 7, pal::stone);
    rect(img, 18 - int(s), 72, 34 - int(s), 77, pal::stone_dark);
    rect(img, 38 + int(s), 72, 54 + int(s), 77, pal::stone);
    boulder(14, 44 + b, 8, 12, pal::stone_dark);  // back arm
    boulder(12, 60 + b, 7, 6, pal::stone_dark);
    boulder(36, 44 + b, 22, 20, pal::stone);  // torso
    stroke(img, 30, 36 + b, 38, 50 + b, 0, pal::stone_dark);
    stroke(img, 38, 50 + b, 34, 58 + b, 0, pal::stone_dark);
    boulder(40, 18 + b, 10, 9, pal::stone);  // head
    rect(img, 42, 16 + b, 45, 18 + b, pal::cyan);
    rect(img, 48, 16 + b, 50, 18 + b, pal::cyan);
    boulder(60, 42 + b, 9, 13, pal::stone);  // front arm
    boulder(62, 60 + b, 8, 7, pal::stone);
    oval(img, 22, 28 + b, 7, 3, pal::leaf);
    oval(img, 56, 30 + b, 6, 2.5, pal::grass);
    finish(img);
}

void hamelot(image& img, int f) {
    int b = bob[f] * 2 + 2;
    double s = stride[f] * 1.5;
    // The pig knight: a crowned boar's head above plate armour, red cape, a broad sword.
    fill_polygon(img, {{16, 24. + b}, {8, 58}, {36, 58}, {34, 24. + b}}, pal::red_dark);
    stroke(img, 26, 46 + b, 23 - s, 64, 3, pal::grey_dark);
    stroke(img, 36, 46 + b, 39 + s, 64, 3, pal::grey);
    rect(img, 19 - int(s), 62, 27 - int(s), 66, pal::wood_dark);
    rect(img, 36 + int(s), 62, 45 + int(s), 66, pal::wood_dark);
    oval(img, 31, 38 + b, 15, 14, pal::grey);  // round armoured belly
    oval(img, 28, 35 + b, 8, 7, pal::grey_light);
    rect(img, 16, 44 + b, 46, 46 + b, pal::wood_dark);
    disc(img, 33, 45 + b, 2, pal::gold);
    // Pig head with ears, snout and tusks.
    oval(img, 32, 16 + b, 12, 10, pal::pink);
    fill_polygon(img, {{22, 10. + b}, {20, 1. + b}, {28, 7. + b}}, pal::pink);
    fill_polygon(img, {{36, 7. + b}, {42, 1. + b}, {42, 10. + b}}, pal::pink);
    oval(img, 44, 19 + b, 5, 4, pal::red_light);
    img.set(43, 18 + b, pal::red_dark);
    img.set(46, 18 + b, pal::red_dark);
    stroke(img, 41, 23 + b, 42, 20 + b, 0, pal::white);
    rect(img, 36, 13 + b, 37, 14 + b, pal::ink);
    // Crown.
    fill_polygon(img,
                 {{24, 8. + b},
                  {24, 2. + b},
                  {27, 5. + b},
                  {30, 0. + b},
                  {33, 5. + b},
                  {36, 2. + b},
                  {36, 8. + b}},
                 pal::gold);
    img.set(30, 5 + b, pal::red);
    // Sword raised forward.
    stroke(img, 42, 34 + b, 50, 32 + b, 2.5, pal::grey);
    stroke(img, 52, 34 + b, 56, 6 + b, 1.5, pal::grey_light);
    rect(img, 47, 33 + b, 56, 35 + b, pal::gold_dark);
    finish(img);
}

void skullbat(image& img, int f) {
    int h = hover[f] * 2;
    int w = flap[f] * 2;
    // A great bat whose head is a horned skull; scalloped wings beat wide.
    for (int side : {-1, 1}) {
        double cx = 40 + side * 8;
        rgba c = side < 0 ? pal::purple_dark : pal::purple;
        fill_polygon(img,
                     {{cx, 20. + h},
                      {cx + side * 17, 14. + h + w},
                      {cx + side * 29, 18. + h + w},
                      {cx + side * 28, 30. + h + w / 2.0},
                      {cx + side * 21, 26. + h + w / 2.0},
                      {cx + side * 15, 34. + h + w / 3.0},
                      {cx + side * 8, 28. + h},
                      {cx, 34. + h}},
                     c);
        stroke(img, cx, 22 + h, cx + side * 17, 14 + h + w, 0, pal::purple_light);
        stroke(img, cx + side * 17, 14 + h + w, cx + side * 21, 26 + h + w / 2.0, 0,
               pal::purple_light);
    }
    oval(img, 40, 34 + h, 9, 11, pal::grey_dark);  // furry body
    stroke(img, 36, 44 + h, 35, 50 + h, 0.6, pal::bone);
    stroke(img, 44, 44 + h, 45, 50 + h, 0.6, pal::bone);
    disc(img, 41, 22 + h, 9, pal::bone);
    rect(img, 36, 28 + h, 47, 33 + h, pal::bone);
    disc(img, 38, 22 + h, 2.5, pal::ink);
    disc(img, 45, 22 + h, 2.5, pal::ink);
    img.set(38, 22 + h, pal::red_light);
    img.set(45, 22 + h, pal::red_light);
    for (int x = 37; x <= 46; x += 2) img.set(x, 31 + h, pal::ink);
    fill_polygon(img, {{34, 16. + h}, {30, 6. + h}, {37, 14. + h}}, pal::bone_dark);
    fill_polygon(img, {{47, 15. + h}, {51, 6. + h}, {48, 17. + h}}, pal::bone_dark);
    finish(img);
}

void slime_queen(image& img, int f) {
    slime_blob(img, 36, 62, 32, 21, f, pal::pink, pal::white, pal::red_light);
    constexpr double squash[] = {1.0, 1.08, 1.0, 0.92};
    double top = 62 - 21 / squash[f] * 2;
    // Crown on top, regal eyes, a little slimeling bulging from her side.
    fill_polygon(img,
                 {{26, top + 4},
                  {26, top - 6},
                  {31, top - 1},
                  {36, top - 9},
                  {41, top - 1},
                  {46, top - 6},
                  {46, top + 4}},
                 pal::gold);
    disc(img, 36, top - 2, 1.5, pal::blue_light);
    img.set(29, top, pal::red);
    img.set(43, top, pal::red);
    int ey = int(top + 16);
    rect(img, 42, ey, 45, ey + 5, pal::white);
    rect(img, 52, ey, 55, ey + 5, pal::white);
    rect(img, 44, ey + 2, 45, ey + 5, pal::ink);
    rect(img, 54, ey + 2, 55, ey + 5, pal::ink);
    stroke(img, 41, ey - 2, 45, ey - 1, 0, pal::red_dark);
    stroke(img, 56, ey - 2, 52, ey - 1, 0, pal::red_dark);
    stroke(img, 46, ey + 10, 52, ey + 10, 0, pal::red_dark);
    finish(img);
}

void spworm(image& img, int f) {
    int h = hover[f];
    // A spiny winged worm rippling through the air: segments follow a travelling wave.
    constexpr int segs = 9;
    double phase = f * 3.14159 / 2;
    double xs[segs], ys[segs];
    for (int i = 0; i < segs; ++i) {
        xs[i] = 8 + i * 7.5;
        ys[i] = 32 + h + std::sin(phase + i * 0.8) * 6;
    }
    // Wings on the third segment, flapping.
    int w = flap[f];
    fill_polygon(img,
                 {{xs[3], ys[3] - 2}, {xs[3] - 10, ys[3] - 18 + w}, {xs[3] + 6, ys[3] - 13 + w}},
                 pal::cyan);
    fill_polygon(img,
                 {{xs[5], ys[5] - 2}, {xs[5] - 6, ys[5] - 17 + w}, {xs[5] + 8, ys[5] - 12 + w}},
                 pal::cyan);
    for (int i = 0; i < segs; ++i) {
        double r = 4 + std::min(i, segs - 1 - i) * 0.9;
        disc(img, xs[i], ys[i], r, i % 2 ? pal::orange : pal::gold);
        fill_polygon(
            img, {{xs[i] - 2, ys[i] - r + 1}, {xs[i], ys[i] - r - 4}, {xs[i] + 2, ys[i] - r + 1}},
            pal::bone);
    }
    // Head with jaws and eyes at the front.
    double hx = xs[segs - 1] + 6, hy = ys[segs - 1];
    disc(img, hx, hy, 7, pal::orange);
    fill_polygon(img, {{hx + 3, hy - 3}, {hx + 12, hy - 1}, {hx + 4, hy}}, pal::bone);
    fill_polygon(img, {{hx + 3, hy + 3}, {hx + 12, hy + 2}, {hx + 4, hy + 1}}, pal::bone);
    disc(img, hx, hy - 3, 1.8, pal::red_dark);
    img.set(int(hx), int(hy) - 4, pal::gold_light);
    finish(img);
}

struct enemy_row {
    frame_spec spec;
    void (*draw)(image&, int);
};

// Boxes are the body (not weapons, wings or tails), so hits and reach follow what the player
// sees as the creature. A flyer's box reaches down to its origin under the body, because that
// is the point the tower's arrows fly to: one hovering level with the tower is still hit.
const enemy_row enemy_rows[] = {
    {{"spr_enemy_archer", 28, 36, 14, 35, {8, 2, 20, 35}, 0.12, 4}, bone_archer},
    {{"spr_enemy_boneguard", 30, 36, 15, 35, {8, 2, 26, 35}, 0.12, 4}, bone_guard},
    {{"spr_enemy_carbuncle", 28, 30, 14, 29, {6, 4, 24, 29}, 0.2, 4}, carbuncle},
    {{"spr_enemy_ghoul", 28, 34, 14, 33, {5, 3, 22, 33}, 0.12, 4}, ghoul},
    {{"spr_enemy_goblin", 26, 30, 13, 29, {6, 3, 19, 29}, 0.2, 4}, goblin},
    {{"spr_enemy_mushroom", 26, 28, 13, 27, {3, 4, 23, 27}, 0.12, 4}, mushkin},
    {{"spr_enemy_oakder", 36, 40, 18, 39, {9, 4, 28, 39}, 0.08, 4}, oakder},
    {{"spr_enemy_slime", 28, 22, 14, 21, {3, 6, 25, 21}, 0.1, 4}, slime},
    {{"spr_enemy_sludger", 34, 28, 17, 27, {3, 6, 31, 27}, 0.1, 4}, sludger},
    {{"spr_enemy_elfarcher", 26, 36, 13, 35, {6, 1, 19, 35}, 0.12, 4}, elf_archer},
    {{"spr_boss_boneheads", 64, 72, 32, 71, {14, 2, 50, 71}, 0.08, 4}, boneheads},
    {{"spr_boss_darkapprentice", 56, 64, 28, 63, {16, 4, 44, 63}, 0.1, 4}, dark_apprentice},
    {{"spr_boss_darkone", 72, 88, 36, 87, {16, 4, 54, 87}, 0.07, 4}, dark_one},
    {{"spr_boss_dragoon", 88, 64, 44, 63, {22, 14, 84, 63}, 0.12, 4}, dragoon},
    {{"spr_boss_eyemon", 64, 64, 32, 63, {14, 12, 50, 63}, 0.12, 4}, eyemon},
    {{"spr_boss_golem", 72, 80, 36, 79, {8, 8, 68, 79}, 0.06, 4}, golem},
    {{"spr_boss_hamelot", 60, 68, 30, 67, {14, 2, 48, 67}, 0.08, 4}, hamelot},
    {{"spr_boss_skullbat", 80, 56, 40, 55, {28, 12, 52, 55}, 0.16, 4}, skullbat},
    {{"spr_boss_slimequeen", 72, 64, 36, 63, {5, 16, 67, 63}, 0.08, 4}, slime_queen},
    {{"spr_boss_spworm", 88, 56, 44, 55, {3, 16, 85, 55}, 0.12, 4}, spworm},
};

}  // namespace

void add_enemy_art(sprite_bank& bank) {
    for (const auto& row : enemy_rows) bank.add(build(row.spec, row.draw));
}

std::unique_ptr<painting_in_steps> start_enemy_art() {
    return std::make_unique<stepwise_painting>([](sprite_bank& bank, int step) {
        return rows_of_step(enemy_rows, step, 2,
                            [&](const enemy_row& row) { bank.add(build(row.spec, row.draw)); });
    });
}

}  // namespace qv
