// The format's last step: the text of six digits laid out in fixed or scientific notation,
// trailing zeros dropped. The notation and everything that goes with it follow from the
// decimal exponent alone, so each exponent has its layout in a table, made when the program
// is compiled, and every value is laid out by the same five stores of whole 8-byte words,
// some reaching past the text's end (the caller's room takes them): which notation a value
// has follows the data, and a branch on it would often be guessed wrong.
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

inline constexpr int lowest_exponent = -45;  // of the smallest subnormal, 1.4013e-45
inline constexpr int highest_exponent = 38;  // of the largest finite value, 3.40282e+38
inline constexpr std::size_t exponent_count = highest_exponent - lowest_exponent + 1;

// Fixed notation from 10^-4 up to 10^6, scientific beyond.
constexpr bool is_fixed(int exponent) {
  return exponent >= -4 && exponent <= 5;
}

// The layout of one decimal exponent in one style: the text before the digits ("0." and
// zeros, for fixed notation below 1), how many digits stand before the point (all six where
// none follows it), where the number ends by its significant digits, and the exponent's
// ending after it ("e+006" or "e+06"; nothing in fixed notation).
struct layout {
  std::uint64_t prefix;
  std::uint64_t ending;
  std::uint8_t prefix_length;
  std::uint8_t point_after;
  std::array<std::uint8_t, 7> lengths;  // by 1 to 6 significant digits, without the ending
  std::uint8_t ending_length;
};

// The layouts of one exponent, for three exponent digits and for two: they differ only in the
// ending.
constexpr std::array<layout, 2> make_layouts(int exponent) {
  layout made{};
  const bool below_one = exponent < 0 && is_fixed(exponent);
  if (below_one) {
    made.prefix_length = static_cast<std::uint8_t>(1 - exponent);  // "0." and -exponent - 1 zeros
    made.prefix = text_word("0.000", made.prefix_length);
    made.point_after = 6;
  } else {
    made.point_after = static_cast<std::uint8_t>(is_fixed(exponent) ? exponent + 1 : 1);
  }
  for (int significant = 1; significant <= 6; ++significant) {
    // The point, and the digits after it, only where there are digits after it.
    const int digits = below_one                        ? significant
                       : significant > made.point_after ? significant + 1
                                                        : made.point_after;
    made.lengths[static_cast<std::size_t>(significant)] =
        static_cast<std::uint8_t>(made.prefix_length + digits);
  }
  std::array<layout, 2> styles = {made, made};
  if (!is_fixed(exponent)) {
    // "e", the sign, and the exponent's two digits of its own, after a 0 in three digits.
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const std::uint64_t sign = exponent < 0 ? '-' : '+';
    const auto tens = static_cast<std::uint64_t>('0' + magnitude / 10);
    const auto units = static_cast<std::uint64_t>('0' + magnitude % 10);
    styles[0].ending = 'e' | sign << 8 | std::uint64_t{'0'} << 16 | tens << 24 | units << 32;
    styles[0].ending_length = 5;
    styles[1].ending = 'e' | sign << 8 | tens << 16 | units << 24;
    styles[1].ending_length = 4;
  }
  return styles;
}

// By decimal exponent from lowest_exponent up, for three exponent digits and for two.
inline constexpr std::array<std::array<layout, 2>, exponent_count> layouts = [] {
  std::array<std::array<layout, 2>, exponent_count> made{};
  for (int exponent = lowest_exponent; exponent <= highest_exponent; ++exponent) {
    made[static_cast<std::size_t>(exponent - lowest_exponent)] = make_layouts(exponent);
  }
  return made;
}();

// The furthest byte a layout stores, from where it starts: the words of the prefix, of the
// digits, of the digits after the point and of the ending.
constexpr std::size_t furthest_store(const layout& l) {
  std::size_t furthest = 0;
  for (const std::size_t start :
       {std::size_t{0}, std::size_t{l.prefix_length},
        std::size_t{l.prefix_length} + l.point_after + 1U, std::size_t{l.lengths[6]}}) {
    furthest = start + word_size > furthest ? start + word_size : furthest;
  }
  return furthest;
}

inline constexpr std::size_t layout_room = [] {
  std::size_t most = 0;
  for (const auto& styles : layouts) {
    for (const layout& l : styles) {
      most = furthest_store(l) > most ? furthest_store(l) : most;
    }
  }
  return most;
}();

// Lays out `text` for its decimal exponent at `out`; returns the end of the text.
[[gnu::always_inline]] inline char* write_layout(char* out, digit_text text, int exponent,
                                                 number_style style) {
  const layout& l = layouts[static_cast<std::size_t>(exponent - lowest_exponent)]
                           [style.two_exponent_digits ? 1 : 0];
  // Read before the first store, which the compiler cannot tell from a store into the table.
  const std::size_t prefix_length = l.prefix_length;
  const std::size_t point_after = l.point_after;
  const std::size_t length = l.lengths[static_cast<std::size_t>(text.significant)];
  const std::uint64_t ending = l.ending;
  const std::size_t ending_length = l.ending_length;
  store_word(out, l.prefix);
  char* const digits = out + prefix_length;
  store_word(digits, text.word);
  // The point after its digits, then the digits after it, one place on; where none follow,
  // both lie beyond the text, and the ending or the next text takes their place.
  digits[point_after] = '.';
  store_word(digits + point_after + 1, text.word >> (8 * point_after));
  store_word(out + length, ending);
  return out + length + ending_length;
}

}  // namespace detail
}  // namespace numbers
