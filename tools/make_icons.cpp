// Build tool: writes the game's icon at every size of the desktop's icon theme, drawn by the
// game's own art, as OUT/hicolor/NxN/apps/NAME.png; or, with --web, the web page's icons into
// OUT: icon-192.png and icon-512.png (the desktop's picture) and icon-maskable-512.png, where
// the same picture stands small enough on a field of grass that a phone may cut any shape from
// it (a circle, a squircle) and still show the whole tile; and splash.png, the title's crest
// with the game's name, which the page shows while the program downloads. Run by the builds;
// not installed.
//   quillvale_icons OUT NAME
//   quillvale_icons --web OUT
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/app_icon.h"
#include "assets/paint.h"
#include "platform/backend.h"

namespace {

// A phone's mask keeps at least the circle of 40% of the size about the middle; a rounded tile
// of side s (corners of radius 0.2 s) reaches 0.624 s from its middle, so 0.64 of the size fits.
qv::image maskable_icon(const qv::sprite_bank& bank, int size) {
    qv::image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.set(x, y,
                    qv::paint::mix(qv::paint::pal::grass_light, qv::paint::pal::grass_dark,
                                   (x + 2.0 * y) / (3.0 * size)));
    const qv::image tile = qv::app_icon(bank, int(size * 0.64));
    const int at = (size - tile.w) / 2;
    for (int y = 0; y < tile.h; ++y)
        for (int x = 0; x < tile.w; ++x) {
            const qv::rgba c = tile.get(x, y), under = img.get(at + x, at + y);
            const double a = c.a / 255.0;
            auto ch = [a](std::uint8_t s, std::uint8_t d) {
                return std::uint8_t(s * a + d * (1 - a) + 0.5);
            };
            img.set(at + x, at + y, {ch(c.r, under.r), ch(c.g, under.g), ch(c.b, under.b), 255});
        }
    return img;
}

bool write(const qv::image& img, const std::filesystem::path& file) {
    if (qv::write_png(img, file.string())) return true;
    std::cerr << "quillvale_icons: cannot write " << file << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillvale_icons OUT NAME | quillvale_icons --web OUT\n";
        return 2;
    }
    qv::sprite_bank bank;
    qv::build_all_sprites(bank);
    if (std::string(argv[1]) == "--web") {
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        const bool ok = write(qv::app_icon(bank, 192), out / "icon-192.png") &&
                        write(qv::app_icon(bank, 512), out / "icon-512.png") &&
                        write(maskable_icon(bank, 512), out / "icon-maskable-512.png") &&
                        write(bank.get("spr_title").frames.front(), out / "splash.png");
        return ok ? 0 : 1;
    }
    for (int size : qv::app_icon_sizes) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / "hicolor" / (n + "x" + n) / "apps";
        std::filesystem::create_directories(dir);
        if (!write(qv::app_icon(bank, size), dir / (std::string(argv[2]) + ".png"))) return 1;
    }
    return 0;
}
