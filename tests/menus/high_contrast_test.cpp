// High Contrast: with it on, every text the screens draw reads at 4.5:1 or better against what
// lies behind it; with it off, every screen draws just what it drew before.
//
// The measure: a frame's draw list is drawn again on the software renderer without its texts
// (a text's black shadow, drawn just before it, stays, being part of what lies behind), and
// each text's colour, at the corner of its shading that reads worst, is set against the median
// pixel under the text's box, as tools/colour_check.py sets a text against its backdrop.
// Texts fading in or out are left out while they fade: no colour reads at a tenth of its
// opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "autoplay/autoplay.h"
#include "farm/plots.h"
#include "farm/seed_bag.h"
#include "late_saves.h"
#include "menus/menu_fixture.h"
#include "platform/backend.h"
#include "platform/contrast_renderer.h"
#include "platform/recording_renderer.h"
#include "runtime/access_options.h"
#include "services/notice.h"
#include "shared/layout.h"
#include "shared/run_controller.h"

namespace qv::test {
namespace {

struct reading {
    std::string text;
    double x = 0, y = 0;
    double ratio = 0;
};

bool same_words(const draw_call& a, const draw_call& b) {
    return a.k == draw_call::what::text && b.k == draw_call::what::text && a.name == b.name &&
           a.font == b.font && a.h == b.h && a.v == b.v && a.xscale == b.xscale &&
           a.yscale == b.yscale && a.angle == b.angle;
}

// A black text just before the same text a few pixels up and left of it is that text's shadow.
bool shadow_of_next(const std::vector<draw_call>& calls, std::size_t i) {
    if (i + 1 >= calls.size() || !same_words(calls[i], calls[i + 1])) return false;
    const draw_call& c = calls[i];
    for (rgba k : {c.colors.tl, c.colors.tr, c.colors.br, c.colors.bl})
        if (k.r || k.g || k.b) return false;
    const double dx = c.x1 - calls[i + 1].x1, dy = c.y1 - calls[i + 1].y1;
    return dx > 0 && dx <= 4 && dy >= 0 && dy <= 4;
}

void replay(renderer& to, const draw_call& c) {
    switch (c.k) {
        case draw_call::what::sprite:
            if (const sprite_def* s = game_sprites().find(c.name)) {
                sprite_draw d;
                d.frame = c.frame, d.x = c.x1, d.y = c.y1, d.xscale = c.xscale;
                d.yscale = c.yscale, d.angle = c.angle, d.tint = c.colors.tl;
                d.alpha = c.alpha;
                to.sprite(*s, d);
            }
            break;
        case draw_call::what::rect:
            to.rect(c.x1, c.y1, c.x2, c.y2, c.colors, c.alpha, c.outline);
            break;
        case draw_call::what::line:
            to.line(c.x1, c.y1, c.x2, c.y2, c.colors.tl, c.alpha, c.radius);
            break;
        case draw_call::what::circle:
            to.circle(c.x1, c.y1, c.radius, c.colors.tl, c.alpha, c.outline);
            break;
        case draw_call::what::text: {
            text_style st;
            st.font = c.font, st.h = c.h, st.v = c.v, st.colors = c.colors;
            st.alpha = c.alpha, st.xscale = c.xscale, st.yscale = c.yscale;
            st.angle = c.angle;
            to.text(c.x1, c.y1, c.name, st);
            break;
        }
    }
}

struct area {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool meets(const area& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

class contrast_meter {
  public:
    const font_metrics& metrics() const { return back_->metrics(); }

    // How each text of the recorded frame reads against what lies behind it.
    // Over a veil (a dialog, a panel), only the texts drawn after the last veil count: the
    // screen under it is not read while it is up.
    std::vector<reading> readings(const recording_renderer& rec, bool veiled = false) {
        const std::vector<draw_call>& calls = rec.calls();
        std::vector<bool> measured(calls.size(), false);
        std::vector<area> areas(calls.size());
        std::size_t from = 0;
        for (std::size_t i = 0; i < calls.size() && veiled; ++i) {
            const draw_call& c = calls[i];
            if (c.k == draw_call::what::rect && !c.outline && c.x1 <= 0 && c.y1 <= 0 &&
                c.x2 >= canvas_w && c.y2 >= canvas_h)
                from = i;
        }
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const draw_call& c = calls[i];
            areas[i] = area_of(c);
            measured[i] = c.k == draw_call::what::text && !shadow_of_next(calls, i) &&
                          c.name.find_first_not_of(" \n") != std::string::npos;
        }
        // What lies behind the texts that nothing covers: the frame without its texts.
        draw(rec, [&](std::size_t i) { return measured[i] ? skip : as_is; });
        std::vector<rgba> bare = pixels();
        std::vector<reading> out;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const draw_call& c = calls[i];
            if (!measured[i] || c.alpha < 1 || i < from) continue;
            const int x1 = std::max(0, int(std::floor(areas[i].left))),
                      x2 = std::min(canvas_w, int(std::ceil(areas[i].right)));
            const int y1 = std::max(0, int(std::floor(areas[i].top))),
                      y2 = std::min(canvas_h, int(std::ceil(areas[i].bottom)));
            if (x2 <= x1 || y2 <= y1) continue;  // off the screen
            bool covered = false;
            for (std::size_t k = i + 1; k < calls.size() && !covered; ++k)
                covered = areas[k].meets(areas[i]);
            std::vector<rgba> behind = bare, seen_top, seen_bottom;
            if (!covered) {
                seen_top = {c.colors.tl, c.colors.tr};
                seen_bottom = {c.colors.bl, c.colors.br};
            } else {
                // Something drawn later lies over the text (a veil, a dialog): the text's
                // colours are taken as they come through it, from a block of them drawn where
                // the text stands, under all that follows.
                draw(rec, [&](std::size_t k) { return k == i ? skip : as_is; });
                behind = pixels();
                draw(rec, [&](std::size_t k) { return k == i ? block : as_is; });
                const std::vector<rgba> block_seen = pixels();
                bool shows = false;
                for (int y = y1; y < y2 && !shows; ++y)
                    for (int x = x1; x < x2 && !shows; ++x)
                        shows = block_seen[at(x, y)] != behind[at(x, y)];
                if (!shows) continue;  // wholly hidden
                // The top colour a quarter of the way down, the bottom one three quarters,
                // each at a quarter, a half and three quarters across: in the glyphs' rows,
                // clear of the plates of the lines above and below.
                // A point where something opaque lies over the text shows none of it.
                seen_top.clear();
                for (double across : {0.25, 0.5, 0.75}) {
                    const int x = x1 + int((x2 - x1) * across);
                    for (auto [row, seen] : {std::pair{y1 + (y2 - y1) / 4, &seen_top},
                                             std::pair{y1 + (y2 - y1) * 3 / 4, &seen_bottom}})
                        if (block_seen[at(x, row)] != behind[at(x, row)])
                            seen->push_back(block_seen[at(x, row)]);
                }
            }
            std::vector<double> lums;
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x) lums.push_back(relative_luminance(behind[at(x, y)]));
            std::nth_element(lums.begin(), lums.begin() + lums.size() / 2, lums.end());
            const double backdrop = lums[lums.size() / 2];
            double worst = 21;
            for (const auto* row : {&seen_top, &seen_bottom})
                for (rgba k : *row)
                    worst = std::min(worst, contrast_ratio(relative_luminance(k), backdrop));
            out.push_back({c.name, c.x1, c.y1, worst});
        }
        return out;
    }

