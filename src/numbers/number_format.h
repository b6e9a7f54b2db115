// Numbers as the general format at precision 6 writes them, for single-precision values.
// The common path is inline, so that a screen formats its numbers straight into the output
// buffer; exact ties and the values that are not finite and nonzero go out of line.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "float_layout.h"

namespace numbers {

// How many exponent digits scientific notation writes at the least.
struct number_style {
  int exponent_digits = 3;
};

// The style that PRINTF_EXPONENT_DIGITS selects: a value beginning with 0, 1 or 2 narrows the
// exponent to two digits; anything else, or no value, keeps three.
number_style style_for_setting(const char* setting);

// The room format_number needs at `out`: the longest text, "-1.23457e-045", has 13
// characters, and the layout may scribble a few more past the end of what it returns.
inline constexpr std::size_t max_number_length = 24;

namespace detail {

// Six significant digits and the decimal exponent of a positive finite value, as %.5e rounds.
struct rounded_value {
  std::uint32_t digits;  // 100000 to 999999
  int exponent;
};

// The rounding of a positive finite float, given by its bits, in exact integer arithmetic:
// right for every value.
[[gnu::cold]] rounded_value exact_six_digits(std::uint32_t magnitude_bits);

// Zero, subnormals, infinity and NaN (after the sign), the values the common path leaves:
// subnormals by the exact rounding. Returns the end of the text.
[[gnu::cold]] char* write_unusual(char* out, std::uint32_t magnitude_bits, number_style style);

// The doubles nearest 10^-34 to 10^43: every scale a normal single-precision value needs
// (subnormals take the exact path).
inline constexpr double powers_of_ten[] = {
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22,
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,
    1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
    1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,
    1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43};
inline constexpr int lowest_power = -34;

// floor(log10(value)) or one less, from floor(log2(value)): exact over this range.
constexpr int estimated_exponent(int binary_magnitude) {
  return (binary_magnitude * 78913) >> 18;
}

// The binary exponents of normal single-precision values: value = m * 2^(e - significand_bias)
// for a 24-bit m from 2^23 up and e from 1 to 254.
inline constexpr int lowest_biased_exponent = 1;
inline constexpr int highest_biased_exponent =
    static_cast<int>(float_layout::exponent_field_all_ones) - 1;

// The scales below carry this many binary places, and the scaled value keeps this many of
// them below its six digits.
inline constexpr int scale_binary_places = 63;
inline constexpr int kept_binary_places = 32;

// m * scale >> (63 - 32) for a 24-bit m and a scale below 2^60, in standard 64-bit integers:
// m times each 32-bit half of the scale, the high half's product moved up by the bits the
// shift leaves it, exact since that product is a multiple of 2^32.
constexpr std::uint64_t scaled_fixed_point(std::uint64_t significand, std::uint64_t scale) {
  constexpr int shift = scale_binary_places - kept_binary_places;
  const std::uint64_t high = significand * (scale >> 32);
  const std::uint64_t low = significand * (scale & 0xFFFFFFFF);
  return (high << (32 - shift)) + (low >> shift);
}

// A value m * 2^(e - 150) has one of two decimal exponents, k = estimated_exponent(e - 127)
// or k + 1 (150 the significand bias, 127 the exponent bias). For each e: the scales
// 10^(5 - k) * 2^(e - 150) * 2^63 for both, cut to integers, so that m times one, shifted
// down by 63 - 32, is the value with six digits before the point and 32 binary places after
// it; the least m for which that would round to 10^6 with the lower k, from which on the
// higher one is taken, so that six digits never round up to seven; and k. Each scale comes
// from a correctly rounded power of ten times a power of two, so it is within 2^-52 of the
// truth, and lies between 2^53 and 2^60. From the threshold on, the higher exponent's scaled
// value is 99999.95 or more, which rounds to 100000 as the value does at that exponent.
struct binary_exponent_scale {
  std::array<std::uint64_t, 2> scales;  // for the lower decimal exponent and the higher
  std::uint64_t threshold;
  int lower_exponent;  // k
};

constexpr std::uint64_t cut_scale(int binary_exponent, int decimal_exponent) {
  double scale = powers_of_ten[5 - decimal_exponent - lowest_power];
  const int twos = binary_exponent - float_layout::significand_bias + scale_binary_places;
  for (int doubling = twos; doubling > 0; --doubling) {
    scale *= 2;
  }
  for (int halving = -twos; halving > 0; --halving) {
    scale /= 2;
  }
  return static_cast<std::uint64_t>(scale);
}

// The least significand whose scaled value rounds to 10^6 at `scale`, 999999.5 or more: the
// value's six digits would round up to seven.
constexpr std::uint64_t least_rounding_to_a_million(std::uint64_t scale) {
  constexpr std::uint64_t rounds_up = (std::uint64_t{1999999} << kept_binary_places) / 2;
  double estimate = 999999.5 / static_cast<double>(scale);
  for (int doubling = 0; doubling < scale_binary_places; ++doubling) {
    estimate *= 2;
  }
  auto m = static_cast<std::uint64_t>(estimate);
  while (m > 0 && scaled_fixed_point(m - 1, scale) >= rounds_up) {
    --m;
  }
  while (scaled_fixed_point(m, scale) < rounds_up) {
    ++m;
  }
  return m;
}

inline constexpr std::array<binary_exponent_scale,
                            highest_biased_exponent - lowest_biased_exponent + 1>
    significand_scales = [] {
      std::array<binary_exponent_scale, highest_biased_exponent - lowest_biased_exponent + 1>
          scales{};
      for (int e = lowest_biased_exponent; e <= highest_biased_exponent; ++e) {
        const int k = estimated_exponent(e - float_layout::exponent_bias);
        const std::uint64_t scale = cut_scale(e, k);
        scales[static_cast<std::size_t>(e - lowest_biased_exponent)] = {
            {scale, cut_scale(e, k + 1)}, least_rounding_to_a_million(scale), k};
      }
      return scales;
    }();

// The scaled value comes out within 2^-27 of the truth, in integer arithmetic: far closer
// than the margin, so whenever its fraction is not near one half it rounds as the exact value
// does. Near one half, where exact ties live, the exact arithmetic decides.
// For a normal value.
inline rounded_value round_to_six_digits(std::uint32_t magnitude_bits) {
  constexpr std::uint32_t half = 1U << (kept_binary_places - 1);
  constexpr std::uint32_t tie_margin = 1U << 12;  // 2^-20 of a unit in the last digit
  const auto biased = static_cast<int>(magnitude_bits >> float_layout::fraction_bits);
  const std::uint64_t significand =
      (magnitude_bits & float_layout::fraction_mask) | float_layout::hidden_bit;
  const binary_exponent_scale& scales =
      significand_scales[static_cast<std::size_t>(biased - lowest_biased_exponent)];
  // Which decimal exponent is selected rather than branched on: it follows the data.
  const bool higher = significand >= scales.threshold;
  const int exponent = scales.lower_exponent + (higher ? 1 : 0);
  const std::uint64_t fixed = scaled_fixed_point(significand, scales.scales[higher ? 1 : 0]);
  const auto fraction = static_cast<std::uint32_t>(fixed);
  if (fraction - (half - tie_margin) < 2 * tie_margin) [[unlikely]] {
    return exact_six_digits(magnitude_bits);
  }
  return {static_cast<std::uint32_t>((fixed + half) >> kept_binary_places), exponent};
}

// The six digits travel as the bytes of one 64-bit word, first digit lowest, and reach the
// output in whole 8-byte stores: format_number promises room for max_number_length
// characters. Copies through a small array would stall on store forwarding.
inline void store_word(char* out, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &word, sizeof word);
  } else {
    for (std::size_t i = 0; i < sizeof word; ++i) {
      out[i] = static_cast<char>(word >> (8 * i));
    }
  }
}

