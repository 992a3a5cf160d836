// Words from the command line or a script echoed back in an error message: cut to a readable
// length, with control and other unprintable bytes written as \xNN so that nothing a file holds
// reaches the terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t echoed_word_max = 40;

// The word between single quotes, as a message shows it.
std::string quoted_for_message(std::string_view word);

// The longest start of `text` of at most `max_bytes` that ends between two UTF-8 characters,
// so that a message cut short never ends in half a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace qv
