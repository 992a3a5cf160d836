// Build tool: writes the game's icon at every size of the desktop's icon theme, drawn by the
// game's own art, as OUT/hicolor/NxN/apps/NAME.png. Run by the build; not installed.
//   quillvale_icons OUT NAME
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/app_icon.h"
#include "platform/backend.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillvale_icons OUT NAME\n";
        return 2;
    }
    qv::sprite_bank bank;
    qv::build_all_sprites(bank);
    for (int size : qv::app_icon_sizes) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / "hicolor" / (n + "x" + n) / "apps";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / (std::string(argv[2]) + ".png");
        if (!qv::write_png(qv::app_icon(bank, size), file.string())) {
            std::cerr << "quillvale_icons: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
