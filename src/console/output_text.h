// The program's texts as they go out: each "\n" becomes the platform's line end (CR LF on
// Windows, as its text mode writes it) when the program is compiled, so the output buffer
// holds the bytes as they leave and a write copies, never translates.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace system_io {

// The line end of the platform's text mode.
#ifdef _WIN32
inline constexpr std::string_view line_end = "\r\n";
#else
inline constexpr std::string_view line_end = "\n";
#endif

}  // namespace system_io

// A string literal as a template argument, with the platform's line ends.
template <std::size_t size>
struct output_literal {
  // The text as it goes out; its room, the literal's, is more than it needs where a line end
  // is one byte.
  std::array<char, (size - 1) * system_io::line_end.size()> characters{};
  std::size_t length = 0;
  consteval output_literal(const char (&text)[size]) {  // NOLINT: converts on purpose
    for (std::size_t i = 0; i + 1 < size; ++i) {
      if (text[i] == '\n') {
        for (const char c : system_io::line_end) {
          characters[length++] = c;
        }
      } else {
        characters[length++] = text[i];
      }
    }
  }
};

// `text` with the platform's line ends, made when the program is compiled.
template <output_literal text>
inline constexpr std::string_view output_text{text.characters.data(), text.length};
