// The nearest single-precision value to a scanned decimal amount, rounded once and correctly.
// The method is chosen after the scan, the cheapest that can decide: one float operation on
// exact operands for a short amount (Clinger's); for any other of up to 19 significant digits
// and a power of ten a normal value can need, its digits times a 64-bit power of five in one
// 128-bit product, decided unless the product's error might cross the rounding's halfway
// point (Eisel and Lemire's); and exact integer arithmetic for the rest (nearest_float.cpp).
// tests/numbers_bounds.py proves the table and the bounds each method rests on.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "decimal_number.h"
#include "float_layout.h"
#include "powers_of_five.h"
#include "single_precision.h"
#include "wide_product.h"

namespace numbers {

// The exact method, in exact integer arithmetic: right for every amount, with `overflowed` as
// nearest_float sets it. The tail is read only where the head says it has one.
float exact_nearest_float(decimal_head head, const decimal_tail& tail, bool& overflowed);

// The exact method's two shortcuts, by the decimal exponent of the leading digit: from 10^39
// on, beyond 2^128 - 2^103, every value rounds to infinity, and below 10^-46, under half the
// smallest subnormal (2^-150), to zero.
inline constexpr int overflowing_decimal_exponent = 39;
inline constexpr int vanishing_decimal_exponent = -46;

namespace detail {

// Clinger's: an integer within 2^24 and a power of ten within 10^10 are exact floats, so that
// one multiplication or division, rounded once, is the nearest value.
inline constexpr std::uint64_t exact_float_integers = std::uint64_t{1} << 24;
inline constexpr int exact_float_power = 10;
inline constexpr float exact_powers_of_ten[exact_float_power + 1] = {
    1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

// By q from -exact_float_power up: 10^q to multiply by and 1 to divide by, or 1 and 10^-q. The
// step by 1 is exact, so one multiplication and one division round once, whatever the sign of
// q: a table, not a branch on a sign that changes from amount to amount.
struct exact_scaling {
  float multiplier;
  float divisor;
};
inline constexpr std::array<exact_scaling, 2 * exact_float_power + 1> exact_scalings = [] {
  std::array<exact_scaling, 2 * exact_float_power + 1> made{};
  for (int q = -exact_float_power; q <= exact_float_power; ++q) {
    const float power = exact_powers_of_ten[q < 0 ? -q : q];
    made[static_cast<std::size_t>(q + exact_float_power)] = {q >= 0 ? power : 1.0F,
                                                             q >= 0 ? 1.0F : power};
  }
  return made;
}();

// w * 10^q, rounded to nearest, ties to even, for w > 0 and q within the powers of five: w's
// 64 bits, shifted to their leading one, times 5^q's 64 bits is the value's 128-bit product,
// which the power's cut-off bits make short of the truth by less than w: the true product
// lies in [product, product + w), or is the product where the power is exact. The rounding is
// decided unless that interval holds the halfway point between two floats: then, and where
// the value is subnormal, `decided` is false. Infinity's bits where it overflows.
inline std::uint32_t scaled_by_power_of_ten(std::uint64_t w, int q, bool& decided) {
  using namespace float_layout;
  const int shift = std::countl_zero(w);
  const std::uint64_t normalized = w << shift;
  const auto [high, low] = wide_product(
      normalized, powers_of_five::significands[static_cast<unsigned>(q - powers_of_five::lowest)]);
  // The product's leading one is at bit 127, or at 126; the 24-bit significand below it, and
  // under that the rest of `high`, whose top bit is the halfway point's.
  const int upper = static_cast<int>(high >> 63);
  const int rest_bits = 39 + upper;
  std::uint64_t significand = high >> rest_bits;
  const std::uint64_t rest = high & ((std::uint64_t{1} << rest_bits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (rest_bits - 1);
  bool up;
  if (static_cast<unsigned>(q) <= static_cast<unsigned>(powers_of_five::highest_exact)) {
    // The product is the value itself: above one half, or at it with the tie to the odd one.
    up = rest > half || (rest == half && (low != 0 || (significand & 1) != 0));
  } else if (rest >= half) {
    up = true;  // the truth is above the product, so above one half
  } else if (rest < half - 1 || low <= 0 - normalized) {
    up = false;  // the product plus w stays at or below one half
  } else {
    decided = false;
    return 0;
  }
  // The value is the product * 2^(e5 - 63 - shift + q), e5 = floor(log2(5^q)); its leading
  // one's power of two is that of the product's, 126 + upper, added.
  int exponent = 63 + upper + powers_of_five::binary_exponent(q) - shift + q;
  significand += up ? 1 : 0;
  if (significand == std::uint64_t{1} << (fraction_bits + 1)) {  // rounded up to a power of 2
    significand >>= 1;
    ++exponent;
  }
  decided = exponent + exponent_bias >= 1;  // not a subnormal
  if (exponent + exponent_bias >= static_cast<int>(exponent_field_all_ones)) {
    return infinity_bits;
  }
  return static_cast<std::uint32_t>(exponent + exponent_bias) << fraction_bits |
         (static_cast<std::uint32_t>(significand) & fraction_mask);
}

inline std::uint32_t scaled_if_in_range(std::uint64_t w, std::int64_t q, bool& decided) {
  if (q < powers_of_five::lowest || q > powers_of_five::highest) {
    decided = false;
    return 0;
  }
  return scaled_by_power_of_ten(w, static_cast<int>(q), decided);
}

// The value of a float's magnitude bits with the sign; infinity's bits as the largest finite
// value, noted in `overflowed`.
inline float signed_value(bool negative, std::uint32_t bits, bool& overflowed) {
  overflowed = bits == float_layout::infinity_bits;
  const float magnitude =
      std::bit_cast<float>(overflowed ? float_layout::largest_finite_bits : bits);
  return negative ? -magnitude : magnitude;
}

}  // namespace detail

// The nearest single-precision value, ties to even. `overflowed` is set where it rounds to
// infinity: the value is then the largest finite one with the sign of the amount.
inline float nearest_float(decimal_head head, const decimal_tail& tail, bool& overflowed) {
  using namespace detail;
  const std::uint64_t w = head.leading;
  overflowed = false;
  if (!head.has_tail) {
    const std::int64_t q = head.exponent;
    if (w <= exact_float_integers &&
        static_cast<std::uint64_t>(q + exact_float_power) <= 2 * exact_float_power) {
      const exact_scaling& scaling =
          exact_scalings[static_cast<std::size_t>(q + exact_float_power)];
      const float value = single_quotient(single_product(static_cast<float>(w), scaling.multiplier),
                                          scaling.divisor);
      return head.negative ? -value : value;
    }
    if (w == 0) {
      return head.negative ? -0.0F : 0.0F;
    }
    bool decided;  // set by every way through the method
    if (const std::uint32_t bits = scaled_if_in_range(w, q, decided); decided) {
      return signed_value(head.negative, bits, overflowed);
    }
  } else {
    // More than 19 significant digits: the value lies between w and w + 1 units of its 19th
    // digit, and rounds as both ends do where they round alike.
    const std::int64_t q = head.exponent + tail.more_digits;
    bool low_decided;  // each set by every way through the method
    bool high_decided;
    const std::uint32_t low = scaled_if_in_range(w, q, low_decided);
    const std::uint32_t high = scaled_if_in_range(w + 1, q, high_decided);
    if (low_decided && high_decided && low == high) {
      return signed_value(head.negative, low, overflowed);
    }
  }
  return exact_nearest_float(head, tail, overflowed);
}

}  // namespace numbers