    // The whole frame, texts and all, as a picture to look at.
    void save_png(const recording_renderer& rec, const std::string& path) {
        draw(rec, [](std::size_t) { return as_is; });
        back_->save_png(path);
    }

  private:
    enum how { as_is, skip, block };
    static std::size_t at(int x, int y) { return std::size_t(y) * canvas_w + std::size_t(x); }

    area area_of(const draw_call& c) const {
        switch (c.k) {
            case draw_call::what::text: {
                const double w = metrics().text_width(c.font, c.name) * c.xscale;
                const double h = metrics().text_height(c.font, c.name) * c.yscale;
                const double left = c.h == halign::left     ? c.x1
                                    : c.h == halign::center ? c.x1 - w / 2
                                                            : c.x1 - w;
                const double top = c.v == valign::top      ? c.y1
                                   : c.v == valign::middle ? c.y1 - h / 2
                                                           : c.y1 - h;
                return {left, top, left + w, top + h};
            }
            case draw_call::what::sprite: {
                // Wide enough for any turn about the origin.
                const sprite_def* s = game_sprites().find(c.name);
                if (!s || c.alpha <= 0) return {};
                const double reach = std::hypot(double(s->width), double(s->height)) *
                                     std::max(std::abs(c.xscale), std::abs(c.yscale));
                return {c.x1 - reach, c.y1 - reach, c.x1 + reach, c.y1 + reach};
            }
            case draw_call::what::circle:
                return {c.x1 - c.radius, c.y1 - c.radius, c.x1 + c.radius, c.y1 + c.radius};
            default:
                if (c.alpha <= 0) return {};
                return {std::min(c.x1, c.x2) - c.radius, std::min(c.y1, c.y2) - c.radius,
                        std::max(c.x1, c.x2) + c.radius + 1, std::max(c.y1, c.y2) + c.radius + 1};
        }
    }

