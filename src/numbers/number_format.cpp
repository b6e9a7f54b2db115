#include "number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace number_format {
namespace {

__extension__ using uint128 = unsigned __int128;

// Exact powers of five up to the largest a single-precision value needs (see scaled_digits).
constexpr std::array<uint128, 52> powers_of_five = [] {
  std::array<uint128, 52> powers{};
  uint128 power = 1;
  for (uint128& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();

// Leading decimal digits of a positive value, cut off (not rounded), and whether anything
// nonzero was cut.
struct truncated_digits {
  std::uint64_t digits;
  bool inexact;
};

// floor(m * 2^binary_exponent * 10^scale) exactly. Every intermediate fits in 128 bits for a
// single-precision m at the scales used: the largest product is 5^45 * 2^23 < 2^128, and the
// divisors of large values stay below 2^75.
truncated_digits scaled_digits(std::uint32_t m, int binary_exponent, int scale) {
  const int shift = binary_exponent + scale;
  if (scale >= 0) {
    const uint128 product = powers_of_five[static_cast<std::size_t>(scale)] * m;
    if (shift >= 0) {
      return {static_cast<std::uint64_t>(product << shift), false};
    }
    const uint128 cut_mask = (uint128{1} << -shift) - 1;
    return {static_cast<std::uint64_t>(product >> -shift), (product & cut_mask) != 0};
  }
  uint128 numerator = m;
  uint128 divisor = powers_of_five[static_cast<std::size_t>(-scale)];
  if (shift >= 0) {
    numerator <<= shift;
  } else {
    divisor <<= -shift;
  }
  return {static_cast<std::uint64_t>(numerator / divisor), numerator % divisor != 0};
}

// Six significant digits and the decimal exponent of a positive finite value, as %.5e rounds.
struct rounded_value {
  std::uint32_t digits;  // 100000 to 999999
  int exponent;
};

// floor(log10(value)) or one less: floor(floor(log2(value)) * log10(2)), exact over this range.
int estimated_exponent(std::uint32_t m, int binary_exponent) {
  const int binary_magnitude = static_cast<int>(std::bit_width(m)) - 1 + binary_exponent;
  return (binary_magnitude * 78913) >> 18;
}

// The rounding in exact integer arithmetic, right for every value. Needed only near ties, so
// it is kept out of line and the common path stays small.
[[gnu::cold, gnu::noinline]] rounded_value exact_six_digits(std::uint32_t m, int binary_exponent) {
  int exponent = estimated_exponent(m, binary_exponent);
  truncated_digits seven = scaled_digits(m, binary_exponent, 6 - exponent);
  if (seven.digits >= 10000000) {
    seven.inexact = seven.inexact || seven.digits % 10 != 0;
    seven.digits /= 10;
    ++exponent;
  }
  auto digits = static_cast<std::uint32_t>(seven.digits / 10);
  const auto last = static_cast<std::uint32_t>(seven.digits % 10);
  if (last > 5 || (last == 5 && (seven.inexact || digits % 2 != 0))) {
    ++digits;
  }
  if (digits == 1000000) {
    digits = 100000;
    ++exponent;
  }
  return {digits, exponent};
}

// The doubles nearest 10^-33 to 10^50: every scale a single-precision value needs.
constexpr double powers_of_ten[] = {
    1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22,
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10,
    1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,
    1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,
    1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,
    1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,
    1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,  1e46,  1e47,  1e48,  1e49,  1e50};
constexpr int lowest_power = -33;

double scaled_by_power_of_ten(double value, int power) {
  return value * powers_of_ten[power - lowest_power];
}

// value * 10^(5 - exponent) in double precision is within a few 2^-53 relative of the truth,
// under 1e-9 at these magnitudes: far closer than the margin, so whenever its fraction is not near
// one half it rounds as the exact value does. Near one half, where exact ties live, the
// exact arithmetic decides.
rounded_value round_to_six_digits(double value, std::uint32_t m, int binary_exponent) {
  constexpr double tie_margin = 1.0 / (1 << 20);
  int exponent = estimated_exponent(m, binary_exponent);
  double scaled = scaled_by_power_of_ten(value, 5 - exponent);
  // An estimate one too low is corrected by a tenth, chosen without a branch: which way it
  // goes follows the data. The extra rounding stays far inside the margin.
  static constexpr double corrections[2] = {1.0, 0.1};
  const int too_low = scaled >= 1e6 ? 1 : 0;
  scaled *= corrections[too_low];
  exponent += too_low;
  const auto whole = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < tie_margin) {
    return exact_six_digits(m, binary_exponent);
  }
  std::uint32_t digits = whole + (fraction > 0.5 ? 1 : 0);
  if (digits == 1000000) {
    digits = 100000;
    ++exponent;
  }
  return {digits, exponent};
}

char* write_text(char* out, const char* text) {
  while (*text != '\0') {
    *out++ = *text++;
  }
  return out;
}

// The six digits travel as the bytes of one 64-bit word, first digit lowest, and reach the
// output in whole 8-byte stores: format_number promises room for max_number_length
// characters. Copies through a small array would stall on store forwarding.
void store_word(char* out, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &word, sizeof word);
  } else {
    for (std::size_t i = 0; i < sizeof word; ++i) {
      out[i] = static_cast<char>(word >> (8 * i));
    }
  }
}

