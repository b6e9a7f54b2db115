// A decimal amount as scanned, in two parts: its head, its first significant digits as one
// integer with its power of ten, all that the fast methods of reading it need; and its tail, the
// digits after the head's, which only an amount of more than leading_digits significant digits has,
// and only the exact method reads. Built in one pass over the characters, with nothing allocated,
// so an amount of any length fits.
#pragma once

#include <array>
#include <cstdint>

namespace numbers {

// Far beyond the length of any input, so no run of digits or zeros can bring a capped
// exponent back into range.
inline constexpr std::int64_t exponent_limit = 100'000'000'000'000'000;

// The first significant digits are kept as one integer, exact up to this many.
inline constexpr int leading_digits = 19;

// Enough to decide every rounding: a midpoint between two single-precision values has at most
// 113 significant digits (tests/numbers_bounds.py derives it), so digits past these
// only matter as nonzero or not.
inline constexpr int max_digits = 128;

struct decimal_head {
  // The first significant digits, up to leading_digits of them, as an integer; 0 where every
  // digit is a zero.
  std::uint64_t leading = 0;
  // The value is (`leading` followed by the tail's digits, as one integer) * 10^exponent.
  std::int64_t exponent = 0;
  bool negative = false;
  bool has_tail = false;  // more significant digits follow, in the tail
};

// Its fields are set by the scan that first puts a digit in it; the head says whether it did.
struct decimal_tail {
  int more_digits;  // the significant digits after the head's, in rest_digits
  bool truncated;   // a nonzero digit beyond max_digits was dropped
  std::array<std::uint8_t, max_digits - leading_digits> rest_digits;
};

// Adds a written exponent (capped at the limit) to the exponent of the digits.
inline std::int64_t saturated_sum(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;  // both within the limit, so this cannot overflow
  return sum > exponent_limit ? exponent_limit : (sum < -exponent_limit ? -exponent_limit : sum);
}

}  // namespace numbers
