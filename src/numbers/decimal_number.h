// A decimal amount as scanned: its significant digits, its power of ten and whether nonzero
// digits were dropped. Built in one pass over the characters, with nothing allocated, so an
// amount of any length fits in this fixed struct.
#pragma once

#include <array>
#include <cstdint>

namespace numbers {

// Far beyond the length of any input, so no run of digits or zeros can bring a capped
// exponent back into range.
inline constexpr std::int64_t exponent_limit = 100'000'000'000'000'000;

struct decimal_number {
  // Enough to decide every rounding: a midpoint between two single-precision values has at
  // most 113 significant digits, so digits past these only matter as nonzero or not.
  static constexpr int max_digits = 128;
  // The first significant digits are kept as one integer, exact up to this many.
  static constexpr int leading_digits = 19;

  bool negative = false;
  int digit_count = 0;        // significant digits kept, the first one nonzero
  std::uint64_t leading = 0;  // the first leading_digits of them as an integer
  std::array<std::uint8_t, max_digits - leading_digits> rest_digits;  // the others, in order
  bool truncated = false;     // a nonzero digit beyond max_digits was dropped
  std::int64_t exponent = 0;  // the value is (all kept digits as an integer) * 10^exponent
};

// Adds a written exponent (capped at the limit) to the exponent of the digits.
inline std::int64_t saturated_sum(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;  // both within the limit, so this cannot overflow
  return sum > exponent_limit ? exponent_limit : (sum < -exponent_limit ? -exponent_limit : sum);
}

}  // namespace numbers