inline constexpr std::array<std::uint16_t, 100> two_digit_words = [] {
  std::array<std::uint16_t, 100> words{};
  for (std::uint16_t i = 0; i < 100; ++i) {
    words[i] = static_cast<std::uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
  }
  return words;
}();

// 000 to 999 as the bytes of a word of six digits, first digit lowest: as the first three
// digits (bytes 0 to 2) and as the last three (bytes 3 to 5). The top byte holds how many
// digits of six are left once trailing zeros are dropped, were this the first group (0 for
// 000, which never stands first) and were it the last (0 for 000, as then the first group
// decides). Bytes 6 and 7 of a word, past its digits, hold no digit: the layouts never use
// them.
struct three_digit_group {
  std::uint64_t first;
  std::uint64_t last;
};

inline constexpr int count_shift = 56;

inline constexpr std::array<three_digit_group, 1000> three_digit_groups = [] {
  std::array<three_digit_group, 1000> groups{};
  for (std::uint32_t i = 0; i < 1000; ++i) {
    const std::uint64_t length = i == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
    const std::uint64_t text = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
    groups[i] = {text | length << count_shift, text << 24 | (length == 0 ? 0 : 3 + length)
                                                                << count_shift};
  }
  return groups;
}();

// The six digits as bytes of a word, first digit lowest, and how many are left once trailing
// zeros are dropped.
struct digit_text {
  std::uint64_t word;
  int significant;
};

