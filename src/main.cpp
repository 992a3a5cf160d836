/*
 * Turns the command line into options and starts the game with its registered content. Bad
 * arguments print the error and usage to stderr and return 2; help and version return 0 before
 * content is registered.
 */
#include <iostream>
#include <string>
#include <vector>

#include "content.h"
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
    qv::register_content();
    return qv::run_app(*opt, qv::game_content());
}
