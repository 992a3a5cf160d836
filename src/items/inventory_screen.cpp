/*
 * Draws the stock as two headed lists from constant tables, whose rows tie a label and a picture
 * frame to a store field. on_draw() passes each table to draw_lines(), which reads the counts
 * through member pointers at every drawing, so the screen keeps no copy that could go stale. The
 * same tables are handed out as spans for use elsewhere.
 */
#include "items/inventory_screen.h"

#include <string>
#include <string_view>

#include "menus/screens.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

using s = store_record;

// The items' frames are their shop ids in spr_items; the seeds show their crops, 3 to 14.
// clang-format off
constexpr inventory_line items[] = {
    {N_("Chicken x%s"),     &s::have_chicken,       "spr_items", 0},
    {N_("Focus Pill x%s"),  &s::have_focuspill,     "spr_items", 2},
    {N_("Potion x%s"),      &s::have_potion,        "spr_items", 5},
    {N_("Mega Potion x%s"), &s::have_megapotion,    "spr_items", 3},
    {N_("Vampire Fang x%s"), &s::have_vampirefang,   "spr_items", 6},
    {N_("Lucky Clover x%s"), &s::have_luckyclover,   "spr_items", 1},
    {N_("Mirror x%s"),      &s::have_mirror,        "spr_items", 4},
    {N_("Wisdom Potion x%s"), &s::have_wisdompotion,  "spr_items", 7},
};

// Row order is screen order: the first six fill the left column and the last six the right. Moving
// a row moves its line, while its picture follows the frame number and its count the field
// pointer.
constexpr inventory_line seeds[] = {
    {N_("Strawberry x%s"),  &s::seed_strawberry,    "spr_crops", 3 },
    {N_("Watermelon x%s"),  &s::seed_watermelon,    "spr_crops", 4 },
    {N_("Carrot x%s"),      &s::seed_carrot,        "spr_crops", 5 },
    {N_("Broccoli x%s"),    &s::seed_broccoli,      "spr_crops", 6 },
    {N_("Eggplant x%s"),    &s::seed_eggplant,      "spr_crops", 7 },
    {N_("Blood Fruit x%s"), &s::seed_bloodfruit,    "spr_crops", 8 },
    {N_("Heart Fruit x%s"), &s::seed_heartfruit,    "spr_crops", 9 },
    {N_("Gem Fruit x%s"),   &s::seed_gemfruit,      "spr_crops", 10},
    {N_("Wisdom Berry x%s"), &s::seed_wisdomfruit,   "spr_crops", 11},
    {N_("Pumpkin x%s"),     &s::seed_pumpkin,       "spr_crops", 12},
    {N_("Lotto Berry x%s"), &s::seed_lottoberry,    "spr_crops", 13},
    {N_("Quick Fruit x%s"), &s::seed_quickfruit,    "spr_crops", 14},
};
// clang-format on

// Two columns, each list read down the left column first.
constexpr double column_x[2] = {36, 256};
// The last item line stands at 120 + 44 + 3 * 44 = 296, which leaves 60 pixels to the seeds'
// heading. A fifth row of items would land at 340, almost on that heading at 356.
constexpr double line_step = 44;
constexpr double items_heading_y = 120, seeds_heading_y = 356;
constexpr double rule_left = 36, rule_right = 444, rule_gap = 14;
constexpr double item_scale = 1.5, seed_scale = 0.5;
constexpr double label_x = 34;  // from a line's left edge to its text

// A heading in green with a white-to-silver rule on either side.
void draw_heading(renderer& r, double y, std::string_view text) {
    const shaded_text t = centred_text(font_id::med_hud, colours::green, colours::green);
    draw_text_shadowed(r, canvas_w / 2.0, y, text, t);
    // Half the text plus the gap is where the rules stop. A text 100 wide gives 64, so the rules
    // run from 36 to 176 and from 304 to 444. At a width of 380 they shrink to nothing, so a
    // translated heading has to stay narrower.
    const double half = r.metrics().text_width(t.font, text) / 2 + rule_gap;
    const gradient rule = gradient::vertical(colours::white, colours::silver);
    r.rect(rule_left, y - 1, canvas_w / 2.0 - half, y + 2, rule, 1, false);
    r.rect(canvas_w / 2.0 + half, y - 1, rule_right, y + 2, rule, 1, false);
}

void draw_lines(renderer& r, const sprite_bank& sprites, const store_record& st,
                std::span<const inventory_line> lines, double first_y, double scale) {
    // Rounds up, so an odd list puts its extra line on the left and the column index stays at 0 or
    // 1. With twelve seeds this is 6: index 7 goes to column 1, row 1, at x = 256 and y = 400 + 44
    // = 444. An empty list never reaches the division.
    const std::size_t per_column = (lines.size() + 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const inventory_line& l = lines[i];
        const double lx = column_x[i / per_column];
        const double ly = first_y + double(i % per_column) * line_step;
        if (const sprite_def* pic = sprites.find(l.picture)) {
            sprite_draw d;
            d.frame = l.frame;
            d.xscale = d.yscale = scale;
            // Centre the picture on its spot, wherever the sprite's origin lies.
            d.x = lx + 12 + (pic->xorig - pic->width / 2.0) * scale;
            // The line's y is the middle of both picture and text. A picture 32 high with its
            // origin at the top, at scale 1.5, is drawn 24 higher to sit centred on it.
            d.y = ly + (pic->yorig - pic->height / 2.0) * scale;
            r.sprite(*pic, d);
        }
        shaded_text t;
        t.v = valign::middle;
        t.top = t.bottom = colours::white;
        // The label is translated first and the count put in for %s afterwards, so each
        // translation needs that mark to show the number.
        draw_text_shadowed(r, lx + label_x, ly, fill(tr(l.label), {calc_number(st.*l.count)}), t);
    }
}

}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const inventory_line> inventory_items() {
    return items;
}

std::span<const inventory_line> inventory_seeds() {
    return seeds;
}

void show_menu_inventory::on_create() {
    depth = -100;
}

void show_menu_inventory::on_draw(renderer& r) {
    draw_menu_title(r, tr("Inventory"));
    draw_heading(r, items_heading_y, tr("Items"));
    draw_lines(r, g().sprites(), store(), items, items_heading_y + line_step, item_scale);
    draw_heading(r, seeds_heading_y, tr("Seeds"));
    draw_lines(r, g().sprites(), store(), seeds, seeds_heading_y + line_step, seed_scale);
}

void register_inventory_screen(kind_registry& k) {
    k.add<show_menu_inventory, entity>("show_menu_inventory");
}

}  // namespace qv
