// The game's own late saves (tests/saves), read as text with their run's day set, so a test or
// a benchmark can resume a late run on any day it needs.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace qv::test_support {

inline std::string late_save_on_day(const char* file, int day) {
    std::ifstream in(std::string(QV_SAVES_DIR) + "/" + file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\ncurrent_stage=";
    if (auto at = text.find(key); at != std::string::npos) {
        const auto from = at + key.size(), to = text.find('\n', from);
        text.replace(from, to - from, std::to_string(day));
    }
    return text;
}

}  // namespace qv::test_support
