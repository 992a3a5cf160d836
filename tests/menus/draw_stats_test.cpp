#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../upgrades/upgrades_fixture.h"
#include "menus/draw_stats.h"
#include "state/numbers.h"

namespace qv {
namespace {

struct panel_frame {
    std::vector<double> fill_widths;  // the filled part of each bar, level first
    std::vector<std::string> texts;   // unshadowed texts, in drawing order
};

panel_frame draw_panel(test::upgrades_fixture& f) {
    recording_renderer r(f.fonts);
    draw_stats(r, *f.g);
    panel_frame out;
    std::vector<draw_call> fills;
    for (const draw_call& c : r.calls()) {
        if (c.k == draw_call::what::rect && !c.outline) fills.push_back(c);
        if (c.k == draw_call::what::text && c.colors.tl != rgba{0, 0, 0, 255})
            out.texts.push_back(c.name);
    }
    // Each bar is its grey ground and then, when anything is filled, the fill over it.
    for (std::size_t i = 0; i < fills.size(); ++i) {
        if (fills[i].alpha != 0.75) continue;
        const bool filled = i + 1 < fills.size() && fills[i + 1].alpha == 0.8;
        out.fill_widths.push_back(
            filled ? (fills[i + 1].x2 - fills[i + 1].x1) / (fills[i].x2 - fills[i].x1) : 0);
    }
    return out;
}

TEST(DrawStats, BarsAndTexts) {
    struct row {
        double xp, next_level, level, hp, maxhp;
        double level_share, health_share;
        std::string level_text, health_text;
    };
    const std::vector<row> rows = {
        {0, 25, 1, 100, 100, 0, 1, "1           0/25", "100/100"},
        {37.9, 75, 2, 50.5, 101, 37.9 / 75, 0.5, "2           37/75", "50/101"},
        // Overfull and empty bars stay inside their frames; no maximum draws no fill.
        {120, 100, 3, -4, 0, 1, 0, "3           120/100", "0/0"},
        // A fallen tower that goes on being hit reads 0, however far below it has gone.
        {0, 25, 1, -2, 100, 0, 0, "1           0/25", "0/100"},
        {0, 25, 1, -0.4, 100, 0, 0, "1           0/25", "0/100"},
        {0, 25, 1, -0.0, 100, 0, 0, "1           0/25", "0/100"},
        {0, 25, 1, -1e308, 100, 0, 0, "1           0/25", "0/100"},
    };
    for (const row& r : rows) {
        test::upgrades_fixture f;
        f.s().xp = r.xp, f.s().next_level = r.next_level, f.s().level = r.level;
        f.s().hp = r.hp, f.s().maxhp = r.maxhp;
        const panel_frame p = draw_panel(f);
        ASSERT_EQ(p.fill_widths.size(), 2u);
        EXPECT_NEAR(p.fill_widths[0], r.level_share, 1e-9) << r.level_text;
        EXPECT_NEAR(p.fill_widths[1], r.health_share, 1e-9) << r.health_text;
        EXPECT_EQ(p.texts,
                  (std::vector<std::string>{"Level", r.level_text, "Health", r.health_text}));
        EXPECT_EQ(f.s().hp, r.hp) << "the record keeps its value";
    }
}

// Late in a long run the level's experience reads in thousands; the text must still end
// inside its bar, or it runs into the day shown beside the panel.
TEST(DrawStats, LongValuesEndInsideTheBar) {
    test::upgrades_fixture f;
    f.s().level = 1234, f.s().xp = 123456, f.s().next_level = 234567;
    f.s().hp = 12345678, f.s().maxhp = 23456789;
    recording_renderer r(f.fonts);
    draw_stats(r, *f.g);
    double bar_right = 0;
    for (const draw_call& c : r.calls())
        if (c.k == draw_call::what::rect && c.outline) bar_right = std::max(bar_right, c.x2);
    int values = 0;
    for (const draw_call& c : r.calls()) {
        if (c.k != draw_call::what::text || c.name.find('/') == std::string::npos) continue;
        ++values;
        const double right = c.x1 + f.fonts.text_width(c.font, c.name) * c.xscale;
        EXPECT_LE(right, bar_right) << c.name;
        EXPECT_GT(c.xscale, 0.3) << c.name;  // narrowed, still legible
    }
    EXPECT_EQ(values, 4);  // level and health, each with its shadow
}

}  // namespace
}  // namespace qv
