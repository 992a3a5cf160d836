#include "run/story.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/language.h"
#include "runtime/game.h"
#include "runtime/store.h"
#include "shared/game_save.h"
#include "ui/draw_text.h"
#include "ui/wrap_text.h"

namespace qv {

namespace {

// clang-format off
constexpr std::array<std::string_view, story_scenes> scenes = {
    N_("The night Quillvale burned, the sky over the village turned orange, and the bells rang "
       "until the towers fell."),
    N_("Out of the smoke came the Dark One's creatures, and they hunted the villagers from door "
       "to door."),
    N_("One knight cut his way through them and out of the burning gate, bleeding from a dozen "
       "wounds."),
    N_("From the hill he watched the last roofs fall in, and there was nothing left to save."),
    N_("Deep in the woods he hid and healed, living on roots and rain through a long winter."),
    N_("When the Dark One's host moved on to lands beyond, the knight swore to follow and bring "
       "it to an end."),
    N_("He raised a tower where the village had stood and sowed the fields around it, and "
       "waited for the battle to come."),
};
// clang-format on

// Every scene has its picture: the night of the fire in the first four, then the woods, the
// burning village and the woods again.
// clang-format off
constexpr std::array<const char*, story_scenes> backdrops = {
    "spr_story_bells",           // the bells ring as the village burns
    "spr_story_hunt",            // the creatures in the street
    "spr_story_gate",            // out of the burning gate
    "spr_story_hill",            // from the hill
    "spr_story_woods",           // hidden in the woods
    "spr_story_burningvillage",  // the host moves on from the ruins
    "spr_story_woods",           // the vow, and the tower to come
};
// clang-format on

constexpr double walk_y = 640;
constexpr double box_top = 300, box_bottom = 500, box_margin = 30;
constexpr double line_gap = 26;

void build_story(game& g) {
    g.create<story_controller>(0, 0);
}

}  // namespace

std::string_view story_text(int scene) {
    return scene >= 0 && scene < story_scenes ? scenes[scene] : std::string_view{};
}

// ---- the controller ----

void story_controller::on_create() {
    scene = 0;
    store().story_scene = 0;
    box_alpha = 0;
    tap_countdown = 15;
    fade = 0;
    depth = -100;
    g().sound().stop_all();
    g().sound().play("bgm_story", true);
}

void story_controller::on_step() {
    if (box_alpha < 1) box_alpha += 0.05;
    if (tap_countdown > 0) tap_countdown -= 1;
    text = tr(story_text(int(scene)));
    show_backdrop();
    if (scene < story_scenes) return;
    fade += 0.025;
    if (fade > 1 && store().story_scene == 0) {
        store().story_scene = 1;
        save_game(g());
        g().goto_room("rm_maingame");
    }
}

void story_controller::show_backdrop() {
    // The last picture stays under the closing fade to black.
    const int at = std::clamp(int(scene), 0, story_scenes - 1);
    story_backdrop* b = g().first<story_backdrop>();
    if (!b) b = &g().create<story_backdrop>(0, 0);
    b->set_sprite(backdrops[std::size_t(at)]);
}

void story_controller::on_tap_anywhere(double, double) {
    if (tap_countdown <= 0) timer[0] = 15;
}

void story_controller::on_timer(int n) {
    if (n == 0) next_scene();
}

void story_controller::next_scene() {
    if (scene >= story_scenes) return;
    scene += 1;
    box_alpha = -1;
    if (scene == 1) g().create<story_knight>(-40, walk_y);
    if (scene == 2) {
        // A loose row behind the knight, each a little apart in place and height.
        constexpr double gaps[] = {-60, -130, -185, -250};
        constexpr double rises[] = {4, -6, 8, -2};
        for (int i = 0; i < 4; ++i) g().create<story_bonesy>(gaps[i], walk_y + rises[i]);
    }
    if (scene == 4) {
        g().each<story_knight>([](story_knight& k) { k.destroy(); });
        g().each<story_bonesy>([](story_bonesy& b) { b.destroy(); });
    }
}

void story_controller::on_key_pressed(std::string_view key) {
    if (key == "space") g().goto_room("rm_maingame");
}

void story_controller::on_draw(renderer& r) {
    if (fade > 0) {
        r.rect(0, 0, canvas_w, canvas_h, gradient::solid(colours::black), std::min(1.0, fade),
               false);
        return;
    }
    if (box_alpha <= 0 || text.empty()) return;
    const double a = std::min(1.0, box_alpha);
    const double left = box_margin, right = canvas_w - box_margin;
    r.rect(left, box_top, right, box_bottom,
           gradient::vertical(colours::blue, rgba{0, 0, 128, 255}), a, false);
    r.rect(left, box_top, right, box_bottom, gradient::vertical(colours::white, colours::silver), a,
           true);
    const std::string wrapped =
        wrap_to_width(r.metrics(), font_id::buttons, text, right - left - 2 * box_margin);
    std::istringstream lines(wrapped);
    std::string line;
    int count = 0;
    for (char c : wrapped) count += c == '\n';
    double y = (box_top + box_bottom) / 2 - count * line_gap / 2;
    shaded_text t = centred_text();
    t.alpha = a;
    while (std::getline(lines, line)) {
        draw_text_shadowed(r, canvas_w / 2.0, y, line, t);
        y += line_gap;
    }
    // Once the text stands, a quiet reminder of how to go on.
    if (box_alpha < 1 || tap_countdown > 0) return;
    shaded_text hint = centred_text(font_id::stats, colours::silver);
    hint.alpha = 0.75 + 0.25 * std::sin(double(g().step_count()) / 14);
    // On a dark patch of its own, so it reads over the woods and the flames as well.
    const char* hint_text = tr("Tap to continue");
    const double half_w = r.metrics().text_width(hint.font, hint_text) / 2 + 10;
    const double hint_y = box_bottom + 30;
    r.rect(canvas_w / 2.0 - half_w, hint_y - 12, canvas_w / 2.0 + half_w, hint_y + 12,
           gradient::solid(colours::black), 0.6, false);
    draw_text_shadowed(r, canvas_w / 2.0, hint_y, hint_text, hint);
}

// ---- the walkers ----

void story_walker::on_step() {
    x += 2;
    if (x > canvas_w + 120) destroy();
}

void story_knight::on_create() {
    set_sprite("spr_story_knight");
    image_xscale = image_yscale = 2;
    depth = -10;
}

void story_bonesy::on_create() {
    set_sprite("spr_story_bonesy");
    image_xscale = -2;  // drawn mirrored
    image_yscale = 2;
    depth = -10;
}

void story_backdrop::on_create() {
    image_speed = 0;
    depth = 1000000;
}

void register_story_room() {
    // The night of the fire: a dark sky with an ember glow in it.
    game::add_room(
        {.name = "rm_story_intro", .background = {30, 12, 30, 255}, .build = build_story});
}

}  // namespace qv
