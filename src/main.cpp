#include <iostream>
#include <string>
#include <vector>

#include "content.h"
#include "platform/backend.h"
#include "state/fields.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = qv::parse_args(args, error);
    if (!opt) {
        std::cerr << "quillvale: " << error << "\n\n" << qv::usage_text();
        return 2;
    }
    if (opt->help) {
        std::cout << qv::usage_text();
        return 0;
    }
    if (opt->version) {
        std::cout << "Quillvale " << qv::game_version << '\n';
        return 0;
    }
    // The page runs once between the program's own start (its runtime and globals) and the
    // game's, which begins by listing the game's kinds: together they would hold a slow
    // phone's page past 50 ms.
    qv::yield_to_host();
    qv::register_content();
    return qv::run_app(*opt, qv::game_content());
}
