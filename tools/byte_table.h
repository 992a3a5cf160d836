// Bytes written as the body of a C++ array, 24 to a line, for the sources the tools write.
#pragma once

#include <ostream>
#include <string_view>

namespace qv {

inline void write_byte_table(std::ostream& out, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) out << '\n';
        out << unsigned(static_cast<unsigned char>(bytes[i])) << ',';
    }
    out << '\n';
}

}  // namespace qv