    template <class Choice>
    void draw(const recording_renderer& rec, Choice choice) {
        const std::vector<draw_call>& calls = rec.calls();
        back_->begin_frame(rec.clear_colour());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const how h = choice(i);
            if (h == as_is) replay(*back_, calls[i]);
            if (h == block) {
                const area a = area_of(calls[i]);
                back_->rect(a.left, a.top, a.right, a.bottom, calls[i].colors, 1, false);
            }
        }
        back_->end_frame();
    }

    std::vector<rgba> pixels() const {
        std::vector<rgba> out(std::size_t(canvas_w) * canvas_h);
        for (int y = 0; y < canvas_h; ++y)
            for (int x = 0; x < canvas_w; ++x) out[at(x, y)] = back_->pixel(x, y);
        return out;
    }

    std::shared_ptr<font_set> fonts_ = load_fonts();
    std::unique_ptr<surface_renderer> back_ = make_surface_renderer(game_sprites(), fonts_);
};

// Walks the screens, and at each stop checks the frame both ways: with High Contrast on every
// text reads at 4.5:1 or better; with it off the frame is the one the game draws without the
// option ever having been on.
class screen_walk {
  public:
    explicit screen_walk(menu_fixture& f) : f_(f) {}
    const font_metrics& metrics() const { return meter_.metrics(); }

    void check(const std::string& where, bool veiled = false) {
        game& g = *f_.g;
        const bool was = g.access().contrast;
        g.access().contrast = false;
        recording_renderer off(meter_.metrics());
        g.draw(off);
        g.access().contrast = true;
        recording_renderer on(meter_.metrics());
        g.draw(on);
        g.access().contrast = false;
        recording_renderer off_again(meter_.metrics());
        g.draw(off_again);
        g.access().contrast = was;
        EXPECT_EQ(off.calls(), off_again.calls()) << where << ": the option left a trace";
        check_frame(where, on, veiled);
    }

    void check_frame(const std::string& where, const recording_renderer& rec, bool veiled) {
        double lowest = 21;
        for (const reading& r : meter_.readings(rec, veiled)) {
            lowest = std::min(lowest, r.ratio);
            EXPECT_GE(r.ratio, 4.5) << where << ": \"" << r.text << "\" at " << r.x << "," << r.y
                                    << " reads at " << r.ratio << ":1";
        }
        if (const char* dir = std::getenv("QV_CONTRAST_SHOTS")) {
            std::string name = where;
            std::replace_if(
                name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '-');
            meter_.save_png(rec, std::string(dir) + "/" + name + ".png");
            std::printf("%-40s lowest %.2f:1\n", where.c_str(), lowest);
        }
    }

  private:
    menu_fixture& f_;
    contrast_meter meter_;
};

TEST(HighContrast, EveryTextOfTheMenusReadsAtFourAndAHalfToOne) {
    menu_fixture f(5);
    screen_walk walk(f);
    f.enter("rm_title");
    walk.check("title");
    f.disk.write_atomic("savegame.ini", test_support::late_save_on_day("day150.ini", 150));
    f.disk.flush();
    f.enter("rm_title");
    f.tap(240, 640);
    f.steps(30);
    walk.check("resume prompt");
    for (const char* room :
         {"rm_menu_home", "rm_menu_upgrades", "rm_menu_cards_one", "rm_menu_cardshop",
          "rm_menu_inventory", "rm_menu_statistics", "rm_menu_bestiary", "rm_menu_credits",
          "rm_menu_rating", "rm_menu_settings"}) {
        f.enter(room, 30);
        walk.check(room);
    }
    ASSERT_TRUE(f.tap("btn_accessibility"));
    f.steps(20);
    walk.check("accessibility panel", true);
    ASSERT_TRUE(f.tap("btn_access_close"));
    f.steps(20);
    ASSERT_TRUE(f.tap("btn_language"));
    f.steps(20);
    walk.check("language list", true);
    ASSERT_TRUE(f.tap("btn_language_close"));
    f.steps(20);
    ASSERT_TRUE(f.tap("btn_code"));
    f.steps(5);
    walk.check("bonus code dialog", true);
    f.dialog.answer("mulrex");
    f.steps(20);
    walk.check("bonus code reward");
    f.enter("rm_story_intro", 5);
    for (int i = 0; i < 6; ++i) {
        walk.check("story, step " + std::to_string(i * 90));
        f.steps(90);
    }
}

