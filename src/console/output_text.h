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

// A string literal as a template argument.
template <std::size_t size>
struct text_literal {
  char characters[size];
  consteval text_literal(const char (&text)[size]) {  // NOLINT: converts on purpose
    for (std::size_t i = 0; i < size; ++i) {
      characters[i] = text[i];
    }
  }
  [[nodiscard]] consteval std::size_t length() const { return size - 1; }
};

template <text_literal text>
consteval std::size_t translated_length() {
  std::size_t length = text.length();
  for (std::size_t i = 0; i < text.length(); ++i) {
    length += text.characters[i] == '\n' ? system_io::line_end.size() - 1 : 0;
  }
  return length;
}

template <text_literal text>
consteval std::array<char, translated_length<text>()> translated() {
  std::array<char, translated_length<text>()> result{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < text.length(); ++i) {
    if (text.characters[i] == '\n') {
      for (const char c : system_io::line_end) {
        result[at++] = c;
      }
    } else {
      result[at++] = text.characters[i];
    }
  }
  return result;
}

template <text_literal text>
inline constexpr std::array<char, translated_length<text>()> translated_text = translated<text>();

// `text` with the platform's line ends, made when the program is compiled.
template <text_literal text>
inline constexpr std::string_view output_text{translated_text<text>.data(),
                                              translated_text<text>.size()};

// Texts one after another as one text, with the platform's line ends, made when the program
// is compiled: what goes out together is copied in fewer, longer pieces.
template <text_literal... texts>
inline constexpr std::array<char, (translated_length<texts>() + ...)> joined_text = [] {
  std::array<char, (translated_length<texts>() + ...)> joined{};
  std::size_t at = 0;
  const auto append = [&joined, &at](const auto& text) {
    for (const char c : text) {
      joined[at++] = c;
    }
  };
  (append(translated_text<texts>), ...);
  return joined;
}();

template <text_literal... texts>
inline constexpr std::string_view joined_output_text{joined_text<texts...>.data(),
                                                     joined_text<texts...>.size()};
