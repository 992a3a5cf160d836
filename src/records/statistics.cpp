/*
 * Turns nine number fields of the store record into lines of text and draws them in a centred
 * column. A constant table pairs the wording of a line with the field it shows; statistics_lines
 * walks the table and on_draw places the results. The screen entity keeps no copy of the numbers.
 */
#include "records/statistics.h"

#include "menus/screens.h"
#include "platform/language.h"
#include "runtime/kinds.h"
#include "runtime/store.h"
#include "state/numbers.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

// A line's text, %s the number: one form for 1, one for the rest.
struct statistics_row {
    const char* one;
    const char* many;
    // A pointer to member names a field without needing a record, so the table can be constant;
    // st.*field reads the value later.
    double store_record::*field;
};

using s = store_record;

// clang-format off
constexpr statistics_row rows[] = {
    {NN_("Best Run: %s Days", "Best Run: %s Days"),                 &s::best_stage},
    {NN_("Total Runs: %s", "Total Runs: %s"),                       &s::total_runs},
    {NN_("Enemies Slain: %s", "Enemies Slain: %s"),                 &s::enemies_slain},
    {NN_("Bosses Slain: %s", "Bosses Slain: %s"),                   &s::bosses_slain},
    {NN_("Gems Earned: %s", "Gems Earned: %s"),                     &s::gems_earned},
    {NN_("Crops Harvested: %s", "Crops Harvested: %s"),             &s::crops_harvested},
    {NN_("Mushrooms Harvested: %s", "Mushrooms Harvested: %s"),     &s::mushrooms_harvested},
    {NN_("Challenges Completed: %s", "Challenges Completed: %s"),   &s::challenges_completed},
    {NN_("Secrets Found: %s", "Secrets Found: %s"),                 &s::secrets},
};
// clang-format on

constexpr double first_line_y = 150, line_step = 52;

}  // namespace

std::array<std::string, 9> statistics_lines(const store_record& st) {
    std::array<std::string, 9> out;
    // The bound is the array's 9, not the table's length. A new row also needs a larger array here
    // and in the header, or it is never shown.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = fill(trn(rows[i].one, rows[i].many, st.*rows[i].field),
                      {default_text(st.*rows[i].field)});
    return out;
}

void show_menu_statistics::on_create() {
    depth = -100;
}

void show_menu_statistics::on_draw(renderer& r) {
    draw_menu_title(r, tr("Statistics"));
    const shaded_text t = centred_text(font_id::med_hud);
    double ly = first_line_y;
    // Lines start at 150 and go down by 52, so the ninth stands at 150 + 8 * 52 = 566.
    for (const std::string& line : statistics_lines(store())) {
        draw_text_shadowed(r, canvas_w / 2.0, ly, line, t);
        ly += line_step;
    }
}

void register_statistics(kind_registry& k) {
    k.add<show_menu_statistics, entity>("show_menu_statistics");
}

}  // namespace qv
