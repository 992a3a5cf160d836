#include "menus/draw_stats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/language.h"
#include "runtime/game.h"
#include "state/access.h"
#include "state/numbers.h"
#include "ui/access_look.h"
#include "ui/draw_text.h"

namespace qv {

namespace {

constexpr double bar_x = 6, bar_w = 200, bar_h = 15;
constexpr double level_y = 2, health_y = 19;
constexpr double icon_x = bar_x + 8;
constexpr double label_x = bar_x + 19, value_x = bar_x + 88;

struct stat_bar {
    double y;
    double share;  // 0 to 1 of the bar filled
    gradient fill;
    int icon_frame;
    const char* label;
    std::string value;
};

void draw_bar(renderer& r, const sprite_def* icon, const stat_bar& b) {
    const double x2 = bar_x + bar_w, y2 = b.y + bar_h;
    r.rect(bar_x, b.y, x2, y2, gradient::solid(colours::grey), 0.75, false);
    // An empty or overfull bar never draws outside its frame.
    const double share = std::isfinite(b.share) ? std::clamp(b.share, 0.0, 1.0) : 0.0;
    if (share > 0) r.rect(bar_x, b.y, bar_x + bar_w * share, y2, b.fill, 0.8, false);
    r.rect(bar_x, b.y, x2, y2, gradient::solid(colours::black), 0.8, true);
    if (icon)
        r.sprite(*icon, {b.icon_frame, icon_x, b.y + bar_h / 2, 0.8, 0.8, 0, colours::white, 1});
    shaded_text t;
    t.font = font_id::stats;
    t.v = valign::middle;
    t.top = t.bottom = colours::white;
    draw_text_shadowed(r, label_x, b.y + bar_h / 2, b.label, t);
    // A long value (a high level with its experience in thousands) is narrowed to end inside
    // the bar, so it never runs into the day beside the panel.
    narrow_to(r, t, b.value, x2 - 3 - value_x);
    draw_text_shadowed(r, value_x, b.y + bar_h / 2, b.value, t);
}

}  // namespace

void draw_stats(renderer& r, game& g) {
    const store_record& s = g.store();
    const sprite_def* icon = g.sprites().find("spr_stat_cap");
    const std::string level = calc_number(s.level) + "           " + calc_number(std::floor(s.xp)) +
                              "/" + calc_number(std::ceil(s.next_level));
    draw_bar(r, icon,
             {level_y, s.next_level > 0 ? s.xp / s.next_level : 0, gradient::solid(colours::purple),
              1, tr("Level"), level});
    // A fallen tower goes on taking hits under the summary: its health reads 0, never less
    // (the record keeps what it has).
    const double shown_hp = s.hp > 0 ? round_even(s.hp) : 0;
    const std::string health = calc_number(shown_hp) + "/" + calc_number(round_even(s.maxhp));
    const rgba green{0, 128, 0, 255};
    const gradient fill = g.access().colours
                              ? gradient{safe_colours::health_dark, safe_colours::health_light,
                                         safe_colours::health_dark, safe_colours::health_dark}
                              : gradient{green, colours::lime, green, green};
    draw_bar(r, icon, {health_y, s.maxhp > 0 ? s.hp / s.maxhp : 0, fill, 0, tr("Health"), health});
}

}  // namespace qv
