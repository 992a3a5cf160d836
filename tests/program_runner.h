// Runs the real program, the way players' tools and CI do, and reads what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace qv::test {

struct run_result {
    int status = -1;
    std::string out;
};

// A shell command line, with what it prints on standard output.
inline run_result run_command(const std::string& cmd) {
    run_result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The game with these arguments; standard error joins the output when asked.
inline run_result run_program(const std::string& args, bool with_errors = false) {
    return run_command(std::string(QV_GAME_BINARY) + " " + args +
                       (with_errors ? " 2>&1" : " 2>/dev/null"));
}

// The same with standard error, stopped after `seconds` (status 124 then): for runs that must
// not hang.
inline run_result run_program_within(int seconds, const std::string& args) {
    return run_command("timeout -k 5 " + std::to_string(seconds) + " " +
                       std::string(QV_GAME_BINARY) + " " + args + " 2>&1");
}

// Every name=value line of a --dump.
inline std::map<std::string, std::string> parse_dump(const std::string& out) {
    std::map<std::string, std::string> m;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return m;
}

}  // namespace qv::test
