#include "records/statistics.h"

#include "menus/screens.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

struct statistics_row {
    const char* label;
    double store_record::*field;
    const char* after;
};

using s = store_record;

// clang-format off
constexpr statistics_row rows[] = {
    {"Best Run: ",             &s::best_stage,           " Days"},
    {"Total Runs: ",           &s::total_runs,           ""     },
    {"Enemies Slain: ",        &s::enemies_slain,        ""     },
    {"Bosses Slain: ",         &s::bosses_slain,         ""     },
    {"Gems Earned: ",          &s::gems_earned,          ""     },
    {"Crops Harvested: ",      &s::crops_harvested,      ""     },
    {"Mushrooms Harvested: ",  &s::mushrooms_harvested,  ""     },
    {"Challenges Completed: ", &s::challenges_completed, ""     },
    {"Secrets Found: ",        &s::secrets,              ""     },
};
// clang-format on

constexpr double first_line_y = 150, line_step = 52;

}  // namespace

std::array<std::string, 9> statistics_lines(const store_record& st) {
    std::array<std::string, 9> out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = rows[i].label + default_text(st.*rows[i].field) + rows[i].after;
    return out;
}

void show_menu_statistics::on_create() {
    depth = -100;
}

void show_menu_statistics::on_draw(renderer& r) {
    draw_menu_title(r, "Statistics");
    const shaded_text t = centred_text(font_id::med_hud);
    double ly = first_line_y;
    for (const std::string& line : statistics_lines(store())) {
        draw_text_shadowed(r, canvas_w / 2.0, ly, line, t);
        ly += line_step;
    }
}

void register_statistics(kind_registry& k) {
    k.add<show_menu_statistics, entity>("show_menu_statistics");
}

}  // namespace qv
