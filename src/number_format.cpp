#include "number_format.h"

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
  if ((numerator >> 64) == 0 && (divisor >> 64) == 0) {  // the common case, one machine division
    const auto narrow_numerator = static_cast<std::uint64_t>(numerator);
    const auto narrow_divisor = static_cast<std::uint64_t>(divisor);
    return {narrow_numerator / narrow_divisor, narrow_numerator % narrow_divisor != 0};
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

// The rounding in exact integer arithmetic, for every value.
rounded_value exact_six_digits(std::uint32_t m, int binary_exponent) {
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

// value * 10^(5 - exponent) in double precision is within 2^-52 relative of the truth, about
// 2e-10 at these magnitudes: far closer than the margin, so whenever its fraction is not near
// one half it rounds as the exact value does. Near one half, where exact ties live, the
// exact arithmetic decides.
rounded_value round_to_six_digits(double value, std::uint32_t m, int binary_exponent) {
  constexpr double tie_margin = 1.0 / (1 << 20);
  int exponent = estimated_exponent(m, binary_exponent);
  double scaled = scaled_by_power_of_ten(value, 5 - exponent);
  if (scaled >= 1e6) {
    ++exponent;
    scaled = scaled_by_power_of_ten(value, 5 - exponent);
  }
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

// The layouts copy whole 8-byte blocks and then keep only what they need: format_number
// promises room for max_number_length characters, and fixed-size copies compile to single
// moves where byte loops would become calls.
constexpr std::size_t block = 8;

char* write_fixed(char* out, const char* digit_text, int significant, int exponent) {
  if (exponent < 0) {
    std::memcpy(out, "0.000000", block);
    std::memcpy(out + 1 - exponent, digit_text, block);
    return out + 1 - exponent + significant;
  }
  const int whole = exponent + 1;
  std::memcpy(out, digit_text, block);
  if (significant <= whole) {
    return out + whole;
  }
  out[whole] = '.';
  std::memcpy(out + whole + 1, digit_text + whole, block);
  return out + significant + 1;
}

char* write_scientific(char* out, const char* digit_text, int significant, int exponent,
                       number_style style) {
  out[0] = digit_text[0];
  out[1] = '.';
  std::memcpy(out + 2, digit_text + 1, block);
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

constexpr std::array<char, 200> two_digit_texts = [] {
  std::array<char, 200> texts{};
  for (std::size_t i = 0; i < 100; ++i) {
    texts[2 * i] = static_cast<char>('0' + i / 10);
    texts[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return texts;
}();

char* write_finite(char* out, float magnitude, std::uint32_t m, int binary_exponent,
                   number_style style) {
  const rounded_value rounded =
      round_to_six_digits(static_cast<double>(magnitude), m, binary_exponent);
  char digit_text[block + 8] = {};
  const std::uint32_t pairs[3] = {rounded.digits / 10000, rounded.digits / 100 % 100,
                                  rounded.digits % 100};
  for (int i = 0; i < 3; ++i) {
    std::memcpy(digit_text + 2 * i, &two_digit_texts[2 * pairs[i]], 2);
  }
  // The count of digits up to the last nonzero one, without a loop whose length the branch
  // predictor could not guess: the last byte of the text that is not '0'.
  std::uint64_t digit_bytes = 0;
  for (int i = 0; i < 6; ++i) {  // one load on a little-endian machine
    digit_bytes |= std::uint64_t{static_cast<unsigned char>(digit_text[i])} << (8 * i);
  }
  const std::uint64_t not_zero = (digit_bytes ^ 0x303030303030ULL) & 0xFFFFFFFFFFFFULL;
  const int significant = (static_cast<int>(std::bit_width(not_zero)) + 7) / 8;
  if (rounded.exponent >= -4 && rounded.exponent <= 5) {
    return write_fixed(out, digit_text, significant, rounded.exponent);
  }
  return write_scientific(out, digit_text, significant, rounded.exponent, style);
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
  char* end = out;
  if ((bits >> 31) != 0) {
    *end++ = '-';
  }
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
