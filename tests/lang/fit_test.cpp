// Every screen in every language: each text is measured in its font (the program's --dump-draw
// gives each text the block it covers) against the box its English text has on that screen,
// the smallest plate, panel or picture the English text sits in, or the screen itself; a text
// that runs out of it, off the screen, or is squeezed past reading to fit (below 70 % of its
// width, where Comfortaa's round letters start to run together), fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "assets/sprite_bank.h"
#include "content.h"
#include "lang/screens.h"
#include "platform/language.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

struct area {
    double l = 0, t = 0, r = 0, b = 0;
    double size() const { return (r - l) * (b - t); }
    bool holds(const area& o, double slack) const {
        return o.l >= l - slack && o.t >= t - slack && o.r <= r + slack && o.b <= b + slack;
    }
};

struct drawn_text {
    std::string text, font;
    double x = 0, y = 0, xscale = 1;
    area block;
    bool shadow = false;
};

struct frame {
    std::vector<area> plates;  // sprites and rectangles: what a text may stand in
    std::vector<drawn_text> texts;
};

const sprite_bank& sprites() {
    static const sprite_bank bank = [] {
        sprite_bank b;
        build_all_sprites(b);
        return b;
    }();
    return bank;
}

// The quoted text at the start of `in` (after "text "), unescaped; `in` moves past it.
std::string quoted(std::istringstream& in) {
    std::string out;
    char c;
    in.get(c);  // the opening quote
    while (in.get(c) && c != '"') {
        if (c == '\\' && in.get(c))
            out += c == 'n' ? '\n' : c;
        else
            out += c;
    }
    return out;
}

frame read_frame(const std::string& dump) {
    frame f;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        char comma;
        if (what == "sprite") {
            std::string name, at, sc, an;
            int frame_no;
            double x, y, sx, sy, angle;
            in >> name >> frame_no >> at >> x >> comma >> y >> sc >> sx >> comma >> sy >> an >>
                angle;
            const sprite_def* s = sprites().find(name);
            if (!s || angle != 0) continue;
            const double x1 = x - s->xorig * sx, x2 = x + (s->width - s->xorig) * sx;
            const double y1 = y - s->yorig * sy, y2 = y + (s->height - s->yorig) * sy;
            f.plates.push_back(
                {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
        } else if (what == "rect" || what == "rect_outline") {
            area a;
            in >> a.l >> comma >> a.t >> a.r >> comma >> a.b;
            if (a.r < a.l) std::swap(a.l, a.r);
            if (a.b < a.t) std::swap(a.t, a.b);
            f.plates.push_back(a);
        } else if (what == "text") {
            in.get();  // the blank before the quote
            drawn_text t;
            t.text = quoted(in);
            std::string at, sc, an, col, colour, al, bx;
            double sy, angle, alpha;
            in >> t.font >> at >> t.x >> comma >> t.y >> sc >> t.xscale >> comma >> sy >> an >>
                angle >> col >> colour >> al >> alpha >> bx >> t.block.l >> comma >> t.block.t >>
                t.block.r >> comma >> t.block.b;
            t.shadow = colour == "#000000";
            if (!t.text.empty()) f.texts.push_back(t);
        }
    }
    return f;
}

frame draw_case(const test::screen_case& c, const std::string& lang) {
    test_support::temp_folder dir;
    const test::run_result r =
        test::run_command(std::string(QV_GAME_BINARY) + " --lang " + lang + " --dump-draw " +
                          test::screen_args(c, dir.path() / "case") + " 2>/dev/null");
    return read_frame(r.out);
}

// The English text a translated one stands for: on the same line in the same font, the nearest
// (a longer text may move in from an edge, a shorter line of a wrapped text starts elsewhere).
const drawn_text* english_of(const frame& english, const drawn_text& t) {
    const drawn_text* best = nullptr;
    for (const drawn_text& e : english.texts) {
        if (e.shadow || e.font != t.font || std::lround(e.y) != std::lround(t.y)) continue;
        if (!best || std::abs(e.x - t.x) < std::abs(best->x - t.x)) best = &e;
    }
    return best && std::abs(best->x - t.x) < 60 ? best : nullptr;
}

constexpr area screen{0, 0, canvas_w, canvas_h};
constexpr double slack = 2;  // the shadow's offset, and rounding

// The box a text has: the smallest plate that holds its English text (or, for a line the
// English has not, its anchor); the English text's own block where none holds it whole. A plate
// is at least a small button's size: a blade of grass under a word is no box.
area box_for(const frame& f, const area& english) {
    std::optional<area> best;
    for (const area& p : f.plates)
        if (p.holds(english, 1) && p.size() < screen.size() * 0.98 && p.r - p.l >= 32 &&
            p.b - p.t >= 24 && (!best || p.size() < best->size()))
            best = p;
    if (best) return *best;
    return screen.holds(english, slack) ? screen : english;
}

// The reasons the texts of one screen in one language do not fit, one a line.
std::string misfits(const frame& english, const frame& translated) {
    std::ostringstream out;
    for (const drawn_text& t : translated.texts) {
        if (t.shadow) continue;
        const drawn_text* e = english_of(english, t);
        const area at{t.x, t.y, t.x, t.y};
        const area box = box_for(translated, e ? e->block : at);
        const double width = t.block.r - t.block.l;
        if (!box.holds(t.block, slack))
            out << "  \"" << t.text << "\" (" << t.font << ", " << std::lround(width)
                << " px) runs out of its box " << box.l << ',' << box.t << ' ' << box.r << ','
                << box.b << '\n';
        else if (!screen.holds(t.block, 1))
            out << "  \"" << t.text << "\" runs off the screen\n";
        const double was = e ? e->xscale : 1;
        if (t.xscale < 0.7 && t.xscale < was - 0.05)
            out << "  \"" << t.text << "\" is squeezed to " << std::lround(t.xscale * 100)
                << " % of its width to fit\n";
    }
    return out.str();
}

class Fit : public ::testing::TestWithParam<std::string> {};

TEST_P(Fit, EveryTextOfEveryScreenStaysInItsBox) {
    for (const test::screen_case& c : test::screen_cases()) {
        const frame english = draw_case(c, "en");
        const frame translated = draw_case(c, GetParam());
        ASSERT_FALSE(translated.texts.empty()) << c.name << " drew no text";
        EXPECT_EQ(misfits(english, translated), "") << "on " << c.name << " in " << GetParam();
    }
}

// The rule holds for the English game itself, or it would not be the English boxes.
TEST(Fit, EnglishStaysInItsOwnBoxes) {
    for (const test::screen_case& c : test::screen_cases()) {
        const frame english = draw_case(c, "en");
        EXPECT_EQ(misfits(english, english), "") << "on " << c.name;
    }
}

std::vector<std::string> translated_languages() {
    std::vector<std::string> codes;
    for (const language_row& l : languages())
        if (std::string_view(l.code) != "en") codes.emplace_back(l.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, Fit, ::testing::ValuesIn(translated_languages()),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace qv