constexpr std::array<std::uint16_t, 100> two_digit_words = [] {
  std::array<std::uint16_t, 100> words{};
  for (std::uint16_t i = 0; i < 100; ++i) {
    words[i] = static_cast<std::uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
  }
  return words;
}();

std::uint64_t digit_word(std::uint32_t digits) {
  return std::uint64_t{two_digit_words[digits / 10000]} |
         std::uint64_t{two_digit_words[digits / 100 % 100]} << 16 |
         std::uint64_t{two_digit_words[digits % 100]} << 32;
}

// How many digits there are up to the last one that is not 0, without a loop whose length a
// branch predictor could not guess.
int significant_digits(std::uint64_t word) {
  const std::uint64_t not_zero = word ^ 0x303030303030ULL;
  return (static_cast<int>(std::bit_width(not_zero)) + 7) / 8;
}

char* write_fixed(char* out, std::uint64_t word, int significant, int exponent) {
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
  return out + std::max(significant + (significant > whole ? 1 : 0), whole);
}

char* write_scientific(char* out, std::uint64_t word, int significant, int exponent,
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
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

char* write_finite(char* out, float magnitude, std::uint32_t m, int binary_exponent,
                   number_style style) {
  const rounded_value rounded =
      round_to_six_digits(static_cast<double>(magnitude), m, binary_exponent);
  const std::uint64_t word = digit_word(rounded.digits);
  const int significant = significant_digits(word);
  if (rounded.exponent >= -4 && rounded.exponent <= 5) {
    return write_fixed(out, word, significant, rounded.exponent);
  }
  return write_scientific(out, word, significant, rounded.exponent, style);
}

}  // namespace

number_style style_for_setting(const char* setting) {
  if (setting != nullptr && setting[0] >= '0' && setting[0] <= '2') {
    return {2};
  }
  return {3};
}

std::size_t format_number(float value, number_style style, char* out) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t exponent_field = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  // The minus is stored always and kept only for a negative value, without a branch.
  *out = '-';
  char* end = out + (bits >> 31);
  if (exponent_field == 0xFF) {
    end = write_text(end, fraction == 0 ? "inf" : "nan");
  } else if (exponent_field == 0 && fraction == 0) {
    *end++ = '0';
  } else if (exponent_field == 0) {
    end = write_finite(end, std::fabs(value), fraction, -149, style);
  } else {
    end = write_finite(end, std::fabs(value), fraction | 0x800000,
                       static_cast<int>(exponent_field) - 150, style);
  }
  return static_cast<std::size_t>(end - out);
}

}  // namespace number_format
