// The format's last step: the text of six digits laid out in fixed or scientific notation,
// trailing zeros dropped, in whole 8-byte words that may reach past the text's end (the
// caller's room takes them).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "format_digits.h"

namespace numbers {

// How scientific notation writes its exponent: in three digits (e+006) unless two are asked
// for (e+06). The default is all zeros, so that a buffer holding a style can be zero at start.
struct number_style {
  bool two_exponent_digits = false;
};

namespace detail {

// Text goes out in whole 8-byte words.
inline constexpr std::size_t word_size = sizeof(std::uint64_t);
// The furthest a layout starts a word, after the sign: the digits after the point of
// "123456." at 7, and the exponent of "1.23457e+045" at 7 too.
inline constexpr std::size_t furthest_word_start = 7;

// The text of `length` characters as a word, first character lowest.
constexpr std::uint64_t text_word(const char* text, int length) {
  std::uint64_t word = 0;
  for (int i = 0; i < length; ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return word;
}

// Stores a word's bytes, lowest first, at `out`; the room past the text is the caller's.
[[gnu::always_inline]] inline void store_word(char* out, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &word, sizeof word);  // one store
  } else {
    for (std::size_t i = 0; i < sizeof word; ++i) {
      out[i] = static_cast<char>(word >> (8 * i));
    }
  }
}

// The end of scientific notation for each decimal exponent, "e+006" or "e+06", as text with
// its first character in the lowest byte, and its length.
struct exponent_ending {
  std::uint64_t text;
  std::uint64_t length;
};

inline constexpr int lowest_exponent = -45;  // of the smallest subnormal, 1.4013e-45
inline constexpr int highest_exponent = 38;  // of the largest finite value, 3.40282e+38

constexpr exponent_ending make_ending(int exponent, int least_digits) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  char text[5] = {'e', exponent < 0 ? '-' : '+'};
  int length = 2;
  if (least_digits >= 3) {
    text[length++] = '0';  // a single-precision exponent has at most two digits of its own
  }
  text[length++] = static_cast<char>('0' + magnitude / 10);
  text[length++] = static_cast<char>('0' + magnitude % 10);
  return {text_word(text, length), static_cast<std::uint64_t>(length)};
}

// For three exponent digits and for two, from lowest_exponent up.
inline constexpr std::array<std::array<exponent_ending, highest_exponent - lowest_exponent + 1>, 2>
    exponent_endings = [] {
      std::array<std::array<exponent_ending, highest_exponent - lowest_exponent + 1>, 2> made{};
      for (int exponent = lowest_exponent; exponent <= highest_exponent; ++exponent) {
        const auto at = static_cast<std::size_t>(exponent - lowest_exponent);
        made[0][at] = make_ending(exponent, 3);
        made[1][at] = make_ending(exponent, 2);
      }
      return made;
    }();

// Fixed notation, for decimal exponents -4 to 5.
[[gnu::always_inline]] inline char* write_fixed(char* out, digit_text text, int exponent) {
  // Its furthest words: the digits after "0.000", and those after the point of "123456.".
  static_assert(5 <= furthest_word_start && 6 + 1 <= furthest_word_start);
  if (exponent < 0) {
    constexpr std::uint64_t zeros = text_word("0.000000", 8);
    store_word(out, zeros);
    store_word(out + 1 - exponent, text.word);  // after "0." and -exponent - 1 zeros
    return out + 1 - exponent + text.significant;
  }
  // The point and the digits after it are always stored, and count only where there are
  // digits after it: whether there are follows the data, so a branch on it would often be
  // guessed wrong.
  const int whole = exponent + 1;
  store_word(out, text.word);
  out[whole] = '.';
  store_word(out + whole + 1, text.word >> (8 * whole));
  return out + (text.significant > whole ? text.significant + 1 : whole);
}

// Scientific notation, for decimal exponents below -4 and above 5.
[[gnu::always_inline]] inline char* write_scientific(char* out, digit_text text, int exponent,
                                                     number_style style) {
  // Its furthest word: the exponent, after six digits and the point.
  static_assert(6 + 1 <= furthest_word_start);
  store_word(out, (text.word & 0xFF) | std::uint64_t{'.'} << 8);  // the first digit, the point
  store_word(out + 2, text.word >> 8);
  out += text.significant > 1 ? text.significant + 1 : 1;  // no point without digits after it
  const exponent_ending& ending =
      exponent_endings[style.two_exponent_digits ? 1 : 0]
                      [static_cast<std::size_t>(exponent - lowest_exponent)];
  store_word(out, ending.text);
  return out + ending.length;
}

}  // namespace detail
}  // namespace numbers
