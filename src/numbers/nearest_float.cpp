#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "float_layout.h"
#include "nearest_float.h"
#include "wide_integer.h"

namespace numbers {
namespace {

// How many decimal digits `value` has, 0 for 0.
int decimal_digits(std::uint64_t value) {
  int count = 0;
  for (; value != 0; value /= 10) {
    ++count;
  }
  return count;
}

}  // namespace

// value = numerator / denominator, in exact integer arithmetic.
float exact_nearest_float(decimal_head head, const decimal_tail& tail, bool& overflowed) {
  if (head.leading == 0) {
    return detail::signed_value(head.negative, 0, overflowed);  // all its digits are zeros
  }
  const int more_digits = head.has_tail ? tail.more_digits : 0;
  wide_integer numerator = from_integer(head.leading);
  for (int i = 0; i < more_digits; ++i) {
    multiply_add(numerator, 10, tail.rest_digits[static_cast<std::size_t>(i)]);
  }
  int count = decimal_digits(head.leading) + more_digits;
  std::int64_t exponent = head.exponent;
  if (head.has_tail && tail.truncated) {
    // Any nonzero tail rounds like one more digit 1: no midpoint lies within the kept digits.
    multiply_add(numerator, 10, 1);
    ++count;
    --exponent;
  }
  // The value lies in [10^(count - 1 + exponent), 10^(count + exponent)).
  if (count - 1 + exponent >= overflowing_decimal_exponent) {
    return detail::signed_value(head.negative, float_layout::infinity_bits, overflowed);
  }
  if (count + exponent <= vanishing_decimal_exponent) {
    return detail::signed_value(head.negative, 0, overflowed);
  }
  // The bounds above keep the exponent within single precision's range of minus the count
  // of digits: some hundreds at the most, an int.
  const auto power = static_cast<int>(exponent);
  wide_integer denominator = from_integer(1);
  if (power >= 0) {
    multiply_by_power_of_ten(numerator, power);
  } else {
    multiply_by_power_of_ten(denominator, -power);
  }
  // floor(log2(value)), first estimated from the bit lengths.
  int binary_exponent = bit_length(numerator) - bit_length(denominator);
  if (compare_scaled(numerator, denominator, binary_exponent) < 0) {
    --binary_exponent;
  }
  using namespace float_layout;
  const int infinite_field = static_cast<int>(exponent_field_all_ones);
  if (binary_exponent + exponent_bias >= infinite_field) {
    return detail::signed_value(head.negative, float_layout::infinity_bits, overflowed);
  }
  // Below the normal range, the subnormals' exponent field of 1 (without the hidden bit).
  const int biased_exponent = std::max(1, binary_exponent + exponent_bias);
  // The significand: floor(value * 2^(significand_bias - biased_exponent)), below 2^24.
  if (const int scale = significand_bias - biased_exponent; scale >= 0) {
    shift_left(numerator, scale);
  } else {
    shift_left(denominator, -scale);
  }
  const auto significand =
      static_cast<std::uint32_t>(divide(numerator, denominator, fraction_bits + 1));
  // Round on the remainder, now in numerator: against half the denominator, ties to even.
  shift_left(numerator, 1);
  const int against_half = compare(numerator, denominator);
  // The hidden bit, where there is one, adds the 1 that the exponent field is short of.
  std::uint32_t bits =
      (static_cast<std::uint32_t>(biased_exponent - 1) << fraction_bits) + significand;
  if (against_half > 0 || (against_half == 0 && (significand & 1) != 0)) {
    ++bits;  // a carry into the exponent field is the right result, up to infinity
  }
  if (bits >= infinity_bits) {
    return detail::signed_value(head.negative, float_layout::infinity_bits, overflowed);
  }
  return detail::signed_value(head.negative, bits, overflowed);
}

}  // namespace numbers