inline digit_text six_digit_text(std::uint32_t digits) {
  const std::uint32_t high = digits / 1000;
  const std::uint64_t first = three_digit_groups[high].first;
  const std::uint64_t last = three_digit_groups[digits - high * 1000].last;
  // The counts in the top bytes decide which word is larger: the last group's count, 4 to
  // 6, wins unless it is 000. No branch on which.
  return {first | last, static_cast<int>(std::max(first, last) >> count_shift)};
}

inline char* write_fixed(char* out, std::uint64_t word, int significant, int exponent) {
  if (exponent < 0) {
    store_word(out, 0x3030303030302E30ULL);  // "0.000000"
    store_word(out + 1 - exponent, word);
    return out + 1 - exponent + significant;
  }
  // The point and the digits after it are always stored, and count only when there are any:
  // whether there are follows the data, so a branch on it would often be guessed wrong.
  const int whole = exponent + 1;
  store_word(out, word);
  out[whole] = '.';
  store_word(out + whole + 1, word >> (8 * whole));
  const int with_fraction = significant + 1;
  return out + (significant > whole ? with_fraction : whole);
}

inline char* write_scientific(char* out, std::uint64_t word, int significant, int exponent,
                              number_style style) {
  store_word(out, (word & 0xFF) | 0x2E00);  // the first digit and the point
  store_word(out + 2, word >> 8);
  out += significant > 1 ? significant + 1 : 1;
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // A single-precision exponent never has more than two digits of its own.
  if (style.exponent_digits >= 3) {
    *out++ = '0';
  }
  store_word(out, two_digit_words[static_cast<std::size_t>(magnitude)]);
  return out + 2;
}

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
  // Zero, subnormals, infinity and NaN, in one compare: those below the least normal value
  // wrap round to the top.
  if (magnitude_bits - float_layout::hidden_bit >=
      float_layout::infinity_bits - float_layout::hidden_bit) [[unlikely]] {
    return write_unusual(start, magnitude_bits, style);
  }
  const rounded_value rounded = round_to_six_digits(magnitude_bits);
  const digit_text text = six_digit_text(rounded.digits);
  return static_cast<unsigned>(rounded.exponent + 4) <= 9
             ? write_fixed(start, text.word, text.significant, rounded.exponent)
             : write_scientific(start, text.word, text.significant, rounded.exponent, style);
}

// The same, returning the length of the text.
inline std::size_t format_number(float value, number_style style, char* out) {
  return static_cast<std::size_t>(write_number(value, style, out) - out);
}

}  // namespace numbers
