// The layout of an IEEE 754 single-precision value, as the reader builds one and the format
// takes one apart.
#pragma once

#include <cfloat>
#include <cstdint>

// Float arithmetic as IEEE 754 has it: subnormals kept, division by division, signed zeros.
// Options that let the compiler change float results are refused here, where its macros say
// so, and at configure (cmake/single_precision.cmake) for the rest.
#if defined(__FAST_MATH__) || defined(_M_FP_FAST) ||           \
    (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) || \
    (defined(__GCC_IEC_559) && __GCC_IEC_559 == 0)
#error "built with options that let the compiler change float results (-ffast-math, /fp:fast)"
#endif
static_assert(FLT_EVAL_METHOD >= 0, "the evaluation format of float arithmetic must be known");

namespace numbers::float_layout {

inline constexpr int fraction_bits = 23;
inline constexpr int exponent_bias = 127;
inline constexpr std::uint32_t fraction_mask = (std::uint32_t{1} << fraction_bits) - 1;
// The leading 1 of a normal value's 24-bit significand, which the fraction leaves out.
inline constexpr std::uint32_t hidden_bit = std::uint32_t{1} << fraction_bits;
inline constexpr std::uint32_t magnitude_mask = 0x7FFFFFFF;  // all but the sign
inline constexpr int sign_shift = 31;
inline constexpr std::uint32_t exponent_field_all_ones = 0xFF;  // infinity and NaN
inline constexpr std::uint32_t infinity_bits = exponent_field_all_ones << fraction_bits;
inline constexpr std::uint32_t largest_finite_bits = infinity_bits - 1;
// A value is significand * 2^(exponent field - significand_bias), the 24-bit significand
// read as an integer: the bias and the fraction's width together. Subnormals have the
// exponent field of 1 and no hidden bit.
inline constexpr int significand_bias = exponent_bias + fraction_bits;

}  // namespace numbers::float_layout

namespace numbers {

// One multiplication or division of two single-precision values, correctly rounded to
// single precision, as IEEE 754 has it. Where float arithmetic is evaluated in a wider format
// (FLT_EVAL_METHOD 2: the x87 unit, m68k), the wider format's own single-precision
// instructions round to 24 bits at the wider exponent's range (m68k's fsgldiv and fsglmul,
// which g++ takes for float operands), and so round twice a result below the normal range.
// There the operation is made in double and stored (a volatile store, since compilers do not
// always round excess precision where the language says: g++ before 13 in C++), then stored
// again to single: one rounding of a product or quotient of floats to double's 53 bits and
// then to single's is the single rounding, since 53 >= 2 * 24 + 2. x87 precision control at
// 24 bits (-mpc32) still rounds twice; the build's float check stops it.
namespace detail {

inline float rounded_through_double(double value) {
  volatile double in_double = value;
  volatile float stored = static_cast<float>(in_double);
  return stored;
}

}  // namespace detail

inline float single_product(float a, float b) {
  if constexpr (FLT_EVAL_METHOD == 0) {
    return a * b;
  } else {
    return detail::rounded_through_double(static_cast<double>(a) * static_cast<double>(b));
  }
}

inline float single_quotient(float a, float b) {
  if constexpr (FLT_EVAL_METHOD == 0) {
    return a / b;
  } else {
    return detail::rounded_through_double(static_cast<double>(a) / static_cast<double>(b));
  }
}

}  // namespace numbers
