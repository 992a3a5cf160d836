// The button pictures. Most buttons show a see-through plate over the colour scheme's
// gradient (the plate's size is the button's size and tap box), some with a small icon at the
// left of the label. A few buttons are pictures of their own: the pause button, the bestiary
// arrows (one frame per colour scheme), the erase button, the community button and the
// promotion of the studio's other game.
#include <cmath>

#include "assets/art_ui_parts.h"
#include "assets/paint.h"
#include "assets/paint_ui.h"

namespace qv {
namespace {

using namespace paint;
using namespace paint_ui;
namespace P = paint::pal;

constexpr double pi = 3.14159265358979;

// The enumerators are used by name only, in the switch of icon_image and in plate_buttons, so
// their order is free. A new one needs its own case there: without it the switch paints nothing
// and the icon comes out blank.
enum class icon {
    none,
    sword,
    arrow_up,
    card,
    bag,
    skull,
    chart,
    shield,
    gear,
    star,
    house,
    note,
    speaker,
    key,
    lock,
    play,
    cross,
    flag,
    check,
    dice,
    clock,
    palette,
    cards_fan
};

// ----- icons, 24 x 24, each shaded and outlined on its own ----------------------------------

image icon_image(icon which) {
    image img(24, 24);
    switch (which) {
        case icon::none:
            break;
        case icon::sword:
            thick_line(img, 18, 4, 8, 14, 1.5, P::grey_light);
            thick_line(img, 5, 11, 11, 17, 1.3, P::gold);
            thick_line(img, 7, 15, 3, 19, 1.4, P::wood);
            fill_circle(img, 2.5, 20.5, 1.8, P::gold);
            // The shading comes after the last part of a picture that should take it; whatever is
            // painted later in a case keeps its flat colour.
            shade(img, P::white, P::grey, P::grey_light);
            break;
        case icon::arrow_up:
            fill_triangle(img, 12, 2, 21, 12, 3, 12, P::green);
            fill_rect(img, 8, 12, 15, 21, P::green);
            shade(img, P::green_light, P::green_dark);
            break;
        case icon::card:
            fill_rect(img, 5, 2, 18, 21, P::gold);
            fill_rect(img, 7, 4, 16, 19, P::purple);
            fill_star(img, 11.5, 12, 4.5, 2, P::gold_light);
            shade(img, P::gold_light, P::gold_dark, P::gold);
            break;
        case icon::cards_fan:
            // The tilted purple card goes first, since the upright one, which starts at column 10,
            // has to cover its right part.
            fill_polygon(img, {{3, 6}, {12, 3}, {16, 19}, {7, 22}}, P::purple);
            fill_rect(img, 10, 2, 20, 21, P::gold);
            fill_rect(img, 12, 4, 18, 19, P::blue);
            shade(img, P::gold_light, P::gold_dark, P::gold);
            break;
        case icon::bag:
            fill_ellipse(img, 12, 15, 9, 7.5, P::wood_light);
            fill_rect(img, 9, 4, 15, 8, P::wood_light);
            shade(img, P::sand, P::wood);
            // Painted after the shading, so the tie stays one dark band; it is a pixel wider than
            // the neck on either side.
            fill_rect(img, 8, 8, 16, 9, P::wood_dark);
            break;
        case icon::skull:
            fill_circle(img, 12, 10, 8, P::bone);
            fill_rect(img, 8, 15, 16, 20, P::bone);
            shade(img, P::white, P::bone_dark);
            fill_circle(img, 8.5, 11, 2.2, P::ink);
            fill_circle(img, 15.5, 11, 2.2, P::ink);
            fill_rect(img, 12, 14, 12, 16, P::ink);
            break;
        case icon::chart:
            fill_rect(img, 3, 13, 7, 21, P::red);
            fill_rect(img, 10, 8, 14, 21, P::gold);
            fill_rect(img, 17, 3, 21, 21, P::green);
            shade(img, P::white, P::grey_dark);
            break;
        case icon::shield:
            fill_polygon(img, {{3, 3}, {21, 3}, {21, 11}, {12, 22}, {3, 11}}, P::blue);
            fill_rect(img, 11, 4, 13, 18, P::gold);
            fill_rect(img, 5, 8, 19, 10, P::gold);
            shade(img, P::blue_light, P::blue_dark, P::blue);
            break;
        case icon::gear:
            // Eight teeth, 45 degrees apart, on a circle of radius 8: t = 0 lands at (20, 12), t =
            // 2 at (12, 20). With their own radius of 2.6 they reach 10.6 from the centre, which
            // still fits the 24 pixels.
            for (int t = 0; t < 8; ++t) {
                double a = t * pi / 4;
                fill_circle(img, 12 + 8 * std::cos(a), 12 + 8 * std::sin(a), 2.6, P::grey_light);
            }
            fill_circle(img, 12, 12, 8, P::grey_light);
            // The hole is made by painting clear over the disc, so it has to follow the disc,
            // which would otherwise fill it again.
            fill_circle(img, 12, 12, 3, P::clear);
            shade(img, P::white, P::grey);
            break;
        case icon::star:
            fill_star(img, 12, 12.5, 10.5, 4.5, P::gold);
            shade(img, P::gold_light, P::gold_dark);
            break;
        case icon::house:
            fill_triangle(img, 1, 11, 23, 11, 12, 1, P::red);
            fill_rect(img, 4, 11, 19, 21, P::sand);
            fill_rect(img, 10, 14, 13, 21, P::wood);
            // Two passes, each naming the fill it is meant for: red for the roof, then sand for
            // the walls, so each gets its own light and dark.
            shade(img, P::red_light, P::red_dark, P::red);
            shade(img, P::white, P::soil_light, P::sand);
            break;
        case icon::note:
            fill_ellipse(img, 7, 18, 4, 3, P::gold);
            fill_ellipse(img, 17, 16, 4, 3, P::gold);
            fill_rect(img, 10, 4, 11, 18, P::gold);
            fill_rect(img, 20, 2, 21, 16, P::gold);
            fill_rect(img, 10, 2, 21, 5, P::gold);
            shade(img, P::gold_light, P::gold_dark);
            break;
        case icon::speaker:
            fill_rect(img, 2, 8, 7, 15, P::grey_light);
            fill_triangle(img, 6, 11.5, 14, 2, 14, 21, P::grey_light);
            shade(img, P::white, P::grey);
            // Each sound wave is a column of pixels whose middle is pushed one to the right to
            // look curved: here rows 9 to 13 sit at column 19 and the ends at 18. The second wave
            // does the same at 21 and 22, leaving the last column free for the outline.
            for (int y = 7; y <= 16; ++y) img.set(18 + (std::abs(y - 11) < 3 ? 1 : 0), y, P::white);
            for (int y = 4; y <= 19; ++y) img.set(21 + (std::abs(y - 11) < 5 ? 1 : 0), y, P::white);
            break;
        case icon::key:
            fill_circle(img, 7, 8, 5.5, P::gold);
            fill_rect(img, 10, 7, 21, 10, P::gold);
            fill_rect(img, 17, 10, 18, 14, P::gold);
            fill_rect(img, 20, 10, 21, 13, P::gold);
            fill_circle(img, 6, 7, 1.8, P::clear);
            shade(img, P::gold_light, P::gold_dark);
            break;
        case icon::lock:
            shapes::padlock(img, 12, 10, P::grey_light);
            break;
        case icon::play:
            fill_triangle(img, 5, 2, 5, 22, 21, 12, P::green);
            shade(img, P::green_light, P::green_dark);
            break;
        case icon::cross:
            thick_line(img, 5, 5, 19, 19, 2.4, P::red);
            thick_line(img, 19, 5, 5, 19, 2.4, P::red);
            shade(img, P::red_light, P::red_dark);
            break;
        case icon::flag:
            fill_rect(img, 4, 2, 5, 22, P::wood);
            fill_polygon(img, {{6, 3}, {21, 5}, {18, 9}, {21, 13}, {6, 13}}, P::white);
            shade(img, P::white, P::grey_light, P::white);
            break;
        case icon::check:
            thick_line(img, 4, 12, 9, 18, 2.2, P::green);
            thick_line(img, 9, 18, 20, 5, 2.2, P::green);
            shade(img, P::green_light, P::green_dark);
            break;
        case icon::dice:
            fill_rect(img, 3, 3, 20, 20, P::white);
            shade(img, P::white, P::grey_light);
            // Only the first pair names its type; the list's element type is deduced from it and
            // the bare braces convert to it. The pips are 2 x 2 at 7, 11 and 15, which leaves four
            // pixels of face on every side of the 3 to 20 square.
            for (auto [x, y] : {std::pair{7, 7}, {11, 11}, {15, 15}, {15, 7}, {7, 15}})
                fill_rect(img, x, y, x + 1, y + 1, P::ink);
            break;
        case icon::clock:
            fill_circle(img, 12, 12, 10, P::white);
            shade(img, P::white, P::grey_light);
            fill_rect(img, 12, 5, 12, 12, P::ink);
            fill_rect(img, 12, 12, 16, 12, P::ink);
            break;
        case icon::palette:
            fill_ellipse(img, 12, 12, 10.5, 9, P::sand);
            fill_circle(img, 15, 16, 2.2, P::clear);
            shade(img, P::white, P::wood_light);
            // The dabs of paint follow the shading so that they keep their pure colours.
            fill_circle(img, 7, 9, 2, P::red);
            fill_circle(img, 12, 6, 2, P::gold);
            fill_circle(img, 17, 9, 2, P::blue);
            fill_circle(img, 7, 15, 2, P::green);
            break;
    }
    // The one outline serves every case and comes last, so it goes round the finished shape, holes
    // included.
    outline(img);
    return img;
}

// ----- plates ------------------------------------------------------------------------------

struct button_row {
    // Becomes the sprite's name with "spr_" put before it: "btn_home" gives "spr_btn_home".
    const char* kind;
    // In pixels. The height also places the icon, which is 24 high; the rows that have one are at
    // least 56 high.
    int w, h;
    // With icon::none the plate stays bare.
    icon pic;
};

// Every button kind that shows a plain plate, with its size; the icon sits left of the label.
constexpr button_row plate_buttons[] = {
    // home menu and the screens it leads to
    {"btn_start_run", 300, 72, icon::sword},
    {"btn_permupgrades", 210, 64, icon::arrow_up},
    {"btn_cards", 210, 64, icon::card},
    {"btn_inventory", 210, 64, icon::bag},
    {"btn_bestiary", 210, 64, icon::skull},
    {"btn_statistics", 210, 64, icon::chart},
    {"btn_guardians", 210, 64, icon::shield},
    {"btn_settings", 210, 64, icon::gear},
    {"btn_credits", 210, 64, icon::star},
    {"btn_home", 170, 56, icon::house},
    // resume prompt and game over
    {"btn_continue", 220, 64, icon::play},
    {"btn_abandon", 220, 64, icon::cross},
    // pause menu
    {"btn_resume", 200, 60, icon::play},
    {"btn_abandon_run", 200, 60, icon::flag},
    {"btn_challenge", 440, 70, icon::none},
    {"btn_sfx", 200, 56, icon::speaker},
    {"btn_bgm", 200, 56, icon::note},
    {"btn_gamespeed", 200, 64, icon::clock},
    {"btn_set_colorscheme", 200, 64, icon::palette},
    // the run's panels
    {"btn_attack", 116, 40, icon::none},
    {"btn_defense", 116, 40, icon::none},
    {"btn_utility", 116, 40, icon::none},
    {"btn_items", 116, 40, icon::none},
    {"btn_upgrade", 234, 60, icon::none},
    {"btn_item", 234, 46, icon::none},
    {"btn_lvl_upgrade", 420, 96, icon::none},
    {"btn_seed", 64, 72, icon::none},
    {"btn_seed_cancel", 120, 44, icon::none},
    {"btn_shop_slot", 128, 110, icon::none},
    {"btn_shop_reroll", 140, 64, icon::dice},
    {"btn_shop_done", 140, 64, icon::check},
    // permanent upgrades and cards
    {"btn_perm_upgrade", 232, 66, icon::none},
    {"btn_cards_back", 150, 56, icon::none},
    {"btn_card_equip", 150, 56, icon::none},
    {"btn_card_upgrade", 150, 64, icon::arrow_up},
    {"btn_buy_cards", 150, 64, icon::cards_fan},
    {"btn_buy_cards_more", 150, 64, icon::cards_fan},
    // settings and links
    {"btn_code", 200, 56, icon::key},
    {"btn_rategame", 200, 56, icon::star},
    {"btn_privacypolicy", 200, 56, icon::lock},
    {"btn_accessibility", 220, 56, icon::gear},
    {"btn_access_colours", 300, 56, icon::palette},
    {"btn_access_contrast", 300, 56, icon::star},
    {"btn_access_motion", 300, 56, icon::clock},
    {"btn_access_captions", 300, 56, icon::speaker},
    {"btn_access_close", 170, 56, icon::check},
    {"btn_language", 96, 56, icon::none},
    {"btn_language_choice", 180, 56, icon::none},
};

image plate_with_icon(const button_row& row) {
    image img = plate(row.w, row.h);
    // Taking half the icon's height from the middle of the plate centres it: a plate 72 high puts
    // it at rows 24 to 47, one 56 high at 16 to 39. It fills columns 8 to 31 whatever the plate's
    // width.
    if (row.pic != icon::none) stamp(img, icon_image(row.pic), 8, row.h / 2 - 12);
    return img;
}

// ----- buttons with pictures of their own ---------------------------------------------------

// Frame 0 pause bars (the run goes on), frame 1 a play sign (the run is paused).
sprite_def pause_button() {
    image run = plate(48, 48), paused = plate(48, 48);
    // The signs get canvases of their own so that shading and outline work on the sign alone and
    // leave the plate as it is. They are as large as the plate, so they are stamped at 0, 0
    // without any offset.
    image bars(48, 48), tri(48, 48);
    fill_rect(bars, 15, 13, 20, 34, P::white);
    fill_rect(bars, 27, 13, 32, 34, P::white);
    shade(bars, P::white, P::grey_light);
    outline(bars);
    // The corners' columns average 23, close to the middle of the plate, though the triangle's box
    // from 17 to 35 lies to the right of it. Centring the box instead would make the sign look
    // shifted left.
    fill_triangle(tri, 17, 12, 17, 36, 35, 24, P::white);
    shade(tri, P::white, P::grey_light);
    outline(tri);
    stamp(run, bars, 0, 0);
    stamp(paused, tri, 0, 0);
    return centred("spr_btn_pause", {run, paused});
}

// Arrow colour per colour scheme, so the bestiary arrows stand out on every gradient.
constexpr rgba scheme_arrow[21] = {
    P::blue_dark,   P::gold_light, P::blue_dark,  P::gold_light, P::gold_light, P::gold_light,
    P::gold_light,  P::gold_light, P::gold_light, P::green_dark, P::gold_light, P::gold_light,
    P::red_dark,    P::gold_light, P::gold_light, P::gold_light, P::gold_light, P::blue_dark,
    P::purple_dark, P::white,      P::gold_light,
};

// The bestiary's paging buttons, an arrow pointing right or left. A frame for each colour
// scheme, seven of them a part.
struct paging_painter {
    // The division rounds up, so a last part that is not full still counts: 21 schemes give 27 / 7
    // = 3 parts, and a 22nd scheme would give 28 / 7 = 4, the last with a single frame.
    static constexpr int w = 140, h = 56, per_part = 7,
                         parts = int(std::size(scheme_arrow) + per_part - 1) / per_part;
    const char* name;
    // Set together with the name: paging is given its arguments in the order of these two fields.
    bool right;
    // A frame's index is its colour scheme's index in scheme_arrow.
    std::vector<image> frames = {};

