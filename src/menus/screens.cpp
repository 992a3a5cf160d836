#include "menus/screens.h"

#include <map>
#include <string>
#include <vector>

#include "menus/nav_buttons.h"
#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "ui/button.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

// How a menu screen is filled. Building a screen creates, in this order:
//   1. the backdrop (menu_backdrop, the night over the fields, darkened);
//   2. the screen's overlay kind (`overlay` below, created at the top centre: canvas_w / 2,
//      menu_layout::title_y) when a feature has registered a kind of that name; it draws the
//      screen's title and whatever else the screen shows. Until then a plain title line
//      (menu_title) stands in for it, so no screen is ever blank;
//   3. every filler added for the room with add_screen_filler (the screen's buttons, panels),
//      in the order they were added;
//   4. the Home button at menu_layout::home_x / home_y (bottom left).
// So a feature fills its screen with files of its own: it registers its overlay kind under
// the name below and, where it needs more than the overlay, calls add_screen_filler from its
// register function. The home menu is built the same way (its filler room is rm_menu_home),
// and a home grid kind below appears there as soon as it is registered.
struct menu_screen {
    const char* room;
    const char* title;    // the stand-in title line
    const char* overlay;  // the screen's own overlay kind
};

// clang-format off
constexpr menu_screen menu_screens[] = {
    {"rm_menu_upgrades",   N_("Permanent Upgrades"), "show_menu_upgrades"  },
    {"rm_menu_cards_one",  N_("Card Collection"),    "show_menu_cards"     },
    {"rm_menu_cardshop",   N_("Card Shop"),          "show_menu_cardshop"  },
    {"rm_menu_inventory",  N_("Inventory"),          "show_menu_inventory" },
    {"rm_menu_bestiary",   N_("Bestiary"),           "show_menu_bestiary"  },
    {"rm_menu_statistics", N_("Statistics"),         "show_menu_statistics"},
    {"rm_menu_settings",   N_("Game Settings"),      "show_menu_settings"  },
    {"rm_menu_credits",    N_("Credits"),            "show_menu_credits"   },
    {"rm_menu_rating",     "",                   "show_menu_rate"      },
};
// clang-format on

constexpr rgba menu_background{12, 10, 24, 255};

// The home menu: the banner hangs from the top bar behind the emblem and the way into a run;
// the sub-menus stand two by two below it.
constexpr double banner_y = 236;
constexpr double start_run_x = 240, start_run_y = 372;
constexpr double grid_left_x = 125, grid_right_x = 355, grid_top_y = 482, grid_row_h = 76;

// The sub-menu buttons in their order; a kind no feature has registered yet leaves no gap.
constexpr const char* home_grid[] = {
    "btn_permupgrades", "btn_cards",     "btn_inventory", "btn_bestiary",
    "btn_statistics",   "btn_guardians", "btn_settings",  "btn_credits",
};

std::map<std::string, std::vector<std::function<void(game&)>>, std::less<>>& fillers() {
    static std::map<std::string, std::vector<std::function<void(game&)>>, std::less<>> f;
    return f;
}

void run_fillers(game& g, std::string_view room) {
    auto it = fillers().find(room);
    if (it == fillers().end()) return;
    for (auto& fill : it->second) fill(g);
}

void build_menu_screen(game& g, const menu_screen& m) {
    g.create<menu_backdrop>(0, 0);
    if (!g.create_named(m.overlay, canvas_w / 2.0, menu_layout::title_y) && m.title[0] != 0)
        g.create<menu_title>(canvas_w / 2.0, menu_layout::title_y).text = tr(m.title);
    run_fillers(g, m.room);
    g.create<btn_home>(menu_layout::home_x, menu_layout::home_y);
}

void build_home(game& g) {
    g.create_named("title_menu", 0, 0);
    g.create<menu_banner>(canvas_w / 2.0, banner_y);
    g.create_named("btn_start_run", start_run_x, start_run_y);
    std::vector<const char*> present;
    for (const char* kind : home_grid)
        if (kinds().find(kind)) present.push_back(kind);
    for (std::size_t i = 0; i < present.size(); ++i) {
        const bool alone = i % 2 == 0 && i + 1 == present.size();
        const double x = alone ? canvas_w / 2.0 : i % 2 == 0 ? grid_left_x : grid_right_x;
        g.create_named(present[i], x, grid_top_y + double(i / 2) * grid_row_h);
    }
    run_fillers(g, "rm_menu_home");
}

}  // namespace

void add_screen_filler(std::string_view room, std::function<void(game&)> fill) {
    fillers()[std::string(room)].push_back(std::move(fill));
}

void draw_menu_title(renderer& r, std::string_view text) {
    draw_text_shadowed(r, canvas_w / 2.0, menu_layout::title_y, text, centred_text(font_id::title));
}

void draw_gem_balance(renderer& r, const sprite_bank& sprites, std::string_view text, double x,
                      double y, const shaded_text& look) {
    shaded_text t = look;
    t.h = halign::left;
    t.v = valign::middle;
    const double w = r.metrics().text_width(t.font, text);
    const double icon_w = 32;
    const double left = x - (w + icon_w) / 2;
    if (const sprite_def* gem = sprites.find("spr_gem")) {
        sprite_draw d;
        d.x = left + 12, d.y = y;
        d.xscale = d.yscale = 2;
        r.sprite(*gem, d);
    }
    draw_text_shadowed(r, left + icon_w, y, text, t);
}

void draw_menu_panel(renderer& r, double left, double top, double right, double bottom) {
    r.rect(left, top, right, bottom, gradient::vertical(rgba{24, 20, 56, 255}, rgba{8, 6, 20, 255}),
           0.8, false);
    r.rect(left, top, right, bottom, gradient::solid(colours::gold), 0.9, true);
    r.rect(left + 3, top + 3, right - 3, bottom - 3, gradient::solid(rgba{140, 110, 40, 255}), 0.7,
           true);
}

// ---- the screens' shared entities ----

void menu_backdrop::on_create() {
    set_sprite("spr_title_menu");
    image_speed = 0;
    depth = 1000000;
}

void menu_backdrop::on_draw(renderer& r) {
    draw_self(r);
    if (dim > 0) r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), dim, false);
}

void menu_title::on_create() {
    depth = -100;
}

void menu_title::on_draw(renderer& r) {
    draw_menu_title(r, text);
}

void show_menu_settings::on_create() {
    menu_title::on_create();
    text = tr("Game Settings");
}

void menu_banner::on_create() {
    set_sprite("spr_menu_banner");
    image_xscale = image_yscale = 0.75;
    image_speed = 0;
    depth = button_depth + 1;
}

void register_menu_rooms() {
    for (const menu_screen& m : menu_screens) {
        game::add_room({.name = m.room, .background = menu_background, .build = [&m](game& g) {
                            build_menu_screen(g, m);
                        }});
    }
    game::add_room({.name = "rm_menu_home", .background = menu_background, .build = build_home});
}

void register_menu_screens(kind_registry& k) {
    k.add<menu_backdrop, entity>("menu_backdrop");
    k.add<menu_title, entity>("menu_title");
    k.add<show_menu_settings, entity>("show_menu_settings");
    k.add<menu_banner, entity>("menu_banner");
    register_nav_buttons(k);
}

}  // namespace qv
