// The format's last step: the text of six digits laid out in fixed or scientific notation,
// trailing zeros dropped. The notation and everything that goes with it follow from the
// decimal exponent alone, so each exponent has its layout in a table, made when the program
// is compiled, and every value is laid out by the same five stores of whole 8-byte words,
// some reaching past the text's end (the caller's room takes them): which notation a value
// has follows the data, and a branch on it would often be guessed wrong.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "format_digits.h"

namespace numbers::detail {

// Text goes out in whole 8-byte words.
inline constexpr std::size_t word_size = sizeof(std::uint64_t);

// Stores a word's bytes, lowest first, at `out`; the room past the text is the caller's.
inline void store_word(char* out, std::uint64_t word) {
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
// none follows it), the exponent's ending ("e+006" or "e+06"; nothing in fixed notation),
// and where the number's digits end and where the text ends, after the ending, by its
// significant digits. 32 bytes, so that a layout is one step from its exponent.
struct layout {
  std::uint64_t prefix;
  std::uint64_t ending;
  std::uint8_t prefix_length;
  std::uint8_t point_after;
  std::array<std::uint8_t, 7> lengths;  // by 1 to 6 significant digits, without the ending
  std::array<std::uint8_t, 7> ends;     // the same with the ending
};
static_assert(sizeof(layout) == 32);

// Where a number ends, by its significant digits (1 to 6; 0 is none), and `after` more bytes
// on, the ending's: with the point after `point` of its six digits, which counts, and the
// digits after it, only where there are digits after it; and below one, after a prefix of
// `prefix` characters, as many as there are.
using number_lengths = std::array<std::uint8_t, 7>;
template <std::uint8_t after>
inline constexpr std::array<number_lengths, 7> lengths_with_point_after = [] {
  std::array<number_lengths, 7> made{};
  for (std::uint8_t point = 1; point <= 6; ++point) {
    for (std::uint8_t significant = 1; significant <= 6; ++significant) {
      made[point][significant] =
          static_cast<std::uint8_t>((significant > point ? significant + 1 : point) + after);
    }
  }
  return made;
}();
inline constexpr std::array<number_lengths, 6> lengths_below_one = [] {
  std::array<number_lengths, 6> made{};
  for (std::uint8_t prefix = 2; prefix <= 5; ++prefix) {
    for (std::uint8_t significant = 1; significant <= 6; ++significant) {
      made[prefix][significant] = static_cast<std::uint8_t>(prefix + significant);
    }
  }
  return made;
}();

// The layouts of one exponent, for three exponent digits and for two, which differ only in
// the ending: filled in place, with no loop over characters, so that the table takes little
// of a compiler's budget for compile-time work.
constexpr void set_layouts(layout* styles, int exponent) {
  layout& made = styles[0];
  const bool below_one = exponent < 0 && is_fixed(exponent);
  if (below_one) {
    made.prefix_length = static_cast<std::uint8_t>(1 - exponent);  // "0." and -exponent - 1 zeros
    constexpr std::uint64_t zeros = 0x303030'2e30;                 // "0.000", first byte lowest
    made.prefix = zeros & ((std::uint64_t{1} << (8 * made.prefix_length)) - 1);
    made.point_after = 6;
  } else {
    made.point_after = static_cast<std::uint8_t>(is_fixed(exponent) ? exponent + 1 : 1);
  }
  made.lengths = below_one ? lengths_below_one[made.prefix_length]
                           : lengths_with_point_after<0>[made.point_after];
  made.ends = made.lengths;
  styles[1] = made;
  if (!is_fixed(exponent)) {
    // "e", the sign, and the exponent's two digits of its own, after a 0 in three digits.
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const std::uint64_t sign = exponent < 0 ? '-' : '+';
    const auto tens = static_cast<std::uint64_t>('0' + magnitude / 10);
    const auto units = static_cast<std::uint64_t>('0' + magnitude % 10);
    styles[0].ending = 'e' | sign << 8 | std::uint64_t{'0'} << 16 | tens << 24 | units << 32;
    styles[1].ending = 'e' | sign << 8 | tens << 16 | units << 24;
    styles[0].ends = lengths_with_point_after<5>[made.point_after];
    styles[1].ends = lengths_with_point_after<4>[made.point_after];
  }
}

// For three exponent digits and for two, each by decimal exponent from lowest_exponent up.
inline constexpr std::array<std::array<layout, exponent_count>, 2> layouts = [] {
  std::array<std::array<layout, exponent_count>, 2> made{};
  for (std::size_t i = 0; i < exponent_count; ++i) {
    layout styles[2]{};
    set_layouts(styles, lowest_exponent + static_cast<int>(i));
    made[0][i] = styles[0];
    made[1][i] = styles[1];
  }
  return made;
}();

// Where the layout of the exponent 0 stands in a style's table, from which a layout is found
// by its exponent, negative or not, in one step.
constexpr const layout* layouts_by_exponent(bool two_exponent_digits) {
  return &layouts[two_exponent_digits ? 1 : 0][static_cast<std::size_t>(-lowest_exponent)];
}

// The furthest byte a layout stores, from where it starts: the words of the prefix, of the
// digits, of the digits after the point and of the ending (after the longest number). The
// styles differ only in their endings, whose words start alike.
constexpr std::size_t furthest_store(const layout& l) {
  const std::size_t digits = l.prefix_length;
  const std::size_t after_point = digits + l.point_after + 1U;
  const std::size_t ending = l.lengths[6];
  return word_size + std::max(std::max(digits, after_point), ending);
}

inline constexpr std::size_t layout_room = [] {
  std::size_t most = 0;
  for (const layout& l : layouts[0]) {
    most = std::max(most, furthest_store(l));
  }
  return most;
}();

// Lays out `text` for its decimal exponent at `out`, by the layouts of a style
// (layouts_by_exponent); returns the end of the text.
inline char* write_layout(char* out, digit_text text, std::int64_t exponent,
                          const layout* by_exponent) {
  const layout& l = by_exponent[exponent];
  // Read before the first store, which the compiler cannot tell from a store into the table.
  const std::size_t prefix_length = l.prefix_length;
  const std::size_t point_after = l.point_after;
  const std::size_t length = l.lengths[static_cast<std::size_t>(text.significant)];
  const std::size_t end = l.ends[static_cast<std::size_t>(text.significant)];
  const std::uint64_t ending = l.ending;
  store_word(out, l.prefix);
  char* const digits = out + prefix_length;
  store_word(digits, text.word);
  // The point after its digits, then the digits after it, one place on; where none follow,
  // both lie beyond the text, and the ending or the next text takes their place.
  digits[point_after] = '.';
  store_word(digits + point_after + 1, text.word >> (8 * point_after));
  store_word(out + length, ending);
  return out + end;
}

}  // namespace numbers::detail