    // Appends the frames of one part, so the parts have to be painted once each and in rising
    // order, or the frames no longer match their schemes. Part 0 paints schemes 0 to 6, part 2
    // schemes 14 to 20.
    void paint(int part) {
        // The limit keeps a last part that is not full inside the table. Both arguments are
        // std::size_t because std::min takes a single type.
        const std::size_t end = std::min(std::size(scheme_arrow), std::size_t(part + 1) * per_part);
        for (std::size_t i = std::size_t(part) * per_part; i < end; ++i)
            frames.push_back(frame(scheme_arrow[i]));
    }
    // Moves the frames out, so it is to be called once, after the last part.
    sprite_def done() { return centred(name, std::move(frames)); }

  private:
    image frame(rgba c) const {
        image img = plate(w, h);
        // A layer of its own, so the outline follows the arrow and not the plate.
        image arrow(w, h);
        // The left arrow mirrors the right one, column x becoming 139 - x: tip 130 and back 112
        // turn into 9 and 27. The shaft below keeps to this too, 102 to 112 against 27 to 37, so a
        // change on one side needs its match on the other.
        int tip = right ? w - 10 : 9, back = right ? w - 28 : 27;
        fill_triangle(arrow, tip, h / 2.0, back, h / 2.0 - 13, back, h / 2.0 + 13, c);
        int bar0 = right ? back - 10 : back, bar1 = right ? back : back + 10;
        fill_rect(arrow, bar0, h / 2 - 5, bar1, h / 2 + 4, c);
        outline(arrow);
        stamp(img, arrow, 0, 0);
        return img;
    }
};

// Erasing all progress wears a warning plate of its own: hazard stripes round a dark red face.
sprite_def clear_progress_button() {
    const int w = 220, h = 64;
    image img(w, h);
    // The outermost pixel on each side is left unpainted for the outline.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            // Five pixels wide on each side: columns 1 to 5 and 214 to 218, rows 1 to 5 and 58 to
            // 62.
            bool rim = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            // x + y is constant along a diagonal, so dividing it by 6 gives slanted stripes six
            // pixels wide: sums 6 to 11 give 1, gold, and 12 to 17 give 2, ink. The face changes
            // from red to dark red at row 32.
            rgba c =
                rim ? (((x + y) / 6) % 2 ? P::gold : P::ink) : (y < h / 2 ? P::red : P::red_dark);
            img.set(x, y, c);
        }
    // A highlight along the face's first row, painted over the loop's red and so after it.
    for (int x = 6; x < w - 6; ++x) img.set(x, 6, P::red_light);
    outline(img);
    return centred("spr_btn_clear_progress", {img});
}

// The community chat: two speech bubbles, the front one holding a little heart.
sprite_def community_button() {
    image img(64, 64);
    fill_ellipse(img, 38, 22, 20, 15, P::blue_light);
    fill_triangle(img, 46, 32, 56, 44, 38, 34, P::blue_light);
    // This pass names no fill, so it runs while the rear bubble is alone on the canvas. The later
    // ones name purple and pink, to keep off what is already shaded.
    shade(img, P::white, P::blue);
    fill_ellipse(img, 25, 36, 20, 15, P::purple);
    fill_triangle(img, 14, 46, 6, 58, 24, 48, P::purple);
    shade(img, P::purple_light, P::purple_dark, P::purple);
    shapes::heart(img, 25, 36, 7, P::pink);
    shade(img, P::white, P::red, P::pink);
    outline(img);
    return centred("spr_btn_discord", {img});
}

// The promotion of the studio's other game: a moor at dusk with a keep on a crag, and its name.
sprite_def other_game_button() {
    const int w = 220, h = 96;
    image img(w, h);
    dither_ramp(img, 1, 1, w - 2, h - 2, {P::purple_dark, P::purple, P::orange});
    // The sun goes before the moor, which then hides its lower part: the disc reaches down to row
    // 75, while the far band begins at row 66 at its centre column.
    fill_circle(img, 196, 64, 11, P::gold_light);
    // Two bands of moor and a crag carrying the keep.
    for (int x = 1; x < w - 1; ++x) {
        // The two sines add up to 8 at most, so this edge stays within rows 58 and 74, and the
        // near one within 74 and 82. The far edge therefore never drops below the near one, and a
        // single loop from far down can paint both bands. Larger waves would break that.
        int far = 66 + int(5 * std::sin(x * 0.05) + 3 * std::sin(x * 0.13));
        int near = 78 + int(4 * std::sin(x * 0.04 + 1.0));
        for (int y = far; y < h - 1; ++y) img.set(x, y, y < near ? P::purple_dark : P::leaf_dark);
    }
    fill_polygon(img, {{28, 80}, {40, 52}, {62, 48}, {76, 80}}, P::grey_dark);
    fill_rect(img, 44, 30, 58, 50, P::grey_dark);
    fill_rect(img, 38, 40, 46, 50, P::grey_dark);
    // Four battlements two pixels wide with gaps of two, at columns 44, 48, 52 and 56; their
    // lowest row overlaps the tower's top row, so no gap shows.
    for (int x = 44; x <= 58; x += 4) fill_rect(img, x, 27, x + 1, 30, P::grey_dark);
    img.set(50, 36, P::gold_light);
    img.set(51, 36, P::gold_light);
    img.set(41, 44, P::gold_light);
    // The words are painted into the picture, so they do not follow the language the player picks.
    draw_text_outlined(img, 132, 12, "BRACKMOOR", P::gold_light, 2);
    draw_text_outlined(img, 132, 34, "NEW ADVENTURE", P::white, 1);
    draw_text_outlined(img, 132, 46, "PLAY NOW!", P::cyan, 1);
    // The frame is drawn by hand over the finished scene, whose sky and moor run right up to it:
    // ink outermost, then gold along the top and left. The dark gold of the bottom and right comes
    // last and so takes the two corners where the colours meet.
    for (int x = 0; x < w; ++x) {
        img.set(x, 0, P::ink);
        img.set(x, h - 1, P::ink);
    }
    for (int y = 0; y < h; ++y) {
        img.set(0, y, P::ink);
        img.set(w - 1, y, P::ink);
    }
    for (int x = 1; x < w - 1; ++x) img.set(x, 1, P::gold);
    for (int y = 1; y < h - 1; ++y) img.set(1, y, P::gold);
    for (int x = 1; x < w - 1; ++x) img.set(x, h - 2, P::gold_dark);
    for (int y = 1; y < h - 1; ++y) img.set(w - 2, y, P::gold_dark);
    return centred("spr_btn_brackmoor_ad", {img});
}

}  // namespace

