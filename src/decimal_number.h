// A decimal amount as scanned: its significant digits, its power of ten and whether nonzero
// digits were dropped. Built in one pass over the characters, with nothing allocated, so an
// amount of any length fits in this fixed struct.
#pragma once

#include <array>
#include <cstdint>

// Far beyond the length of any input, so no run of digits or zeros can bring a capped
// exponent back into range.
inline constexpr std::int64_t exponent_limit = 100'000'000'000'000'000;

struct decimal_number {
  // Enough to decide every rounding: a midpoint between two single-precision values has at
  // most 113 significant digits, so digits past these only matter as nonzero or not.
  static constexpr int max_digits = 128;

  bool negative = false;
  int digit_count = 0;  // kept in `digits`, the first one nonzero
  bool truncated = false;
  std::int64_t exponent = 0;  // the value is digits * 10^exponent
  std::array<std::uint8_t, max_digits> digits;
};

inline std::int64_t saturated_sum(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;  // both within the limit, so this cannot overflow
  return sum > exponent_limit ? exponent_limit : (sum < -exponent_limit ? -exponent_limit : sum);
}

// Adds the next digit of the mantissa, before or after the decimal point.
inline void append_digit(decimal_number& number, int digit, bool after_point) {
  if (number.digit_count == 0 && digit == 0) {
    if (after_point) {
      number.exponent = saturated_sum(number.exponent, -1);
    }
  } else if (number.digit_count < decimal_number::max_digits) {
    number.digits[static_cast<std::size_t>(number.digit_count++)] =
        static_cast<std::uint8_t>(digit);
    if (after_point) {
      number.exponent = saturated_sum(number.exponent, -1);
    }
  } else {
    number.truncated = number.truncated || digit != 0;
    if (!after_point) {
      number.exponent = saturated_sum(number.exponent, 1);
    }
  }
}

// The nearest single-precision value, rounded once and correctly, ties to even.
// `overflowed` is set when it rounds to infinity; `value` is then the largest finite value
// with the sign of the amount.
struct float_reading {
  float value;
  bool overflowed;
};

float_reading nearest_float(const decimal_number& number);
