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

// A result of float arithmetic, rounded to single precision. Where the arithmetic is
// evaluated in a wider format (FLT_EVAL_METHOD 2: the x87 unit, m68k), a result keeps its
// excess precision in a register until it is stored, and compilers do not always round it
// where the language says (g++ before 13 in C++, -fexcess-precision=fast): a volatile store
// makes them, once, here. The wider result is then rounded once to single precision, which
// gives the correctly rounded value of one multiplication or division, since the wider
// format has at least 2 * 24 + 2 bits. Elsewhere the value is already rounded.
inline float rounded_to_single(float value) {
  if constexpr (FLT_EVAL_METHOD == 0) {
    return value;
  } else {
    volatile float stored = value;
    return stored;
  }
}

}  // namespace numbers