namespace {

// Both ways of painting the plates, at once and in steps, go through here, so they give the same
// sprites. The std::string is needed since two character pointers cannot be added.
void add_plate_button(sprite_bank& bank, const button_row& row) {
    bank.add(centred(std::string("spr_") + row.kind, {plate_with_icon(row)}));
}

void add_plates(sprite_bank& bank) {
    for (const button_row& row : plate_buttons) add_plate_button(bank, row);
}
std::unique_ptr<painting_in_steps> start_plates() {
    // The bank is handed in with each step, so the outer lambda captures nothing. At 12 rows a
    // step the table's 48 rows make four steps; a 49th row would start a fifth.
    return std::make_unique<stepwise_painting>([](sprite_bank& bank, int step) {
        return rows_of_step(plate_buttons, step, 12,
                            [&](const button_row& row) { add_plate_button(bank, row); });
    });
}

// The bestiary's paging sprites: the pager forward wears the one pointing right.
using paging = picture_in_parts<paging_painter>;
// Indexed by the direction: false is 0, so the arrow pointing left gets the first name, and true
// is 1, so the one pointing right gets the second. Swapping the strings would turn both buttons'
// arrows round.
constexpr const char* paging_name[] = {"spr_btn_bestiary_next", "spr_btn_bestiary_last"};
// The direction is a template argument so that each instance takes only the bank and can stand in
// button_pieces like any plain function.
template <bool right>
void add_paging(sprite_bank& bank) {
    paging::paint_at_once(bank, paging_name[right], right);
}
// Uses the same painter, name and direction as add_paging, with its three parts left to be painted
// one at a time.
template <bool right>
std::unique_ptr<painting_in_steps> start_paging() {
    return std::make_unique<paging>(paging_name[right], right);
}

// This and the three functions below only give a finished sprite the form a table entry needs,
// taking the bank and returning nothing.
void add_pause(sprite_bank& bank) {
    bank.add(pause_button());
}
void add_clear_progress(sprite_bank& bank) {
    bank.add(clear_progress_button());
}
void add_community(sprite_bank& bank) {
    bank.add(community_button());
}
void add_other_game(sprite_bank& bank) {
    bank.add(other_game_button());
}

// The plates a dozen a step, then the buttons of pictures of their own, a step each but the
// arrows, whose many frames take steps of their own.
// clang-format off
constexpr art_piece button_pieces[] = {
    {add_plates,         start_plates},
    {add_pause},
    {add_paging<true>,   start_paging<true>},
    {add_paging<false>,  start_paging<false>},
    {add_clear_progress},
    {add_community},
    {add_other_game},
};
// clang-format on

}  // namespace

// Paints the whole table in one call. It shares button_pieces with start_ui_buttons, so a button
// added there reaches both ways of painting.
void add_ui_buttons(sprite_bank& bank) {
    paint_pieces(bank, button_pieces);
}

// Hands the work back unpainted, for the caller to carry on in steps; the table is a constant at
// namespace scope and outlives the returned object.
std::unique_ptr<painting_in_steps> start_ui_buttons() {
    return std::make_unique<pieces_in_turn>(button_pieces);
}

}  // namespace qv
