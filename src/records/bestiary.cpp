/*
 * Shows the bestiary, one creature to a page. A fixed table joins each creature's text and picture
 * to its kill counter in the store record, and my_id on the panel says which row is open. The
 * paging buttons only change my_id; the panel copies the row into its own fields when it is
 * created and again at each step, and its drawing reads those copies. The registration at the end
 * names the kinds and gives the screen its panel and its two buttons.
 */
#include "records/bestiary.h"

#include <algorithm>
#include <cmath>

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "state/numbers.h"
#include "ui/draw_text.h"
#include "ui/wrap_text.h"

namespace qv {

namespace {

using s = store_record;

// clang-format off
constexpr bestiary_row rows[] = {
    // TRANSLATORS: the creatures' names stay as they are (Bone Archer, Gobline, Dark One...);
    // "Name", "Type", "Enemy", "Boss", "Ground" and "Flying" are to translate.
    {N_("Name: Bone Archer\nType: Enemy - Ground"),     "spr_enemy_archer",        &s::slain_bonearcher,     N_("Looses old arrows from crumbling bows.")         },
    {N_("Name: Bone Guard\nType: Enemy - Ground"),      "spr_enemy_boneguard",     &s::slain_boneguard,      N_("Marches on long after its war ended.")           },
    {N_("Name: Carbuncle\nType: Enemy - Flying"),       "spr_enemy_carbuncle",     &s::slain_carbuncle,      N_("Glitters by day, bites by night.")               },
    {N_("Name: Ghoul\nType: Enemy - Flying"),           "spr_enemy_ghoul",         &s::slain_ghoul,          N_("Drifts low, hungry and never sated.")            },
    {N_("Name: Goblin\nType: Enemy - Ground"),          "spr_enemy_goblin",        &s::slain_goblin,         N_("Quick, greedy and always in packs.")             },
    {N_("Name: Mushkin\nType: Enemy - Ground"),         "spr_enemy_mushroom",      &s::slain_mushkin,        N_("Sprouts from damp graves after rain.")           },
    {N_("Name: Oakder\nType: Enemy - Ground"),          "spr_enemy_oakder",        &s::slain_oakder,         N_("A grumpy sapling that walks at dusk.")           },
    {N_("Name: Slime\nType: Enemy - Ground"),           "spr_enemy_slime",         &s::slain_slime,          N_("Splits in two when struck hard.")                },
    {N_("Name: Small Slime\nType: Enemy - Ground"),     "spr_enemy_slime",         &s::slain_slimesmall,     N_("Wobbles after its parent, seeking more.")        },
    {N_("Name: Sludger\nType: Enemy - Ground"),         "spr_enemy_sludger",       &s::slain_sludger,        N_("Oozes up from the foul marsh.")                  },
    {N_("Name: Elf Archer\nType: Enemy - Ground"),      "spr_enemy_elfarcher",     &s::slain_elfarcher,      N_("Exiled hunter who never misses twice.")          },
    {N_("Name: Boneheads\nType: Boss - Ground"),        "spr_boss_boneheads",      &s::slain_boneheads,      N_("Three skulls sharing one stubborn temper.")      },
    {N_("Name: Dragoon\nType: Boss - Flying"),          "spr_boss_dragoon",        &s::slain_dragoon,        N_("Rides the storm wind from the peaks.")           },
    {N_("Name:Eyemon\nType: Boss - Flying"),            "spr_boss_eyemon",         &s::slain_eyemon,         N_("Watches everything and forgives nothing.")       },
    {N_("Name: Golem\nType: Boss - Ground"),            "spr_boss_golem",          &s::slain_golem,          N_("Stone woken by long forgotten masons.")          },
    {N_("Name: Hamelot\nType: Boss - Ground"),          "spr_boss_hamelot",        &s::slain_hamelot,        N_("A swine knight sworn to no crown.")              },
    {N_("Name: Skullbat\nType: Boss - Flying"),         "spr_boss_skullbat",       &s::slain_skullbat,       N_("Nests in the bell towers of ruins.")             },
    {N_("Name: Slime Queen\nType: Boss - Ground"),      "spr_boss_slimequeen",     &s::slain_slimequeen,     N_("Every slime in the marsh obeys her.")            },
    {N_("Name: Spworm\nType: Boss - Ground"),           "spr_boss_spworm",         &s::slain_spworm,         N_("Burrows beneath fields and strikes unseen.")     },
    {N_("Name: Dark Apprentice\nType: Boss - Flying"),  "spr_boss_darkapprentice", &s::slain_darkapprentice, N_("Studies shadow magic for the Dark One.")         },
    {N_("Name: Dark One\nType: Boss - Ground"),         "spr_boss_darkone",        &s::slain_darkone,        N_("The master behind every night's march.")         },
};
// clang-format on

constexpr double last_id = double(std::size(rows) - 1);

// The page: most of the screen's width, between the title and the paging buttons.
constexpr double panel_left = 36, panel_right = 444, panel_top = 100, panel_bottom = 610;
// The picture stands centred in the upper part, scaled up by whole steps to fit its box.
constexpr double picture_cy = 228, picture_box = 190;
constexpr double name_y = 352, killed_y = 420, flavour_y = 462;
// 444 - 36 - 48 = 360, so text centred on the page keeps 24 clear at either side.
constexpr double flavour_width = panel_right - panel_left - 48;
// The paging buttons below the page: turning back on the left, forward on the right.
constexpr double pager_y = 664, pager_back_x = 135, pager_forward_x = 345;

}  // namespace

// The order of the rows is the order of the pages, as my_id indexes this table directly. The span
// points at static data, so it may be kept for as long as the program runs.
std::span<const bestiary_row> bestiary_rows() {
    return rows;
}

// ---- the title ----

void show_menu_bestiary::on_create() {
    depth = -100;
}

void show_menu_bestiary::on_draw(renderer& r) {
    draw_text_shadowed(r, canvas_w / 2.0, menu_layout::title_y, tr("Bestiary"),
                       centred_text(font_id::med_hud, colours::yellow, colours::yellow));
}

// ---- the page ----

void show_bestiary::on_create() {
    depth = -50;
    my_id = 0;
    // Fills the text, count and picture at once, so a draw that comes before the first step
    // already has a page to show.
    set_bestiary();
}

// Reading the row again at each step is what makes a page turn show, since the buttons change
// nothing but my_id. The frame then moves on and wraps: with 4 frames, 3.9 + 0.2 becomes 0.1.
// Without frames it stays 0, because std::fmod by zero gives NaN.
void show_bestiary::on_step() {
    set_bestiary();
    const int frames = picture ? int(picture->frames.size()) : 0;
    picture_frame = frames > 0 ? std::fmod(picture_frame + picture_speed, double(frames)) : 0;
}

void show_bestiary::set_bestiary() {
    // Keeps the index inside the table whatever my_id holds: with 21 rows, 25 would open row 20
    // and -3 row 0.
    const int id = std::clamp(int(my_id), 0, int(last_id));
    const bestiary_row& row = rows[id];
    myName = tr(row.name_and_type);
    myDesc = tr(row.flavour);
    // The row holds a pointer to a member of store_record, so the count is read live from the
    // store and not from the table.
    mySlain = store().*row.slain;
    const sprite_def* pic = g().sprites().find(row.picture);
    // The animation restarts only when the picture differs. Slime and Small Slime share one, so
    // turning between them lets it run on.
    if (pic != picture) picture_frame = 0;
    picture = pic;
    // This is the last index, not the number of rows: 20 for 21 creatures. Both paging methods
    // rely on that.
    total_ids = last_id;
}

// Wraps from the last page to the first: 19 goes to 20, and 20 goes to 0.
void show_bestiary::page_forward() {
    my_id = my_id < total_ids ? my_id + 1 : 0;
}

// The mirror of page_forward: from 0 it goes to total_ids, the last page.
void show_bestiary::page_back() {
    my_id = my_id > 0 ? my_id - 1 : total_ids;
}

void show_bestiary::draw_picture(renderer& r) const {
    if (!picture || picture->frames.empty()) return;
    // Whole steps only: a picture 48 by 60 gets 190 / 60 = 3.17, so 3. One of 200 would get 0, and
    // the lower bound of 1 draws it at its own size, larger than the box.
    const double k =
        std::max(1.0, std::floor(picture_box / std::max(picture->width, picture->height)));
    sprite_draw d;
    d.frame = frame_at(picture_frame, int(picture->frames.size()));
    d.xscale = d.yscale = k;
    // Centre the frame itself on its spot, wherever the sprite's origin lies.
    d.x = canvas_w / 2.0 + (picture->xorig - picture->width / 2.0) * k;
    // With a height of 60, the origin at the bottom (60) and k = 3, y is 228 + 30 * 3 = 318; the
    // picture then spans 138 to 318, whose middle is 228.
    d.y = picture_cy + (picture->yorig - picture->height / 2.0) * k;
    r.sprite(*picture, d);
}

void show_bestiary::on_draw(renderer& r) {
    r.rect(panel_left, panel_top, panel_right, panel_bottom,
           gradient::vertical(colours::dark_grey, colours::black), 1, false);
    draw_picture(r);

    draw_text_shadowed(r, canvas_w / 2.0, name_y, myName,
                       centred_text(font_id::med_hud, colours::yellow, colours::orange));
    // The number is put in after translation, so a translated text has to keep its %s.
    draw_text_shadowed(r, canvas_w / 2.0, killed_y, fill(tr("Killed: %s"), {calc_number(mySlain)}),
                       centred_text(font_id::med_hud, colours::orange, colours::red));
    shaded_text flavour = centred_text(font_id::buttons);
    // The text may wrap to several lines; aligned by its top, it starts at flavour_y and grows
    // downwards, away from the kill count.
    flavour.v = valign::top;
    draw_text_shadowed(r, canvas_w / 2.0, flavour_y,
                       wrap_to_width(r.metrics(), flavour.font, myDesc, flavour_width), flavour);

    // The same rectangle again, after the picture and the texts, so it lies over anything they
    // draw at the page's edge.
    r.rect(panel_left, panel_top, panel_right, panel_bottom,
           gradient::vertical(colours::white, colours::silver), 1, true);
}

// ---- the paging buttons ----

void bestiary_pager::on_create() {
    def_button::on_create();
    // Mind the names: the button that turns forward takes the sprite called "last" and the label
    // "Next", and the other one the reverse.
    set_sprite(forward_ ? "spr_btn_bestiary_last" : "spr_btn_bestiary_next");
    myName = forward_ ? tr("Next") : tr("Last");
}

// The panel is looked up at each press, so the button holds no pointer that could outlive it;
// without a panel the press does nothing.
void bestiary_pager::press() {
    show_bestiary* panel = g().first<show_bestiary>();
    if (!panel) return;
    if (forward_)
        panel->page_forward();
    else
        panel->page_back();
}

// The base step goes first, so the frame chosen here is the one that stands afterwards. A scheme
// of 2.7 gives frame 2, and one past the end gives the last frame. The check for frames matters,
// as size() - 1 would wrap round on an empty list.
void bestiary_pager::on_step() {
    def_button::on_step();
    // Their picture follows the buttons' colour scheme, one frame a scheme.
    if (sprite && !sprite->frames.empty())
        image_index =
            std::clamp(std::floor(store().color_scheme), 0.0, double(sprite->frames.size() - 1));
}

void bestiary_pager::draw_label(renderer& r) {
    text_style st;
    st.font = font_id::med_hud;
    st.h = halign::center;
    st.v = valign::middle;
    r.text(x, y, myName, st);
}

// ---- the Guardians button ----

void btn_guardians::on_create() {
    def_button::on_create();
    set_sprite("spr_btn_guardians");
    myName = tr("Guardians");
    // Set after the base's on_create, so nothing done there can undo it.
    greyed_out = 1;
}

void register_bestiary(kind_registry& k) {
    k.add<show_menu_bestiary, entity>("show_menu_bestiary");
    k.add<show_bestiary, entity>("show_bestiary");
    k.add_group<bestiary_pager, def_button>("bestiary_pager");
    k.add<btn_bestiary_last, bestiary_pager>("btn_bestiary_last");
    k.add<btn_bestiary_next, bestiary_pager>("btn_bestiary_next");
    k.add<btn_guardians, def_button>("btn_guardians");
    add_screen_filler("rm_menu_bestiary", [](game& g) {
        // The position is the page's middle, but the panel draws from the panel_ constants: moving
        // the page means changing those, not this point.
        g.create<show_bestiary>(canvas_w / 2.0, (panel_top + panel_bottom) / 2);
        g.create<btn_bestiary_next>(pager_back_x, pager_y);
        g.create<btn_bestiary_last>(pager_forward_x, pager_y);
    });
}

}  // namespace qv
