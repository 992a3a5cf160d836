#include "upgrades/btn_item.h"

#include <string_view>

#include "runtime/game.h"
#include "shared/run_controller.h"
#include "state/numbers.h"
#include "ui/draw_text.h"
#include "upgrades/items.h"

namespace qv {

bool btn_item::can_press() const {
    const item_row* it = item_row_of(static_cast<int>(myID));
    return it && store().*it->stock > 0;
}

void btn_item::refresh() {
    const item_row* it = item_row_of(static_cast<int>(myID));
    if (!it) return;
    myName = tr(it->name);
    myStat = tr(it->description);
    have = store().*it->stock;
    // Items are not for use while play waits (level-up, pause menu, seed bag).
    if (play_paused(g())) {
        destroy();
        return;
    }
    greyed_out = have <= 0 ? 1 : 0;
}

void btn_item::press() {
    if (const item_row* it = item_row_of(static_cast<int>(myID))) use_item(g(), *it);
    refresh();
}

void btn_item::draw_label(renderer& r) {
    const box b = rect();
    const item_row* it = item_row_of(static_cast<int>(myID));
    if (const sprite_def* pic = g().sprites().find("spr_items"); pic && it)
        r.sprite(*pic, {it->shop_id, b.left + 14, y, 1, 1, 0, colours::white, 1});
    const double text_x = b.left + 28;
    shaded_text name;
    name.font = font_id::buttons_small;
    draw_text_shadowed(r, text_x, b.top, myName, name);

    // The description's lines are set closer than the font's own spacing so that two of
    // them, shadows and all, fit under the name inside a button of the four-row tab.
    shaded_text desc;
    desc.font = font_id::stats_tiny;
    desc.top = desc.bottom = colours::aqua;
    double line_y = b.top + 13;
    std::string_view rest = myStat;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        draw_text_shadowed(r, text_x, line_y, rest.substr(0, nl), desc);
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
        line_y += 10;
    }

    // The count keeps inside the button however many digits it has.
    const std::string count = std::string("x").append(calc_number(have));
    double shift = 0;
    for (double limit : {9.0, 99.0, 999.0, 9999.0})
        if (have > limit) shift += 8;
    shaded_text st;
    st.font = font_id::buttons_small;
    st.top = st.bottom = colours::yellow;
    st.v = valign::middle;
    draw_text_shadowed(r, b.right - 26 - shift, y, count, st);
}

}  // namespace qv
