#include "number_format.h"

#include <array>
#include <bit>
#include <cstdint>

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

// The rounding in exact integer arithmetic, right for every value. Needed only near ties, so
// it is kept out of line and the common path stays small.
detail::rounded_value exact_rounding(std::uint32_t m, int binary_exponent) {
  const int binary_magnitude = static_cast<int>(std::bit_width(m)) - 1 + binary_exponent;
  int exponent = detail::estimated_exponent(binary_magnitude);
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

}  // namespace

namespace detail {

rounded_value exact_six_digits(std::uint32_t magnitude_bits) {
  const std::uint32_t exponent_field = magnitude_bits >> 23;
  const std::uint32_t fraction = magnitude_bits & 0x7FFFFF;
  if (exponent_field == 0) {
    return exact_rounding(fraction, -149);
  }
  return exact_rounding(fraction | 0x800000, static_cast<int>(exponent_field) - 150);
}

char* write_special(char* out, std::uint32_t magnitude_bits) {
  const char* text = magnitude_bits == 0 ? "0" : magnitude_bits == 0x7F800000 ? "inf" : "nan";
  while (*text != '\0') {
    *out++ = *text++;
  }
  return out;
}

}  // namespace detail

number_style style_for_setting(const char* setting) {
  if (setting != nullptr && setting[0] >= '0' && setting[0] <= '2') {
    return {2};
  }
  return {3};
}

}  // namespace number_format
