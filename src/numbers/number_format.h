// Numbers as the general format at precision 6 writes them, for single-precision values.
// The common path is inline, so that a screen formats its numbers straight into the output
// buffer; exact ties and the values that are not finite and nonzero go out of line.
//
// The common path in four steps: the 24-bit significand times one 64-bit scale for its
// binade gives the value with six digits before the point, in fixed point; its fraction
// rounds it, unless it lies near one half; a table gives the digits of each half of six as
// text; and the layout stores them in whole 8-byte words. The bounds that make it exact are
// derived and checked by tests/number_format_bounds.py, from the tables below as
// tests/number_format_tables.cpp prints them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "float_layout.h"

namespace numbers {

// How scientific notation writes its exponent: in three digits (e+006) unless two are asked
// for (e+06). The default is all zeros, so that a buffer holding a style can be zero at start.
struct number_style {
  bool two_exponent_digits = false;
};

// The style that PRINTF_EXPONENT_DIGITS selects: a value beginning with 0, 1 or 2 narrows the
// exponent to two digits; anything else, or no value, keeps three.
number_style style_for_setting(const char* setting);

namespace detail {

// Text goes out in whole 8-byte words, which may reach past its end.
inline constexpr std::size_t word_size = sizeof(std::uint64_t);
// The furthest a layout starts a word, after the sign: the digits after the point of
// "123456." at 7, and the exponent of "1.23457e+045" at 7 too.
inline constexpr std::size_t furthest_word_start = 7;

}  // namespace detail

// The room write_number needs at `out`: the sign, and the furthest word a layout stores. The
// longest text, "-1.23457e-045", has 13 characters.
inline constexpr std::size_t max_number_length =
    1 + detail::furthest_word_start + detail::word_size;

namespace detail {

// Six significant digits and the decimal exponent of a positive finite value, as %.5e rounds.
struct rounded_value {
  std::uint32_t digits;  // 100000 to 999999
  int exponent;
};

// The rounding of a positive finite float, given by its bits, in exact integer arithmetic:
// right for every value.
[[gnu::cold]] rounded_value exact_six_digits(std::uint32_t magnitude_bits);

// floor(log10(value)) or one less, from floor(log2(value)): exact over this range.
constexpr int estimated_exponent(int binary_magnitude) {
  return (binary_magnitude * 78913) >> 18;
}

// The value with six digits before the point is m * scale in this fixed point: 20 bits of
// whole digits (below 10^6) and 44 binary places, so that the product of a 24-bit m and a
// scale below 2^41 fits one 64-bit word.
inline constexpr int binary_places = 44;
// Each scale is within one half of the truth, so m * scale is within 2^23 of m times the
// exact scale, 2^-21 of a unit in the last digit: a fraction further than 2^-14 from one half
// rounds as the exact value does. Nearer, where ties live, the exact arithmetic decides (an
// exact scale rounds by itself). In units of the fraction's top 32 bits:
inline constexpr std::uint32_t fraction_half = std::uint32_t{1} << 31;
inline constexpr std::uint32_t fraction_margin = std::uint32_t{1} << (32 - 14);

// One binade of normal values, m * 2^(e - 150) for the 24-bit significands m of one exponent
// field e: it holds decimal exponents k and k + 1 only, k = estimated_exponent(e - 127).
// The scale for each is 10^(5 - k) * 2^(e - 150 + 44), to the nearest integer; `threshold` is
// the least m whose scaled value would round to 10^6 at k, from which on k + 1 is taken, so
// that six digits never round up to seven.
struct binade {
  std::array<std::uint64_t, 2> scales;  // for k and for k + 1
  std::uint32_t threshold;              // 2^24 where k holds the whole binade
  std::int32_t lower_exponent;          // k
};

// Three digits of six, 000 to 999, as text with its first digit in the lowest byte, and how
// many are left once trailing zeros are dropped (0 for 000).
struct digit_group {
  std::uint32_t text;
  std::uint32_t significant;
};

// The end of scientific notation for each decimal exponent, "e+006" or "e+06", as text with
// its first character in the lowest byte, and its length.
struct exponent_ending {
  std::uint64_t text;
  std::uint64_t length;
};

inline constexpr int lowest_exponent = -45;  // of the smallest subnormal, 1.4013e-45
inline constexpr int highest_exponent = 38;  // of the largest finite value, 3.40282e+38

// All the format's tables, in one object.
struct format_tables {
  // By exponent field e, 1 to 254 (the common path never meets 0 or 255).
  std::array<binade, float_layout::exponent_field_all_ones> binades;
  // Whether each scale of a binade is exact, an integer power of ten times a power of two:
  // then m times it is the scaled value itself, which rounds so, ties to even, without the
  // exact arithmetic.
  std::array<std::array<bool, 2>, float_layout::exponent_field_all_ones> exact_scales;
  std::array<digit_group, 1000> digit_groups;
  // For three exponent digits and for two, from lowest_exponent up.
  std::array<std::array<exponent_ending, highest_exponent - lowest_exponent + 1>, 2> endings;
};

// The doubles nearest 10^-34 to 10^43: every scale a normal single-precision value needs.
inline constexpr double powers_of_ten[] = {
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22,
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,
    1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
    1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,
    1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43};
inline constexpr int lowest_power = -34;

// 10^(5 - k) * 2^(e - 150 + 44) as a double: a correctly rounded power of ten scaled by a
// power of two, exactly.
constexpr double binade_scale_as_double(int exponent_field, int decimal_exponent) {
  double scale = powers_of_ten[5 - decimal_exponent - lowest_power];
  const int twos = exponent_field - float_layout::significand_bias + binary_places;
  for (int doubling = twos; doubling > 0; --doubling) {
    scale *= 2;
  }
  for (int halving = -twos; halving > 0; --halving) {
    scale /= 2;
  }
  return scale;
}

// The scale, to the nearest integer.
constexpr std::uint64_t binade_scale(int exponent_field, int decimal_exponent) {
  return static_cast<std::uint64_t>(binade_scale_as_double(exponent_field, decimal_exponent) + 0.5);
}

// Whether the scale is exact: 10^(5 - k), exact as a double up to 10^22, times a power of two
// whose product is an integer.
constexpr bool exact_scale(int exponent_field, int decimal_exponent) {
  const double scale = binade_scale_as_double(exponent_field, decimal_exponent);
  return 5 - decimal_exponent >= 0 && 5 - decimal_exponent <= 22 &&
         scale == static_cast<double>(static_cast<std::uint64_t>(scale));
}

// The least m from which m * scale would round to 10^6, 999999.5 or more, or 2^24 if none:
// m * scale >= rounds_up exactly when m >= rounds_up / scale, rounded up.
constexpr std::uint32_t least_rounding_to_a_million(std::uint64_t scale) {
  constexpr std::uint64_t rounds_up = std::uint64_t{1999999} << (binary_places - 1);
  constexpr std::uint64_t beyond = std::uint64_t{1} << (float_layout::fraction_bits + 1);
  const std::uint64_t least = (rounds_up + scale - 1) / scale;
  return static_cast<std::uint32_t>(least < beyond ? least : beyond);
}

// The text of `length` characters as a word, first character lowest.
constexpr std::uint64_t text_word(const char* text, int length) {
  std::uint64_t word = 0;
  for (int i = 0; i < length; ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return word;
}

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

inline constexpr format_tables tables = [] {
  format_tables made{};
  for (int e = 1; e < static_cast<int>(float_layout::exponent_field_all_ones); ++e) {
    const int k = estimated_exponent(e - float_layout::exponent_bias);
    const std::uint64_t lower = binade_scale(e, k);
    made.binades[static_cast<std::size_t>(e)] = {
        {lower, binade_scale(e, k + 1)}, least_rounding_to_a_million(lower), k};
    made.exact_scales[static_cast<std::size_t>(e)] = {exact_scale(e, k), exact_scale(e, k + 1)};
  }
  for (std::uint32_t i = 0; i < 1000; ++i) {
    const char text[3] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                          static_cast<char>('0' + i % 10)};
    const std::uint32_t significant = i == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
    made.digit_groups[i] = {static_cast<std::uint32_t>(text_word(text, 3)), significant};
  }
  for (int exponent = lowest_exponent; exponent <= highest_exponent; ++exponent) {
    const auto at = static_cast<std::size_t>(exponent - lowest_exponent);
    made.endings[0][at] = make_ending(exponent, 3);
    made.endings[1][at] = make_ending(exponent, 2);
  }
  return made;
}();

// A normal value with six digits before the point, in the fixed point of binary_places, by
// its binade's scale for the decimal exponent that the value takes.
struct scaled_value {
  std::uint64_t scaled;
  bool higher;  // scaled for k + 1, not k
  int exponent;
};

inline scaled_value scale_normal_value(std::uint32_t magnitude_bits) {
  const binade& binade = tables.binades[magnitude_bits >> float_layout::fraction_bits];
  const std::uint64_t m = (magnitude_bits & float_layout::fraction_mask) | float_layout::hidden_bit;
  // Selected, not branched on: which exponent follows the data.
  const bool higher = m >= binade.threshold;
  return {m * binade.scales[higher ? 1 : 0], higher, binade.lower_exponent + (higher ? 1 : 0)};
}

// The rounding of a normal value, by its binade's scale.
inline rounded_value round_to_six_digits(std::uint32_t magnitude_bits) {
  const scaled_value value = scale_normal_value(magnitude_bits);
  // The fraction's top 32 bits decide; unsigned, the test for one range is one compare:
  // below it the difference wraps round.
  const auto fraction = static_cast<std::uint32_t>(value.scaled >> (binary_places - 32));
  if (fraction - (fraction_half - fraction_margin) < 2 * fraction_margin) [[unlikely]] {
    return exact_six_digits(magnitude_bits);
  }
  // Rounded to nearest: half a unit added at the last binary place kept.
  return {static_cast<std::uint32_t>(((value.scaled >> (binary_places - 1)) + 1) >> 1),
          value.exponent};
}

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

// Six digits as text in a word, first digit lowest (its top two bytes hold no digit), and how
// many are left once trailing zeros are dropped.
struct digit_text {
  std::uint64_t word;
  int significant;
};

inline digit_text six_digit_text(std::uint32_t digits) {
  const std::uint32_t high = digits / 1000;
  const digit_group& first = tables.digit_groups[high];
  const digit_group& last = tables.digit_groups[digits - high * 1000];
  // The last three decide, unless they are all zeros.
  const std::uint32_t significant =
      last.significant != 0 ? 3 + last.significant : first.significant;
  return {first.text | std::uint64_t{last.text} << 24, static_cast<int>(significant)};
}

// Fixed notation, for decimal exponents -4 to 5.
inline char* write_fixed(char* out, digit_text text, int exponent) {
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

inline char* write_scientific(char* out, digit_text text, int exponent, number_style style) {
  // Its furthest word: the exponent, after six digits and the point.
  static_assert(6 + 1 <= furthest_word_start);
  store_word(out, (text.word & 0xFF) | std::uint64_t{'.'} << 8);  // the first digit, the point
  store_word(out + 2, text.word >> 8);
  out += text.significant > 1 ? text.significant + 1 : 1;  // no point without digits after it
  const exponent_ending& ending =
      tables.endings[style.two_exponent_digits ? 1 : 0]
                    [static_cast<std::size_t>(exponent - lowest_exponent)];
  store_word(out, ending.text);
  return out + ending.length;
}

// Zero, subnormals, infinity and NaN (after the sign), the values the common path leaves:
// subnormals by the exact rounding. Returns the end of the text.
[[gnu::cold]] char* write_unusual(char* out, std::uint32_t magnitude_bits, number_style style);

}  // namespace detail

// Writes `value`, widened to double, rounded to 6 significant digits (ties to even), in fixed
// notation for decimal exponents -4 to 5 and scientific notation otherwise, trailing zeros
// dropped. Returns the end of the text at `out`, which needs max_number_length bytes.
// It equals the C library's %g on all 2^32 bit patterns, in both exponent styles, as
// tests/number_format_exhaustive.cpp shows when run with no argument.
inline char* write_number(float value, number_style style, char* out) {
  using namespace detail;
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // The sign is the amount's for all three numbers of a screen, so the branch is well told.
  char* start = out;
  if ((bits >> float_layout::sign_shift) != 0) {
    *start++ = '-';
  }
  const std::uint32_t magnitude_bits = bits & float_layout::magnitude_mask;
  // Zero, subnormals, infinity and NaN in one unsigned compare: those below the least normal
  // value wrap round to the top.
  if (magnitude_bits - float_layout::hidden_bit >=
      float_layout::infinity_bits - float_layout::hidden_bit) [[unlikely]] {
    return write_unusual(start, magnitude_bits, style);
  }
  const rounded_value rounded = round_to_six_digits(magnitude_bits);
  const digit_text text = six_digit_text(rounded.digits);
  // Unsigned, -4 to 5 is one compare.
  return static_cast<unsigned>(rounded.exponent + 4) <= 9
             ? write_fixed(start, text, rounded.exponent)
             : write_scientific(start, text, rounded.exponent, style);
}

// The same, returning the length of the text.
inline std::size_t format_number(float value, number_style style, char* out) {
  return static_cast<std::size_t>(write_number(value, style, out) - out);
}

}  // namespace numbers
