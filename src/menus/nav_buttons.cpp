#include "menus/nav_buttons.h"

#include <string>
#include <utility>

#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "shared/run_controller.h"
#include "state/fields.h"

namespace qv {

namespace {
// clang-format off
constexpr nav_row rows[] = {
    {"btn_permupgrades", N_("Permanent\n Upgrades"), "rm_menu_upgrades"  },
    {"btn_cards",        N_("Cards"),            "rm_menu_cards_one" },
    {"btn_inventory",    N_("Inventory"),        "rm_menu_inventory" },
    {"btn_bestiary",     N_("Bestiary"),         "rm_menu_bestiary"  },
    {"btn_statistics",   N_("Statistics"),       "rm_menu_statistics"},
    {"btn_settings",     N_("Settings"),         "rm_menu_settings"  },
    {"btn_credits",      N_("Credits"),          "rm_menu_credits"   },
};
// clang-format on

// A feature that brings a button of its own under one of these names (registered before the
// menus are) keeps it; the row stands in only where nothing else has the name.
template <int N>
void add_row(kind_registry& k) {
    if (!k.find(rows[N].kind)) k.add<nav_button_of<N>, def_button>(rows[N].kind);
}

template <int... N>
void add_all(kind_registry& k, std::integer_sequence<int, N...>) {
    (add_row<N>(k), ...);
}
}  // namespace

std::span<const nav_row> nav_rows() {
    return rows;
}

void nav_button::on_create() {
    def_button::on_create();
    set_sprite(std::string("spr_") + rows[row_].kind);
    myName = tr(rows[row_].label);
}

void nav_button::press() {
    g().goto_room(rows[row_].room);
}

void register_nav_buttons(kind_registry& k) {
    add_all(k, std::make_integer_sequence<int, int(std::size(rows))>());
}

// ---- Home ----

void btn_home::on_create() {
    def_button::on_create();
    depth = button_depth_front;
    set_sprite("spr_btn_home");
    myName = tr("Home");
}

void btn_home::press() {
    store_record& s = store();
    // Leaving the summary of a run that is over: its bonus is paid, so the record becomes a
    // fresh run at once. The home menu saves as it opens, before Start Run resets the run, and
    // would otherwise write the old run with its health for the next start to offer again.
    if (run_over(g())) reset_run(s);
    if (s.total_runs == 5 && s.show_rating == 0) {
        s.show_rating = 1;
        g().goto_room("rm_menu_rating");
        return;
    }
    g().goto_room("rm_menu_home");
}

}  // namespace qv