TEST(HighContrast, EveryTextOfTheMainGameReadsAtFourAndAHalfToOne) {
    menu_fixture f(5);
    f.disk.write_atomic("savegame.ini", test_support::late_save_on_day("day150.ini", 150));
    f.disk.flush();
    f.enter("rm_title", 1);
    f.enter("rm_maingame", 1);
    screen_walk walk(f);
    // The built-in player plays a while: damage numbers, gold, notices and names over the
    // field, by day and at dusk.
    autoplay_player player(3);
    for (int i = 0; i < 24; ++i) {
        for (int k = 0; k < 45 && !f.g->ended(); ++k) {
            player.before_step(*f.g);
            f.g->step();
        }
        // The screen fading to black between days is left out, as fading texts are; the
        // player sets the game's speed in the pause menu, whose veil lies over the field.
        if (the_hud(*f.g)->show_fade > 0) continue;
        walk.check("play, step " + std::to_string(i * 45), f.first("btn_resume") != nullptr);
    }
    // Dusk (orange), evening (purple) and night (purple and blue) over the field and panel.
    run_controller* h = the_hud(*f.g);
    ASSERT_NE(h, nullptr);
    const double dark = h->show_dark;
    for (double d : {0.1, 0.45, 0.8, 0.95}) {
        h->show_dark = d;
        walk.check("darkness " + std::to_string(d));
    }
    h->show_dark = dark;
    for (const char* tab : {"btn_attack", "btn_defense", "btn_utility", "btn_items"}) {
        ASSERT_TRUE(f.tap(tab)) << tab;
        f.steps(10);
        walk.check(std::string("upgrade panel, ") + tab);
    }
    f.s().xp = f.s().next_level;
    f.steps(40);
    walk.check("level-up choice", true);
    ASSERT_TRUE(f.tap("btn_lvl_upgrade"));
    f.steps(10);
    h->make_wagon = 1;
    f.g->create_named("merchant_wagon", layout::tower_x - 2, layout::tower_y + 88);
    f.steps(60);
    walk.check("wagon shop");
    ASSERT_TRUE(f.tap("btn_shop_done"));
    f.steps(30);
    crop* plot = f.g->first<crop>();
    ASSERT_NE(plot, nullptr);
    f.s().crop_state[std::size_t(plot->myID)] = 0;
    f.tap(plot->x, plot->y);
    f.steps(10);
    walk.check("seed bag");
    ASSERT_TRUE(f.tap("btn_seed"));
    f.steps(10);
    walk.check("seed bag, a seed's info");
    ASSERT_TRUE(f.tap("btn_seed_cancel"));
    f.steps(10);
    ASSERT_TRUE(f.tap("btn_pause"));
    f.steps(30);
    walk.check("pause menu", true);
    f.s().hp = 0;
    ASSERT_TRUE(f.tap("btn_resume"));
    f.steps(120);
    walk.check("run summary", true);
}

// A notice about the save, over a screen: drawn by the board itself, so through the plates
// as the game draws it.
TEST(HighContrast, NoticesReadAtFourAndAHalfToOne) {
    menu_fixture f(5);
    f.enter("rm_menu_home", 30);
    screen_walk walk(f);
    notice_board board;
    board.post("Your progress could not be saved.\nThe game keeps trying.");
    board.step();
    f.g->access().contrast = true;
    recording_renderer screen(walk.metrics());
    f.g->draw(screen);
    // The screen as drawn, then the board over it as the game draws its overlays.
    recording_renderer rec(walk.metrics());
    rec.begin_frame(screen.clear_colour());
    for (const draw_call& c : screen.calls()) replay(rec, c);
    contrast_renderer plates(rec);
    board.draw(plates);
    plates.end_frame();
    walk.check_frame("notice", rec, true);
}

}  // namespace
}  // namespace qv::test
