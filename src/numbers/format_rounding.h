// The format's second step: the six significant digits of a positive finite value, rounded to
// nearest, ties to even, as %.5e rounds them, and its decimal exponent. Mostly from the scaled
// value's fraction alone; a value whose fraction lies near one half, where ties live, and
// every subnormal, by the exact rounding (format_rounding.cpp). Two roundings, then: the fast
// one, and the exact one for what it cannot decide. tests/numbers_bounds.py proves the
// margin between them.
#pragma once

#include <cstdint>

#include "format_scale.h"

namespace numbers::detail {

// Six significant digits and the decimal exponent of a positive finite value.
struct rounded_value {
  std::uint32_t digits;  // 100000 to 999999
  std::int64_t exponent;
};

// The rounding of a positive finite float, given by its bits, in exact integer arithmetic:
// right for every value, subnormals included. It works out the first seven digits, below
// 10^8, in this many bits.
inline constexpr int exact_rounding_result_bits = 27;
rounded_value exact_six_digits(std::uint32_t magnitude_bits);

// Each scale is within one half of the truth, so m * scale is within 2^23 of m times the
// exact scale, 2^-21 of a unit in the last digit: a fraction further than 2^-14 from one half
// rounds as the exact value does. Nearer, the exact rounding decides. In units of the
// fraction's top 32 bits:
inline constexpr std::uint32_t fraction_half = std::uint32_t{1} << 31;
inline constexpr std::uint32_t fraction_margin = std::uint32_t{1} << (32 - 14);

// The rounding of a normal value.
inline rounded_value round_to_six_digits(std::uint32_t magnitude_bits) {
  const scaled_value value = scale_normal_value(magnitude_bits);
  // The fraction's top 32 bits decide; unsigned, the test for one range is one compare:
  // below it the difference wraps round.
  const auto fraction = static_cast<std::uint32_t>(value.scaled >> (binary_places - 32));
  if (fraction - (fraction_half - fraction_margin) < 2 * fraction_margin) {
    return exact_six_digits(magnitude_bits);
  }
  // Rounded to nearest: half a unit added at the last binary place kept.
  return {static_cast<std::uint32_t>(((value.scaled >> (binary_places - 1)) + 1) >> 1),
          value.exponent};
}

}  // namespace numbers::detail
