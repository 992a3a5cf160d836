/*
 * Checks the drawn sprites of the game world: field, enemies and effects. Three tables list the
 * names with their frame counts, and one bank, painted on first use and then shared, serves the
 * tests, which only read it. One test holds the listed sprites to the same basic shape, and the
 * others add rules for groups, such as clear outlines, boxes around the aiming point, boss sizes,
 * origins at the feet and palette colours. Pixels are compared with each other or with the
 * palette, so no reference pictures are needed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "assets/art.h"
#include "assets/paint.h"

namespace qv {

namespace {

// The world sprites the game's kinds ask for by name, with their frame counts.
struct expected_sprite {
    const char* name;
    // An exact count, not a minimum: an added frame fails the test until the table follows.
    int frames;
};

constexpr expected_sprite field_sprites[] = {
    {"spr_field_ground", 1}, {"spr_dirt_patch", 3}, {"spr_crops", 15},      {"spr_grass", 5},
    {"spr_tree", 3},         {"spr_solid_rock", 1}, {"spr_solid_stump", 1}, {"spr_solid_bush", 1},
    {"spr_tower", 3},        {"spr_shadow", 1},
};

// Several tests below loop over this table, so an enemy added here must also animate, keep its
// outline, hold its origin in its box and fit the size limits. The spr_boss_ prefix decides which
// size limit applies.
constexpr expected_sprite enemy_sprites[] = {
    {"spr_enemy_archer", 4},    {"spr_enemy_boneguard", 4}, {"spr_enemy_carbuncle", 4},
    {"spr_enemy_ghoul", 4},     {"spr_enemy_goblin", 4},    {"spr_enemy_mushroom", 4},
    {"spr_enemy_oakder", 4},    {"spr_enemy_slime", 4},     {"spr_enemy_sludger", 4},
    {"spr_enemy_elfarcher", 4}, {"spr_boss_boneheads", 4},  {"spr_boss_darkapprentice", 4},
    {"spr_boss_darkone", 4},    {"spr_boss_dragoon", 4},    {"spr_boss_eyemon", 4},
    {"spr_boss_golem", 4},      {"spr_boss_hamelot", 4},    {"spr_boss_skullbat", 4},
    {"spr_boss_slimequeen", 4}, {"spr_boss_spworm", 4},
};

constexpr expected_sprite effect_sprites[] = {
    {"spr_weapon_arrow", 1},
    {"spr_enemy_weapon_melee", 2},
    {"spr_enemy_weapon_ranged", 3},
    {"spr_effect_trail_arrow", 1},
    {"spr_effect_trail_arrow_limitbreak", 1},
    {"spr_effect_smoke_small", 5},
    {"spr_effect_reflect", 1},
    {"spr_effect_criticalhit", 1},
    {"spr_effect_blueburst", 5},
    {"spr_show_big_hit", 6},
    {"spr_blood_splatter", 5},
    {"spr_gore", 6},
    {"spr_effect_harvest", 4},
    {"spr_show_lifesteal", 1},
    {"spr_effect_cloud_shadow", 1},
    {"spr_coin", 6},
    {"spr_gem", 6},
    {"spr_items", 8},
    {"spr_item_seed", 1},
    {"spr_item_chicken", 1},
    {"spr_item_luckyclover", 1},
    {"spr_item_focuspill", 1},
    {"spr_item_megapotion", 1},
    {"spr_item_mirror", 1},
    {"spr_item_potion", 1},
    {"spr_item_vampirefang", 1},
    {"spr_item_wisdompotion", 1},
    {"spr_mushrooms", 3},
    {"spr_mushroom_healing", 3},
    {"spr_mushroom_wisdom", 3},
    {"spr_chicken", 4},
    {"spr_bird", 4},
    {"spr_merchant_wagon", 4},
    {"spr_chest_coins", 1},
    {"spr_chest_gems", 1},
    {"spr_chest_endgame", 1},
    {"spr_chest_open", 1},
};

const sprite_bank& world_bank() {
    // A function-local static is built once, on the first call, so the painting is not repeated
    // and references into the bank stay valid from test to test.
    static const sprite_bank bank = [] {
        sprite_bank b;
        add_field_art(b);
        add_enemy_art(b);
        add_effect_art(b);
        return b;
    }();
    return bank;
}

// Any alpha above zero counts, so a frame of faint, half-transparent pixels passes as well.
bool has_opaque_pixel(const image& img) {
    for (const rgba& p : img.px)
        if (p.a) return true;
    return false;
}

// A failed ASSERT leaves only this helper, so the caller's loop goes on to the next sprite. It
// also keeps the lines below from reading through a null pointer.
void expect_well_formed(const expected_sprite& want) {
    SCOPED_TRACE(want.name);
    const sprite_def* s = world_bank().find(want.name);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(int(s->frames.size()), want.frames);
    EXPECT_GE(s->box.left, 0);
    EXPECT_GE(s->box.top, 0);
    EXPECT_LE(s->box.left, s->box.right);
    EXPECT_LE(s->box.top, s->box.bottom);
    // Box edges are inclusive: in a frame 16 wide, right may be 15 at most.
    EXPECT_LT(s->box.right, s->width);
    EXPECT_LT(s->box.bottom, s->height);
    EXPECT_TRUE(s->xorig >= 0 && s->xorig < s->width && s->yorig >= 0 && s->yorig < s->height);
    for (const image& f : s->frames) {
        EXPECT_EQ(f.w, s->width);
        EXPECT_EQ(f.h, s->height);
        EXPECT_TRUE(has_opaque_pixel(f));
    }
}

}  // namespace

TEST(WorldArt, EverySpriteExistsWithItsFramesBoxAndOrigin) {
    for (const auto& e : field_sprites) expect_well_formed(e);
    for (const auto& e : enemy_sprites) expect_well_formed(e);
    for (const auto& e : effect_sprites) expect_well_formed(e);
}

TEST(WorldArt, EnemiesAnimateAndKeepTheirOutlineInsideTheFrame) {
    for (const auto& e : enemy_sprites) {
        SCOPED_TRACE(e.name);
        const sprite_def& s = world_bank().get(e.name);
        bool moves = false;
        for (const image& f : s.frames) {
            // Frame 0 compared with itself adds nothing; one later frame that differs is enough.
            moves = moves || f.px != s.frames[0].px;
            // A figure touching the frame's edge would lose its outline there.
            // Only the outline itself may reach the top, left and right edges; feet may rest
            // on the bottom row.
            auto bare = [&](int x, int y) {
                rgba p = f.get(x, y);
                return p.a == 0 || p == paint::pal::ink;
            };
            bool clear = true;
            for (int x = 0; x < f.w; ++x) clear = clear && bare(x, 0);
            // The bottom row is not scanned as a whole, but its two corner pixels belong to the
            // side columns and must be bare too.
            for (int y = 0; y < f.h; ++y) clear = clear && bare(0, y) && bare(f.w - 1, y);
            EXPECT_TRUE(clear);
        }
        EXPECT_TRUE(moves) << "every frame is the same";
    }
}

TEST(WorldArt, EveryEnemyBoxHoldsItsOriginWhereTheArrowsFlyTo) {
    // The tower aims at an enemy's origin: a box above it lets arrows pass underneath a flyer
    // that hovers level with the tower.
    for (const auto& e : enemy_sprites) {
        SCOPED_TRACE(e.name);
        const sprite_def& s = world_bank().get(e.name);
        // Edges count as inside, so an origin on the box's last row or column still passes.
        EXPECT_TRUE(s.box.left <= s.xorig && s.xorig <= s.box.right);
        EXPECT_TRUE(s.box.top <= s.yorig && s.yorig <= s.box.bottom);
    }
}

TEST(WorldArt, GorePiecesAreSmallAndDullBesideTheEnemies) {
    // Remains lie on the grass for minutes: no brighter than a weathered bone, and smaller
    // than an arrow is long.
    const sprite_def& gore = world_bank().get("spr_gore");
    EXPECT_LE(gore.width, 8);
    EXPECT_LE(gore.height, 8);
    // The weights add up to 1000, so the result stays on the 0 to 255 scale: white gives 255 and
    // pure red 76.
    auto brightness = [](rgba p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; };
    const int dull = brightness(paint::pal::bone_dark);
    for (std::size_t f = 0; f < gore.frames.size(); ++f)
        for (const rgba& p : gore.frames[f].px)
            if (p.a > 0) {
                EXPECT_LE(brightness(p), dull) << "frame " << f;
            }
}

TEST(WorldArt, BossesStandClearlyLargerThanOrdinaryEnemies) {
    int largest_ordinary = 0, smallest_boss = 1000;
    for (const auto& e : enemy_sprites) {
        const sprite_def& s = world_bank().get(e.name);
        // The longer side counts, so a boss 40 wide and 56 high measures 56 and just passes.
        int size = std::max(s.width, s.height);
        if (std::string(e.name).starts_with("spr_boss_"))
            smallest_boss = std::min(smallest_boss, size);
        else
            largest_ordinary = std::max(largest_ordinary, size);
    }
    EXPECT_LE(largest_ordinary, 40);
    EXPECT_GE(smallest_boss, 56);
    // Keeps the order of the two sorts even if the limits above are later moved closer together.
    EXPECT_GT(smallest_boss, largest_ordinary);
}

TEST(WorldArt, GroundThingsStandOnTheirOriginAtTheBottomCentre) {
    // The tower, the enemies and the field's standing things are drawn at their feet.
    const char* grounded[] = {
        "spr_tower",   "spr_tree",      "spr_solid_rock",     "spr_solid_stump",  "spr_solid_bush",
        "spr_chicken", "spr_mushrooms", "spr_merchant_wagon", "spr_enemy_goblin", "spr_boss_golem"};
    for (const char* name : grounded) {
        SCOPED_TRACE(name);
        const sprite_def& s = world_bank().get(name);
        // Halving an odd width rounds down, hence the tolerance of 1: for width 33 the origin may
        // lie at 15, 16 or 17.
        EXPECT_NEAR(s.xorig, s.width / 2, 1);
        // Leaves up to four rows from the origin's row down: in a picture 90 high the origin must
        // be at 86 or lower.
        EXPECT_GE(s.yorig, s.height - 4);
    }
    const sprite_def& tower = world_bank().get("spr_tower");
    EXPECT_TRUE(tower.width >= 48 && tower.width <= 64 && tower.height >= 80 &&
                tower.height <= 100);
}

TEST(WorldArt, PictureStripsHoldADifferentPictureInEveryFrame) {
    // Crops, items, tower looks, trees, plots and gore are chosen by frame number, so two
    // equal frames would show the wrong thing for one of the numbers.
    for (const char* name : {"spr_crops", "spr_items", "spr_tower", "spr_tree", "spr_dirt_patch",
                             "spr_gore", "spr_grass", "spr_mushrooms"}) {
        SCOPED_TRACE(name);
        const sprite_def& s = world_bank().get(name);
        // Starting b after a compares each pair once; a strip of three gives 0 and 1, 0 and 2, 1
        // and 2.
        for (std::size_t a = 0; a < s.frames.size(); ++a)
            for (std::size_t b = a + 1; b < s.frames.size(); ++b)
                EXPECT_FALSE(s.frames[a].px == s.frames[b].px) << a << " and " << b;
    }
}

TEST(WorldArt, ItemPickUpsShowTheirPictureOfTheShopOrderedStrip) {
    // The position in this list is the frame number in spr_items, so spr_item_focuspill, at
    // position 2, must match frame 2. Reordering either one alone breaks the match.
    const char* in_shop_order[] = {"spr_item_chicken",     "spr_item_luckyclover",
                                   "spr_item_focuspill",   "spr_item_megapotion",
                                   "spr_item_mirror",      "spr_item_potion",
                                   "spr_item_vampirefang", "spr_item_wisdompotion"};
    const sprite_def& strip = world_bank().get("spr_items");
    for (int id = 0; id < 8; ++id) {
        SCOPED_TRACE(in_shop_order[id]);
        const sprite_def& one = world_bank().get(in_shop_order[id]);
        // Stops the test before frames[0] is read from a sprite that has no frames.
        ASSERT_EQ(one.frames.size(), 1u);
        EXPECT_EQ(one.frames[0].px, strip.frames[std::size_t(id)].px);
        // Matching its own frame is not enough: if two frames of the strip were alike, an item
        // could not be told from its neighbour.
        for (int other = 0; other < 8; ++other) {
            if (other == id) continue;
            EXPECT_FALSE(strip.frames[std::size_t(other)].px == one.frames[0].px) << other;
        }
    }
}

TEST(WorldArt, EveryPixelIsAPaletteColour) {
    using namespace paint::pal;
    const rgba palette[] = {
        ink,        black,       white,       grey_dark,    grey,        grey_light, stone_dark,
        stone,      stone_light, grass_dark,  grass,        grass_light, leaf_dark,  leaf,
        soil_dark,  soil,        soil_light,  wood_dark,    wood,        wood_light, sand,
        red_dark,   red,         red_light,   orange,       gold_dark,   gold,       gold_light,
        green_dark, green,       green_light, teal,         cyan,        blue_dark,  blue,
        blue_light, purple_dark, purple,      purple_light, pink,        skin,       skin_dark,
        bone,       bone_dark};
    std::set<std::tuple<int, int, int>> allowed;
    // Alpha is left out of the key, so a half-transparent pixel passes if its red, green and blue
    // are those of a palette colour.
    for (const rgba& c : palette) allowed.insert({c.r, c.g, c.b});
    auto in_palette = [&](const sprite_def& s) {
        for (const image& f : s.frames)
            for (const rgba& p : f.px)
                if (p.a && !allowed.contains({p.r, p.g, p.b})) return false;
        return true;
    };
    // Walks the whole bank rather than the tables, so a sprite missing from the lists above is
    // checked here too.
    for (const sprite_def* s : world_bank().all())
        EXPECT_TRUE(in_palette(*s)) << s->name << " uses a colour outside the palette";
}

}  // namespace qv
